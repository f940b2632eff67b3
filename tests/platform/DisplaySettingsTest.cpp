/*
 * Checks that display settings survive a round trip through Prefs, and that a stored value Load
 * cannot accept becomes the default plus a warning. The fixture collects warning lines through a
 * log sink, so tests can compare the exact text as well as the settings. One test saves through
 * Apply, with and without an applier; the other writes Prefs keys directly and then calls Load.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/DisplaySettings.h"
#include "platform/Log.h"

namespace kick {
namespace {

class DisplaySettingsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sink_ = Log::AddSink([this](LogLevel level, const std::string& l) {
      if (level == LogLevel::Warning) warnings.push_back(l);
    });
  }
  void TearDown() override {
    // The sink captures this fixture and an applier may capture a test's local vector, so both are
    // unhooked before they could be called with dangling references.
    Log::RemoveSink(sink_);
    DisplaySettings::SetApplier(nullptr);
    EngineTest::TearDown();
  }
  std::vector<std::string> warnings;
  int sink_ = 0;
};

TEST_F(DisplaySettingsTest, AppliedSettingsAreKeptAndHandedToTheFrontEnd) {
  std::vector<DisplaySettings> applied;
  DisplaySettings::SetApplier([&](const DisplaySettings& s) { applied.push_back(s); });
  DisplaySettings s;
  s.quality = "low";
  s.renderScale = 0.7f;
  s.fullscreen = true;
  s.resolution = {1600, 900};
  s.vsync = false;
  s.maxFps = 60;
  DisplaySettings::Apply(s);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], s);
  EXPECT_EQ(DisplaySettings::Load(), s);
  EXPECT_EQ(Prefs::GetString("Resolution"), "1600x900");
  EXPECT_TRUE(warnings.empty());
  // Headless there is no front end: the settings are kept all the same.
  DisplaySettings::SetApplier(nullptr);
  // The first Apply stored "low", so an empty quality has to erase that key, not just skip writing
  // it; Load then reads the missing key back as empty.
  s.quality = "";
  DisplaySettings::Apply(s);
  EXPECT_FALSE(Prefs::HasKey("GraphicsQuality"));
  EXPECT_EQ(DisplaySettings::Load(), s);
}

TEST_F(DisplaySettingsTest, ABadStoredValueIsTheDefaultAndAWarning) {
  struct Case {
    const char* key;
    std::function<void()> store;
    std::string warning;
  };
  const Case cases[] = {
      {"GraphicsQuality", [] { Prefs::SetString("GraphicsQuality", "ultra"); },
       "Setting GraphicsQuality 'ultra' is not valid; using the automatic choice"},
      {"RenderScale", [] { Prefs::SetFloat("RenderScale", 3.0f); }, "Setting RenderScale '3' is not valid; using 1"},
      {"RenderScale", [] { Prefs::SetString("RenderScale", "half"); }, "Setting RenderScale 'half' is not valid; using 1"},
      {"Fullscreen", [] { Prefs::SetInt("Fullscreen", 2); }, "Setting Fullscreen '2' is not valid; using 0"},
      {"VSync", [] { Prefs::SetString("VSync", "yes"); }, "Setting VSync 'yes' is not valid; using 1"},
      {"Resolution", [] { Prefs::SetString("Resolution", "640x480"); },
       "Setting Resolution '640x480' is not valid; using 1280x720"},
      {"Resolution", [] { Prefs::SetString("Resolution", "1920x1080x2"); },
       "Setting Resolution '1920x1080x2' is not valid; using 1280x720"},
      {"MaxFps", [] { Prefs::SetInt("MaxFps", 5); }, "Setting MaxFps '5' is not valid; using 144"},
  };
  const DisplaySettings defaults;
  for (const auto& c : cases) {
    Prefs::DeleteAll();
    warnings.clear();
    c.store();
    // Prefs was cleared first, so one key is bad and the rest are absent, and the whole struct
    // must equal the defaults.
    EXPECT_EQ(DisplaySettings::Load(), defaults) << c.warning;
    // Comparing the whole list also catches a repeated or extra warning.
    EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
  }
  // Nothing stored: the defaults, quietly.
  Prefs::DeleteAll();
  warnings.clear();
  EXPECT_EQ(DisplaySettings::Load(), defaults);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace kick
