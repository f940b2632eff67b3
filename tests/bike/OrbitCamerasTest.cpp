// The cameras that orbit a bike on show and the behaviour that turns an
// object toward the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "Fixture.h"
#include "bike/BikeLookAtCamera.h"
#include "bike/Custom_Drag.h"
#include "bike/MobileCameraController.h"
#include "bike/RotateCameraMe.h"
#include "content/UiBuild.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/ui/EventSystem.h"

namespace kick::test {

namespace {

// Heading of `v` about the vertical axis, in degrees (0 along +z, 90 along +x).
float Heading(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

// Signed turn from `from` to `to` in degrees, within (-180, 180].
float Turn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

class OrbitCamerasTest : public EngineTest {
 protected:
  // The touch-orbit camera around a target, with its drag panel on a
  // full-screen canvas area so that pointer drags reach it.
  void TouchOrbit(float distance = 7) {
    BuildScope scope;
    auto* target = GameObject::Create("Bike");
    cam = GameObject::Create("OrbitCam")->AddComponent<MobileCameraController>();
    cam->target = target;
    cam->distance = distance;
    auto* canvas = content::Canvas("Showroom");
    drag = content::Panel("Drag_panel", &canvas->transform(), Rect{0, 0, 1920, 1080}, Color::Clear())
               ->AddComponent<Custom_Drag>();
    drag->_mobileCamera = cam;
    cam->Drag_panel = drag;
  }

  MobileCameraController* cam = nullptr;
  Custom_Drag* drag = nullptr;
};

TEST_F(OrbitCamerasTest, PinchZoomsByTheSpreadWithinTheLimits) {
  struct Case {
    const char* what;
    float startDistance;
    float spread;  // pixels the fingers move apart (negative: together)
    bool dragging;
    float expected;
  };
  const Case cases[] = {
      {"spread 100 px: 2 units nearer", 7, 100, true, 5},
      {"spread 200 px: stops at minDistance", 7, 200, true, 4},
      {"pinch in 50 px: 1 unit farther", 5, -50, true, 6},
      {"pinch in far: stops at maxDistance", 5, -300, true, 7},
      {"no drag on the panel: touches ignored", 7, 100, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    TouchOrbit(c.startDistance);
    Frames(1);
    if (c.dragging) drag->StartDrag();
    Input::TouchDown(0, {800, 500});
    Input::TouchDown(1, {1000, 500});
    Frames(1);
    Input::TouchMove(1, {1000 + c.spread, 500});
    Frames(1);
    EXPECT_NEAR(cam->targetDistance, c.expected, 1e-3f);
    Input::TouchUp(0);
    Input::TouchUp(1);
    Step(4);
    EXPECT_NEAR(cam->distance, c.expected, 0.05f);  // settled, within the limits
    EXPECT_GE(cam->distance, cam->minDistance - 1e-3f);
    // The camera sits at that distance from its target.
    EXPECT_NEAR((cam->transform().position() - cam->target->transform().position()).Magnitude(), cam->distance, 1e-2f);
  }
}

TEST_F(OrbitCamerasTest, DragPanelPausesTheTurnUntilNineSecondsAfterTheDrag) {
  TouchOrbit();
  Step(1);  // untouched longer than rotationSmoothTime: turning on its own
  float yaw = cam->targetRotation.y;
  Step(1);
  EXPECT_NEAR(cam->targetRotation.y - yaw, 10, 0.3f);

  // A pointer drag over the panel starts the pause.
  EventSystem::PointerDown(0, {900, 500});
  EventSystem::PointerMove(0, {940, 500});
  ASSERT_TRUE(drag->isDragged);
  EXPECT_TRUE(cam->isTouching);
  yaw = cam->targetRotation.y;
  Step(3);
  EXPECT_FLOAT_EQ(cam->targetRotation.y, yaw);  // held while dragging
  // The finger on the panel turns the camera by its movement times dragSpeed.
  Input::TouchDown(0, {940, 500});
  Frames(1);
  Input::TouchMove(0, {990, 500});
  Frames(1);
  EXPECT_NEAR(cam->targetRotation.y - yaw, 50 * 0.08f, 1e-3f);
  Input::TouchUp(0);
  Frames(2);
  EXPECT_TRUE(cam->isTouching);  // still paused once the finger is still
  EventSystem::PointerUp(0, {990, 500});
  EXPECT_FALSE(drag->isDragged);

  struct Moment {
    float after;  // seconds since the last check
    bool turning;
  };
  for (Moment m : {Moment{8.8f, false}, Moment{0.3f, true}}) {
    yaw = cam->targetRotation.y;
    Step(m.after);
    EXPECT_EQ(cam->isTouching, !m.turning) << "after " << m.after;
    if (!m.turning) {
      EXPECT_FLOAT_EQ(cam->targetRotation.y, yaw);
    }
  }
  Step(1);  // past rotationSmoothTime since the last finger move
  yaw = cam->targetRotation.y;
  Step(1);
  EXPECT_NEAR(cam->targetRotation.y - yaw, 10, 0.3f);

  // A new drag does not cancel the resume of the previous one: it lets the
  // camera turn 9 s after the first drag ended, drag or not.
  drag->StartDrag();
  drag->EndDrag();
  Step(4);
  drag->StartDrag();
  Step(4.8f);
  EXPECT_TRUE(cam->isTouching);
  Step(0.4f);
  EXPECT_FALSE(cam->isTouching);
  EXPECT_TRUE(drag->isDragged);
}

TEST_F(OrbitCamerasTest, MouseOrbitFollowsTheAxisWhileHeldAndTurnsOnItsOwnOtherwise) {
  struct Case {
    const char* what;
    bool held;
    float mouseX;
    float turn;  // degrees over one second
  };
  const Case cases[] = {
      {"released: auto-rotation", false, 0.7f, 20},
      {"held, moving right", true, 0.5f, 50},
      {"held, moving left", true, -0.2f, -20},
      {"held, still", true, 0, 0},
  };
  RotateCameraMe* orbit;
  GameObject* target;
  {
    BuildScope scope;
    target = GameObject::Create("Bike");
    target->transform().position({2, 0, 3});
    orbit = GameObject::Create("MouseCam")->AddComponent<RotateCameraMe>();
    orbit->target = target;
    orbit->transform().position({2, 1, -3});
  }
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::SetMouseButton(0, c.held);
    Input::SetAxisOverride("Mouse X", c.mouseX);
    Frames(1);  // the button takes effect with the frame
    Vector3 centre = target->transform().position();
    float before = Heading(orbit->transform().position() - centre);
    Step(1);
    float after = Heading(orbit->transform().position() - centre);
    EXPECT_NEAR(Turn(before, after), c.turn, 0.5f);
    EXPECT_EQ(orbit->isAutoRotating, !c.held);
    // Orbiting keeps the distance and the height.
    EXPECT_NEAR((orbit->transform().position() - centre).Magnitude(), std::sqrt(37.0f), 1e-3f);
    EXPECT_NEAR(orbit->transform().position().y, 1, 1e-4f);
  }
  // A frame without the button switches auto-rotation back on even after
  // StopAutoRotate.
  Input::SetMouseButton(0, false);
  orbit->StopAutoRotate();
  Frames(2);
  EXPECT_TRUE(orbit->isAutoRotating);
  Input::ClearAxisOverride("Mouse X");
}

TEST_F(OrbitCamerasTest, BikeFacesACameraWithinRangeOnly) {
  struct Case {
    const char* what;
    Vector3 camera;
    bool visible;
    float yaw;  // expected heading of the bike afterwards
  };
  const Case cases[] = {
      {"in front, in range", {0, 2, 6}, true, 0},
      {"to the right, in range", {6, 0, 0}, true, 90},
      {"behind-left, in range", {-4, 1, -4}, true, -135},
      {"level distance 8 but 10.6 away", {8, 7, 0}, true, 30},
      {"far away", {30, 0, 0}, true, 30},
      {"not on screen", {6, 0, 0}, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BikeLookAtCamera* look;
    {
      BuildScope scope;
      auto* camera = GameObject::Create("Camera");
      camera->transform().position(c.camera);
      look = GameObject::Create("Bike")->AddComponent<BikeLookAtCamera>();
      look->cameraTransform = camera;
      look->transform().rotation(Quaternion::Euler(0, 30, 0));
    }
    look->isVisible = c.visible;
    Frames(2);
    Vector3 forward = look->transform().rotation() * Vector3::Forward();
    EXPECT_NEAR(Turn(c.yaw, Heading(forward)), 0, 0.1f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);  // upright: no pitch
  }
}

}  // namespace kick::test
