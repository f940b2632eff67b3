// The runner's --replay option: a good file opens the replay viewer on its
// track; a damaged or missing one is a clear message and an exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/runner/Runner.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "racing/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

ReplayRecording Lap() {
  ReplayRecording rec;
  // The runner opens this scene by name, so it has to be a track the game has.
  rec.trackScene = "Track_Coastline";
  rec.raceType = "Circuit";
  ReplayRacer racer;
  racer.racerName = "You";
  for (int i = 0; i < 120; ++i) {
    VehicleState s;
    // Half a unit further each frame on a straight line, so the 120 poses all differ.
    s.Position = {0.5f * float(i), 0.4f, 0};
    s.Rotation = kick::Quaternion::Identity();
    racer.vehicleState.push_back(s);
  }
  rec.racers.push_back(racer);
  return rec;
}

// Runs the whole runner once on a replay file and hands back its exit code and both output
// streams. Each call starts a new Runner, so the cases do not share one.
int RunReplay(const fs::path& folder, const fs::path& file, std::string& out, std::string& err) {
  kick::RunnerOptions o;
  o.headless = true;
  o.quiet = true;
  o.dataDir = folder.string();
  o.replay = file.string();
  // Limits the run; a good replay would otherwise have no end the test could wait for.
  o.seconds = 1.5;
  std::ostringstream o1, o2;
  int rc = 0;
  {
    // The runner keeps to this inner block so that it is gone before the data folder is reset and
    // the streams are read.
    kick::Runner runner(o, o1, o2);
    rc = runner.Run();
    runner.Shutdown();
  }
  // The data folder is global and would otherwise still point into the temporary folder for later
  // tests.
  kick::Files::SetDataFolder({});
  out = o1.str();
  err = o2.str();
  return rc;
}

TEST(ReplayRunner, AGoodFilePlaysAndADamagedOneIsRefusedWithAMessage) {
  fs::path folder = fs::temp_directory_path() / ("kickstand-replay-runner-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path good = folder / "good.ksreplay";
  ASSERT_TRUE(WriteReplayFile(good, Lap()));
  std::string out, err;
  EXPECT_EQ(RunReplay(folder, good, out, err), 0) << err;
  // Both scenes must be reported: the viewer and the track named in the file.
  EXPECT_NE(out.find("scene ReplayViewer"), std::string::npos) << out;
  EXPECT_NE(out.find("scene Track_Coastline"), std::string::npos) << out;

  std::string bytes = *kick::Files::ReadAllText(good);
  fs::path cut = folder / "cut.ksreplay";
  // Seven bytes short takes the whole check sum and a little of the content before it.
  ASSERT_TRUE(kick::Files::WriteAllText(cut, bytes.substr(0, bytes.size() - 7)));
  EXPECT_EQ(RunReplay(folder, cut, out, err), 1);
  // The message names the file and ends with the decoder's own reason, so a change of wording in
  // ReplayFile shows up here too.
  EXPECT_NE(err.find("kickstand: replay " + cut.string() + " cannot be played: damaged"), std::string::npos) << err;
  EXPECT_EQ(out.find("scene "), std::string::npos) << "nothing else runs: " << out;

  EXPECT_EQ(RunReplay(folder, folder / "missing.ksreplay", out, err), 1);
  EXPECT_NE(err.find("cannot be played: cannot be read"), std::string::npos) << err;
  fs::remove_all(folder);
}

}  // namespace
