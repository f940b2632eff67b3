/*
 * Drives the two orbiting cameras, first by direct calls on bare objects and then through the
 * garage screen. A drag pauses the camera and its release starts a wait before it resumes: 2
 * seconds for CustomCameraController, 9 for MobileCameraController. A second drag restarts the
 * first wait but leaves the other running.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "MenuFixture.h"
#include "bike/CustomCameraController.h"
#include "bike/Custom_Drag.h"
#include "bike/MobileCameraController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace kick;

namespace {

class OrbitCameras : public test::EngineTest {
 protected:
  // The target is set while the BuildScope is still open, because a camera that comes up without
  // one disables itself.
  CustomCameraController* Showcase() {
    BuildScope scope;
    auto* target = GameObject::Create("Target");
    auto* cam = GameObject::Create("Cam")->AddComponent<CustomCameraController>();
    cam->target = target;
    return cam;
  }
};

TEST_F(OrbitCameras, ShowcaseKeepsTurningAfterAFastDragThenResumes) {
  auto* cam = Showcase();
  Frames(1);
  float before = cam->currentYAngle;
  Frames(30);
  // Thirty frames are half a second, so 20 degrees a second gives 10.
  EXPECT_NEAR(cam->currentYAngle - before, 20 * 0.5f, 0.5f);  // turning on its own

  cam->OnBeginDrag();
  for (int i = 0; i < 5; ++i) {
    cam->OnDrag(200);  // clamped to 50 px per event
    Frames(1);
  }
  cam->OnEndDrag();
  EXPECT_FALSE(cam->isAutoRotating);
  float v0 = cam->dragVelocity;
  EXPECT_GT(v0, 0);
  float a0 = cam->currentYAngle;
  Frames(12);
  EXPECT_GT(cam->currentYAngle, a0);  // inertia
  EXPECT_LT(cam->dragVelocity, v0);   // slowing down
  // A second drag within the 2 s cancels the pending resume.
  Step(1);
  cam->OnBeginDrag();
  cam->OnEndDrag();
  // That is 2.7 s after the first release, past its 2 s, yet still no turning; 0.6 s more makes
  // 2.1 s from the second release.
  Step(1.5f);
  EXPECT_FALSE(cam->isAutoRotating);
  Step(0.6f);
  EXPECT_TRUE(cam->isAutoRotating);
  EXPECT_EQ(cam->dragVelocity, 0);
}

TEST_F(OrbitCameras, ShowcaseWithoutTargetSaysSoAndStops) {
  LogCapture log;
  CustomCameraController* cam;
  {
    BuildScope scope;
    cam = GameObject::Create("Cam")->AddComponent<CustomCameraController>();
  }
  Frames(2);
  EXPECT_TRUE(log.Contains("CustomCameraController: Target not set!"));
  EXPECT_FALSE(cam->enabled());
}

TEST_F(OrbitCameras, PinchZoomsWithinTheLimitsAndDragPauseLastsNineSeconds) {
  MobileCameraController* cam;
  Custom_Drag* drag;
  {
    BuildScope scope;
    auto* target = GameObject::Create("Target");
    cam = GameObject::Create("Cam")->AddComponent<MobileCameraController>();
    cam->target = target;
    drag = GameObject::Create("DragPanel")->AddComponent<Custom_Drag>();
    drag->_mobileCamera = cam;
    cam->Drag_panel = drag;
  }
  Frames(1);
  drag->StartDrag();
  EXPECT_TRUE(cam->isTouching);
  Input::TouchDown(0, {500, 500});
  Input::TouchDown(1, {600, 500});
  // This frame takes in the starting gap of 100 px, against which the next move is measured.
  Frames(1);
  Input::TouchMove(1, {700, 500});  // 100 px wider: 2 units nearer
  Frames(1);
  EXPECT_NEAR(cam->targetDistance, 5, 1e-4f);
  // Another 200 px would bring the target distance from 5 to 1, but it stops at 4.
  Input::TouchMove(1, {900, 500});
  Frames(1);
  EXPECT_NEAR(cam->targetDistance, 4, 1e-4f);  // never nearer than minDistance
  Input::TouchUp(0);
  Input::TouchUp(1);
  Step(3);
  EXPECT_NEAR(cam->distance, 4, 0.1f);

  drag->EndDrag();
  drag->StartDrag();  // does not cancel the pending resume
  // Set by hand so the flag surely starts true before the wait runs out, 9 s after EndDrag.
  cam->isTouching = true;
  Step(8.9f);
  EXPECT_TRUE(cam->isTouching);
  Step(0.2f);
  EXPECT_FALSE(cam->isTouching);
}

class GarageCamera : public test::MenuTest {};

TEST_F(GarageCamera, DraggingTheGarageTurnsTheCameraAndTheWheelZooms) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu(1);
  Tap("OnMainMenuPlayBtnClick");
  auto* cam = FindObjectOfType<CustomCameraController>();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(EventSystem::Drag(*Obj("GarageDragArea"), {300, 0}), "");
  EXPECT_FALSE(cam->isAutoRotating);
  float distance = cam->distanceFromTarget;
  Input::AddScroll(2);
  Frames(2);
  EXPECT_LT(cam->distanceFromTarget, distance);
  Step(2.5f);
  EXPECT_TRUE(cam->isAutoRotating);
}

}  // namespace
