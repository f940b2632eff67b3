/*
 * Holds the script runner's command table against its documentation and its behaviour. The first
 * tests compare the table with the README and with the generated help text, in both directions for
 * the README; the ScriptRun tests feed short scripts to Script and check the error or the number
 * of frames that Advance asks for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptCommand.h"
#include "platform/ContentFolder.h"
#include "platform/GameObject.h"

namespace kick {
namespace {

// Name and arguments as one text, such as `wait S`. It has to match the README and the help
// character for character.
std::string Form(const ScriptCommand& c) { return std::string(c.name) + (c.args.empty() ? "" : " " + std::string(c.args)); }

// The forms the README's script language table lists in its first column
// (`wait S` · `frames N`), with markdown's escaped bars read as bars.
std::multiset<std::string> ReadmeForms() {
  // A file that fails to open yields no lines and so an empty set, which the caller asserts
  // against.
  std::ifstream in(ContentFolder::Get().parent_path() / "README.md");
  std::multiset<std::string> forms;
  std::string line;
  bool inSection = false, inTable = false;
  while (std::getline(in, line)) {
    if (line.starts_with("### ")) inSection = line == "### Script language";
    if (!inSection) continue;
    // Heading and separator rows do not start with a backtick cell, so they are skipped before the
    // table; after the first command row, any other line ends it.
    if (!line.starts_with("| `")) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    // For "| `wait S` | text" the separator is found at 10, giving 8 characters from index 2: the
    // cell with its backticks. An escaped bar has a backslash before it, so it cannot be taken for
    // the separator.
    std::string cell = line.substr(2, line.find(" | ") - 2);
    for (size_t at = cell.find("\\|"); at != std::string::npos; at = cell.find("\\|")) cell.replace(at, 2, "|");
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
      size_t close = cell.find('`', open + 1);
      forms.insert(cell.substr(open + 1, close - open - 1));
      open = close + 1;
    }
  }
  return forms;
}

TEST(ScriptCommands, ReadmeTableListsEveryCommandOfTheRunnerAndNoOther) {
  std::multiset<std::string> readme = ReadmeForms();
  ASSERT_FALSE(readme.empty()) << "no script table found in README.md";
  std::multiset<std::string> table;
  for (auto& c : ScriptCommands()) table.insert(Form(c));
  // Both sides are multisets, so a form listed twice gives a count of 2 and fails too.
  for (auto& f : table) EXPECT_EQ(readme.count(f), 1u) << "the README lists `" << f << "` " << readme.count(f) << " times";
  for (auto& f : readme) EXPECT_EQ(table.count(f), 1u) << "the runner has no command `" << f << "`";
}

TEST(ScriptCommands, EveryRowHasHelpAHandlerAndWordsOfItsOwn) {
  std::set<std::string_view> names;
  std::string help = ScriptHelp();
  for (auto& c : ScriptCommands()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name << " is in the table twice";
    EXPECT_FALSE(c.help.empty()) << c.name;
    EXPECT_NE(c.run, nullptr) << c.name;
    // The two trailing spaces keep a short form from being found inside a longer one that begins
    // with it.
    EXPECT_NE(help.find(Form(c) + "  "), std::string::npos) << "--script-help leaves out " << Form(c);
  }
}

class ScriptRun : public test::EngineTest {
 protected:
  // Runs the script until it asks for frames or ends; the error, if any.
  std::string Run(const std::string& text, int* frames = nullptr) {
    // The script stays in the member, so a test can go on calling Advance where Run left off.
    script = Script::FromText(text);
    int n = script->Advance(host);
    if (frames) *frames = n;
    return script->Error();
  }
  std::vector<std::string> printed;
  std::vector<std::string> log;
  // The spelled-out return type hands out log itself; a deduced one would return a copy.
  Script::Host host{[this](const std::string& k, const std::string& t) { printed.push_back(k + " " + t); },
                    [this]() -> const std::vector<std::string>& { return log; }};
  std::unique_ptr<Script> script;
};

TEST_F(ScriptRun, LinesFindTheirRowByTheirWordsAndBadOnesSayWhy) {
  struct Case {
    const char* line;
    const char* error;  // "" when the line runs
  };
  for (Case c : {Case{"frames 3", ""}, Case{"expect time running", ""},
                 Case{"bogus 1", "script line 1: unknown command 'bogus' (bogus 1)"},
                 Case{"expect", "script line 1: expect needs time, time-scale, covered"},
                 Case{"dump", "script line 1: dump needs ui, rects, prefs, scene, components or objects (dump)"},
                 Case{"wait until", "script line 1: wait until needs a type and a text (wait until)"},
                 Case{"wait soon", "script line 1: wait needs seconds (wait soon)"},
                 Case{"key sideways W", "script line 1: key needs down or up (key sideways W)"},
                 Case{"tap Nothing", "script line 1: no object named 'Nothing' (tap Nothing)"}}) {
    std::string error = Run(c.line);
    // Searching backwards from position 0 makes this a starts-with check, so a case may leave out
    // the end of a long message.
    if (std::string(c.error).empty()) EXPECT_EQ(error, "") << c.line;
    else EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.line << " said: " << error;
  }
}

TEST_F(ScriptRun, AHoldReleasesItsKeyAndAWaitUntilLooksAgainEachFrameOnExactTime) {
  int frames = 0;
  EXPECT_EQ(Run("hold W 0.5\nwait until Nope never\n", &frames), "");
  // The hold lasts 0.5 s at 60 frames a second, hence 30 frames.
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(script->Advance(host), 1);  // the key's release, then the first look
  // An unmet condition asks for one more frame at each look and does not count as a failure in
  // this span.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(script->Advance(host), 1);
  EXPECT_FALSE(script->Failed());
}

}  // namespace
}  // namespace kick
