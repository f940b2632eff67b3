// Input as behaviours see it, frame by frame, fed the way a script or the
// desktop front end feeds it.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"

using namespace kick;

namespace {

constexpr float kFrame = 1.0f / 60;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  void Frame(float dt = kFrame) { Input::BeginFrame(dt); }
};

}  // namespace

TEST(KeyCodeNames, ParseCaseInsensitiveAndInputManagerSpellings) {
  struct Case { const char* name; KeyCode key; };
  const Case cases[] = {
      {"W", KeyCode::W},           {"w", KeyCode::W},           {"LeftShift", KeyCode::LeftShift},
      {"left shift", KeyCode::LeftShift}, {"SPACE", KeyCode::Space}, {"UpArrow", KeyCode::UpArrow},
      {"up", KeyCode::UpArrow},    {"Mouse0", KeyCode::Mouse0}, {"mouse 1", KeyCode::Mouse1},
      {"left ctrl", KeyCode::LeftControl}, {"joystick button 3", KeyCode::JoystickButton3},
      {"JoystickButton19", KeyCode::JoystickButton19}, {"Alpha7", KeyCode::Alpha7}, {"7", KeyCode::Alpha7},
      {"F12", KeyCode::F12},       {"enter", KeyCode::Return},  {"Escape", KeyCode::Escape},
  };
  for (const auto& c : cases) {
    auto key = KeyCodeFromName(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  EXPECT_FALSE(KeyCodeFromName("NoSuchKey").has_value());
  EXPECT_FALSE(KeyCodeFromName("").has_value());
  // Every name reads back as its own key.
  for (int i = 0; i < int(KeyCode::Count); ++i) EXPECT_EQ(KeyCodeFromName(KeyCodeName(KeyCode(i))), KeyCode(i));
  EXPECT_STREQ(KeyCodeName(KeyCode::LeftShift), "LeftShift");
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Input::SetKey(KeyCode::W, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));  // seen from the next frame on
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::anyKeyDown());
  Input::SetKey(KeyCode::W, false);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TapBetweenFramesReportsBothEdges) {
  Input::SetKey(KeyCode::Space, true);
  Input::SetKey(KeyCode::Space, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  // Setting the same state twice is not a new press.
  Input::SetKey(KeyCode::A, true);
  Frame();
  Input::SetKey(KeyCode::A, true);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, Horizontal_SmoothsTowardTargetSnapsOnReverseAndFallsBack) {
  Input::SetKey(KeyCode::D, true);
  Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // sensitivity 3 per second
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
  Frame(0.1f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);  // never past the target
  // Reversing snaps through zero first.
  Input::SetKey(KeyCode::D, false);
  Input::SetKey(KeyCode::LeftArrow, true);
  Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  // Released: gravity 3 per second back to 0.
  Input::SetKey(KeyCode::LeftArrow, false);
  Frame(0.05f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
  Frame(0.1f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  // Both directions held cancel out.
  Input::SetKey(KeyCode::W, true);
  Input::SetKey(KeyCode::S, true);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeysMouseAndPad) {
  struct Case { const char* button; KeyCode key; };
  const Case cases[] = {
      {"Fire1", KeyCode::LeftControl}, {"Fire1", KeyCode::Mouse0}, {"Fire1", KeyCode::JoystickButton0},
      {"Jump", KeyCode::Space},        {"Submit", KeyCode::Return}, {"Cancel", KeyCode::Escape},
      {"A", KeyCode::JoystickButton0}, {"B", KeyCode::JoystickButton1}, {"Y", KeyCode::JoystickButton3},
      {"Start", KeyCode::JoystickButton7}, {"Back", KeyCode::JoystickButton6}, {"RB", KeyCode::JoystickButton5},
  };
  for (const auto& c : cases) {
    Input::Reset();
    Input::SetKey(c.key, true);
    Frame();
    EXPECT_TRUE(Input::GetButton(c.button)) << c.button << " " << KeyCodeName(c.key);
    EXPECT_TRUE(Input::GetButtonDown(c.button)) << c.button;
    EXPECT_GT(Input::GetAxis(c.button), 0.99f) << c.button;  // buttons as axes jump at once
    Frame();
    EXPECT_FALSE(Input::GetButtonDown(c.button)) << c.button;
    Input::SetKey(c.key, false);
    Frame();
    EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
    EXPECT_TRUE(Input::GetButtonUp(c.button)) << c.button;
  }
  // A second key of the same button while the first is held is no new press.
  Input::Reset();
  Input::SetKey(KeyCode::LeftControl, true);
  Frame();
  Input::SetMouseButton(0, true);
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Throttle"), 0);
  EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0);
  EXPECT_EQ(Input::GetAxis("Throttle"), 0);
  EXPECT_EQ(log.Count("Input Axis Throttle is not setup."), 1);
  EXPECT_FALSE(Input::GetButton("Boost"));
  EXPECT_FALSE(Input::GetButtonDown("Boost"));
  EXPECT_EQ(log.Count("Input Button Boost is not setup."), 1);
}

TEST_F(InputTest, AxisOverrideHoldsRawAndSmoothedUntilCleared) {
  Input::SetAxisOverride("Horizontal", 0.4f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.4f);
  Frame();
  Input::SetKey(KeyCode::D, true);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
  Input::ClearAxisOverride("Horizontal");
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);

  // An override on a button name presses it, with a down edge on the next frame.
  Input::SetAxisOverride("Jump", 1);
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  Input::SetAxisOverride("Jump", 0);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButtonUp("Jump"));

  // Set between updates of one frame: the button changes with the next frame,
  // and its down edge lasts that one frame only.
  Input::SetAxisOverride("Fire1", 1);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Frame();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));

  // A script may override a name nobody defined; that is no error.
  LogCapture log;
  Input::SetAxisOverride("Steer", -1);
  EXPECT_EQ(Input::GetAxis("Steer"), -1);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(InputTest, JoystickAndMouseAxes) {
  Input::SetJoystickAxis(9, 0.75f);  // right trigger
  Input::SetJoystickAxis(0, 0.1f);   // inside the stick's dead zone
  Frame();
  EXPECT_NEAR(Input::GetAxis("RT"), (0.75f - 0.001f) / (1 - 0.001f), 1e-5f);
  EXPECT_EQ(Input::GetAxis("LeftAnalogHorizontal"), 0);
  Input::SetJoystickAxis(0, -1);
  Frame();
  EXPECT_NEAR(Input::GetAxis("LeftAnalogHorizontal"), -1, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -1, 1e-6f);  // the stick drives the shared axis too

  Input::SetMousePosition({100, 50});  // the first position is no movement
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));
  Input::SetMousePosition({130, 40});
  Frame();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3, 1e-5f);  // 30 pixels x 0.1
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1, 1e-5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  Input::AddScroll(2);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

  Input::SetAcceleration({0.2f, -0.9f, 0});
  EXPECT_EQ(Input::acceleration(), (Vector3{0.2f, -0.9f, 0}));
}

TEST_F(InputTest, DefineAxisAddsOrReplacesASource) {
  AxisDef wheelie;
  wheelie.name = "Wheelie";
  wheelie.positiveButton = KeyCode::LeftShift;
  wheelie.gravity = 1000;
  wheelie.sensitivity = 1000;
  Input::DefineAxis(wheelie);
  Input::SetKey(KeyCode::LeftShift, true);
  Frame();
  EXPECT_TRUE(Input::GetButton("Wheelie"));
  wheelie.positiveButton = KeyCode::Q;
  Input::DefineAxis(wheelie);
  EXPECT_FALSE(Input::GetButton("Wheelie"));
  Input::RemoveAxis("Wheelie");
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Wheelie"), 0);
  EXPECT_EQ(log.Count("Input Axis Wheelie is not setup."), 1);
}

// A button axis defined or removed between frames keeps its edges right.
TEST_F(InputTest, ButtonsDefinedLaterHaveTheirEdges) {
  Frame();
  AxisDef boost;
  boost.name = "Boost";
  boost.positiveButton = KeyCode::B;
  Input::DefineAxis(boost);
  Input::SetKey(KeyCode::B, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Boost"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Boost"));
  EXPECT_TRUE(Input::GetButton("Boost"));
  Input::SetKey(KeyCode::B, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Boost"));
  // Another source of a name already known, and the names around it, still count.
  boost.type = AxisType::JoystickAxis;
  Input::DefineAxis(boost);
  Input::SetKey(KeyCode::B, true);
  Input::SetKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Boost"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::RemoveAxis("Boost");
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputTest, TouchPhasesFollowFrameToFrame) {
  Input::TouchDown(3, {10, 20});
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::Zero());
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::TouchMove(3, {25, 20});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{15, 0}));
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{25, 20}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::TouchUp(3);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch

  // A tap shorter than a frame still shows Began, then Ended; Cancel ends as Canceled.
  Input::TouchDown(1, {5, 5});
  Input::TouchUp(1);
  Input::TouchDown(2, {50, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  Input::TouchCancel(2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::TouchMove(7, {1, 1});  // never went down
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SetTouchesTakesTheWholePictureEachTime) {
  Input::SetTouches({Touch{0, {10, 10}}, Touch{1, {200, 10}}});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // A pinch: finger 1 moves, finger 0 stays.
  Input::SetTouches({Touch{0, {10, 10}}, Touch{1, {300, 10}}});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{100, 0}));
  // Finger 0 lifts by leaving the list.
  Input::SetTouches({Touch{1, {300, 10}}});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, ResetReleasesEverything) {
  Input::SetKey(KeyCode::W, true);
  Input::SetJoystickAxis(1, 1);
  Input::TouchDown(0, {1, 1});
  Input::SetAxisOverride("Vertical", 1);
  Frame();
  Input::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));  // a reset is not a release
}
