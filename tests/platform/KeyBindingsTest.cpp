#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"

namespace kick {
namespace {

// A small game: two riding actions by place, one race-only, two menu keys.
class KeyBindingsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KeyBindings::Clear();
    Define();
    sink_ = Log::AddSink([this](LogLevel level, const std::string& l) {
      if (level == LogLevel::Warning) warnings.push_back(l);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    KeyBindings::Clear();
    EngineTest::TearDown();
  }
  static void Define() {
    KeyBindings::Define({"Throttle", "Throttle", KeyCode::W, KeyCode::W, {"Race", "FreeRide"}, true});
    KeyBindings::Define({"Camera", "Camera", KeyCode::C, KeyCode::C, {"FreeRide"}, true});
    KeyBindings::Define({"LookBack", "Look back", KeyCode::V, KeyCode::V, {"Race"}, true});
    KeyBindings::Define({"Confirm", "Confirm", KeyCode::Return, KeyCode::Return, {"Menu"}, false});
    KeyBindings::Define({"Respawn", "Back on the track", KeyCode::Return, KeyCode::Return, {"Race"}, true});
    KeyBindings::Define({"Back", "Back", KeyCode::Escape, KeyCode::Escape, {"Menu"}, false});
    KeyBindings::SetReserved({KeyCode::F11});
  }
  std::vector<std::string> warnings;
  int sink_ = 0;
};

TEST_F(KeyBindingsTest, BindRefusesAKeyHeldInASharedModeAndKeepsBoth) {
  struct Case {
    const char* action;
    KeyCode key;
    std::string conflict;
  };
  const Case cases[] = {
      {"Throttle", KeyCode::C, "Camera"},        // both ridden in free ride
      {"LookBack", KeyCode::C, ""},              // race only: free ride's camera key is free in a race
      {"Throttle", KeyCode::Escape, "Back"},     // menu keys work in every mode
      {"Respawn", KeyCode::Return, ""},          // the same game key as Confirm: no clash
      {"Camera", KeyCode::F11, "reserved"},
      {"Camera", KeyCode::Mouse0, "not a key"},
      {"Nitro", KeyCode::N, "unknown"},
  };
  for (const auto& c : cases) {
    KeyBindings::ResetToDefaults();
    const KeyCode before = KeyBindings::Bound(c.action);
    EXPECT_EQ(KeyBindings::Bind(c.action, c.key), c.conflict) << c.action << " on " << KeyCodeName(c.key);
    if (c.conflict.empty())
      EXPECT_EQ(KeyBindings::Bound(c.action), c.key) << c.action;
    else
      EXPECT_EQ(KeyBindings::Bound(c.action), before) << c.action;
    EXPECT_EQ(KeyBindings::Bound("Camera"), c.action == std::string("Camera") && c.conflict.empty() ? c.key : KeyCode::C);
  }
}

TEST_F(KeyBindingsTest, BindingsAreStoredAndResetRemovesThem) {
  EXPECT_EQ(KeyBindings::Bind("Throttle", KeyCode::T), "");
  EXPECT_EQ(Prefs::GetString("KeyBinding.Throttle"), "T");
  // Back on its default key, nothing needs keeping.
  EXPECT_EQ(KeyBindings::Bind("Camera", KeyCode::X), "");
  EXPECT_EQ(KeyBindings::Bind("Camera", KeyCode::C), "");
  EXPECT_FALSE(Prefs::HasKey("KeyBinding.Camera"));

  // A new run defines its actions on their defaults and reads the store.
  KeyBindings::Clear();
  Define();
  EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::W);
  KeyBindings::Load();
  EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::T);
  EXPECT_TRUE(warnings.empty());

  KeyBindings::ResetToDefaults();
  EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::W);
  EXPECT_FALSE(Prefs::HasKey("KeyBinding.Throttle"));
  KeyBindings::Load();
  EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::W);
}

TEST_F(KeyBindingsTest, ABadStoredBindingIsTheDefaultAndAWarning) {
  struct Case {
    const char* stored;
    const char* why;
  };
  const Case cases[] = {{"Banana", "is not a key"},
                        {"Mouse0", "is not a key"},
                        {"F11", "is a reserved key"},
                        {"C", "is already Camera's key"}};
  for (const auto& c : cases) {
    warnings.clear();
    Prefs::SetString("KeyBinding.Throttle", c.stored);
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::W) << c.stored;
    ASSERT_EQ(warnings.size(), 1u) << c.stored;
    EXPECT_EQ(warnings[0], std::string("Setting KeyBinding.Throttle '") + c.stored + "' " + c.why + "; using W");
  }
  // Stored as a number, it is no key name either.
  warnings.clear();
  Prefs::SetInt("KeyBinding.Throttle", 7);
  KeyBindings::Load();
  EXPECT_EQ(KeyBindings::Bound("Throttle"), KeyCode::W);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(KeyBindingsTest, PressesTurnIntoTheGameKeysOfTheirActions) {
  KeyBindings::SetMode("FreeRide");
  ASSERT_EQ(KeyBindings::Bind("Throttle", KeyCode::T), "");
  BoundKeyboard keyboard;
  auto held = [&](KeyCode k) {
    Input::BeginFrame(1.0f / 60);
    return Input::GetKey(k);
  };
  keyboard.Press({KeyCode::T, KeyCode::T});
  EXPECT_TRUE(held(KeyCode::W));
  EXPECT_FALSE(held(KeyCode::T));
  // The binding changes while T is held: its release still lets go of W.
  KeyBindings::ResetToDefaults();
  keyboard.Release(KeyCode::T);
  EXPECT_FALSE(held(KeyCode::W));

  ASSERT_EQ(KeyBindings::Bind("Throttle", KeyCode::T), "");
  // W now sits elsewhere: pressed, it holds nothing.
  keyboard.Press({KeyCode::W, KeyCode::W});
  EXPECT_FALSE(held(KeyCode::W));
  keyboard.Release(KeyCode::W);
  // A key no action knows is itself.
  keyboard.Press({KeyCode::R, KeyCode::R});
  EXPECT_TRUE(held(KeyCode::R));
  keyboard.Release(KeyCode::R);
  // On AZERTY the throttle's place prints Z: the place rides, the name does not.
  KeyBindings::ResetToDefaults();
  keyboard.Press({KeyCode::W, KeyCode::Z});
  EXPECT_TRUE(held(KeyCode::W));
  EXPECT_FALSE(held(KeyCode::Z));
  keyboard.Release(KeyCode::W);
  keyboard.Press({KeyCode::Z, KeyCode::W});
  EXPECT_FALSE(held(KeyCode::W));
  keyboard.Release(KeyCode::Z);
}

TEST_F(KeyBindingsTest, OnlyTheModeBeingPlayedAndTheMenuTurnKeysIntoGameKeys) {
  // Free ride's camera and the race's look-back both start on their own keys;
  // once the race's moves to C, C in a race is the look back, in free ride the camera.
  ASSERT_EQ(KeyBindings::Bind("LookBack", KeyCode::C), "");
  KeyBindings::SetMode("Race");
  EXPECT_EQ(KeyBindings::Translate({KeyCode::C, KeyCode::C}), std::vector<KeyCode>{KeyCode::V});
  KeyBindings::SetMode("FreeRide");
  EXPECT_EQ(KeyBindings::Translate({KeyCode::C, KeyCode::C}), std::vector<KeyCode>{KeyCode::C});
  // Escape, the menu's Back, works in every mode.
  EXPECT_EQ(KeyBindings::Translate({KeyCode::Escape, KeyCode::Escape}), std::vector<KeyCode>{KeyCode::Escape});
}

TEST_F(KeyBindingsTest, WhileCapturingTheNextPressGoesToTheOptionsScreenNotTheGame) {
  BoundKeyboard keyboard;
  KeyBindings::BeginCapture();
  keyboard.Press({KeyCode::W, KeyCode::Z});
  Input::BeginFrame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(KeyBindings::capturing());
  auto captured = KeyBindings::TakeCaptured();
  ASSERT_TRUE(captured);
  // A riding action takes the key's place, a menu action its printed name.
  EXPECT_EQ(KeyBindings::KeyFor("Throttle", *captured), KeyCode::W);
  EXPECT_EQ(KeyBindings::KeyFor("Confirm", *captured), KeyCode::Z);
  EXPECT_FALSE(KeyBindings::TakeCaptured());
  keyboard.Release(KeyCode::W);
}

TEST_F(KeyBindingsTest, KeysAreNamedForPlayers) {
  EXPECT_EQ(KeyBindings::KeyLabel(KeyCode::LeftShift), "Left Shift");
  EXPECT_EQ(KeyBindings::KeyLabel(KeyCode::Return), "Enter");
  EXPECT_EQ(KeyBindings::KeyLabel(KeyCode::UpArrow), "Up");
  EXPECT_EQ(KeyBindings::KeyLabel(KeyCode::Alpha1), "1");
  EXPECT_EQ(KeyBindings::BoundLabel("Back"), "Escape");
}

}  // namespace
}  // namespace kick
