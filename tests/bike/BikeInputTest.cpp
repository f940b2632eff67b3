/*
 * Follows player input from key or touch to the bike. A BikeInputProvider polls keys and hold
 * buttons each frame and writes the result into the controller's bikeInput, so these tests change
 * an input, run a frame and only then read the values. The button and the drag area are also
 * driven alone through pointer events. The last test loads the riding scene and checks that a key
 * press really moves the bike.
 */
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "bike/BikeInputProvider.h"
#include "bike/DragSteering.h"
#include "bike/UiButton_Rivo.h"
#include "content/UiBuild.h"
#include "platform/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/EventSystem.h"

namespace kick::test {

// Most tests here use a bare controller as a place to receive input, and only the scene test has a
// bike that rides.
class BikeInputTest : public BikeTest {
 protected:
  // A bike controller that only listens (no transforms: it never rides).
  RivoBikeController* Listener() {
    auto* g = GameObject::Create("Listener");
    return g->AddComponent<RivoBikeController>();
  }
  // The controller is linked by hand, but the keys come from setDefaultInput, which is what the
  // key test checks.
  BikeInputProvider* Provider(RivoBikeController* bike) {
    auto* p = GameObject::Create("Input")->AddComponent<BikeInputProvider>();
    p->rivoBikeController = bike;
    p->setDefaultInput();
    return p;
  }
};

TEST_F(BikeInputTest, Provider_DefaultKeysFeedTheSixInputs) {
  auto* bike = Listener();
  auto* input = Provider(bike);
  struct Case {
    KeyCode key;
    // A pointer to member lets one loop check every key against its own field.
    float BikeInput::*field;
  } cases[] = {{KeyCode::W, &BikeInput::Accelerate},      {KeyCode::S, &BikeInput::Reverse},
               {KeyCode::Space, &BikeInput::HandBrake},   {KeyCode::A, &BikeInput::SteeringLeft},
               {KeyCode::D, &BikeInput::SteeringRight},   {KeyCode::LeftShift, &BikeInput::Wheelie}};
  for (auto c : cases) {
    Input::SetKey(c.key, true);
    Frames(1);
    EXPECT_EQ(bike->bikeInput.*c.field, 1) << KeyCodeName(c.key);
    float sum = bike->bikeInput.Accelerate + bike->bikeInput.Reverse + bike->bikeInput.HandBrake +
                bike->bikeInput.SteeringLeft + bike->bikeInput.SteeringRight + bike->bikeInput.Wheelie;
    // A total of 1 shows that the key did not leak into another input.
    EXPECT_EQ(sum, 1) << KeyCodeName(c.key);
    Input::SetKey(c.key, false);
    Frames(1);
    // Released keys must fall back to 0, or the sum for the next key would be wrong.
    EXPECT_EQ(bike->bikeInput.*c.field, 0) << KeyCodeName(c.key);
  }
  // Both steering keys: both sent.
  Input::SetKey(KeyCode::A, true);
  Input::SetKey(KeyCode::D, true);
  Frames(1);
  // Opposite keys do not cancel at this stage: the provider and the bike both hold 1 for each
  // side.
  EXPECT_EQ(input->SteeringLeft, 1);
  EXPECT_EQ(input->SteeringRight, 1);
  EXPECT_EQ(bike->bikeInput.SteeringLeft, 1);
  EXPECT_EQ(bike->bikeInput.SteeringRight, 1);
}

TEST_F(BikeInputTest, Provider_HoldButtonsCountAndMissingOnesAreFine) {
  auto* bike = Listener();
  auto* input = Provider(bike);
  auto* canvas = content::Canvas("Controls");
  auto* gas = content::Panel("Gas", &canvas->transform(), {100, 100, 200, 200}, Color::White());
  // Only this button is assigned. The frames that follow also check that the provider copes with
  // the others left empty.
  input->AccelerateButton = gas->AddComponent<UiButton_Rivo>();
  Frames(1);
  EXPECT_EQ(bike->bikeInput.Accelerate, 0);
  ASSERT_EQ(EventSystem::Press(*gas), "");
  Frames(1);
  EXPECT_EQ(bike->bikeInput.Accelerate, 1);
  EXPECT_EQ(input->Accelerate, 1);
  ASSERT_EQ(EventSystem::Release(*gas), "");
  Frames(1);
  EXPECT_EQ(bike->bikeInput.Accelerate, 0);
  // Another part may hold the button down (the nitro holds the throttle).
  input->AccelerateButton->isPressed = true;
  Frames(1);
  EXPECT_EQ(bike->bikeInput.Accelerate, 1);
}

TEST_F(BikeInputTest, Button_PressAndReleaseRaiseItsEvents) {
  auto* canvas = content::Canvas("Controls");
  auto* g = content::Panel("Brake", &canvas->transform(), {100, 100, 200, 200}, Color::White());
  auto* button = g->AddComponent<UiButton_Rivo>();
  std::vector<std::string> heard;
  // Each listener notes isPressed as it runs, so the recorded strings show that the flag changes
  // before the event is raised, and that each event comes once.
  button->onButtonDown.AddListener([&] { heard.push_back(button->isPressed ? "down:pressed" : "down:released"); });
  button->onButtonUp.AddListener([&] { heard.push_back(button->isPressed ? "up:pressed" : "up:released"); });
  ASSERT_EQ(EventSystem::Press(*g), "");
  EXPECT_TRUE(button->isPressed);
  ASSERT_EQ(EventSystem::Release(*g), "");
  EXPECT_FALSE(button->isPressed);
  EXPECT_EQ(heard, (std::vector<std::string>{"down:pressed", "up:released"}));
}

TEST_F(BikeInputTest, DragSteering_FollowsHorizontalDragWithinItsLimit) {
  auto* canvas = content::Canvas("Controls");
  // The area covers the whole canvas, so the pointer positions used further down land on it.
  auto* g = content::Panel("SteerArea", &canvas->transform(), {0, 0, 1920, 1080}, Color::Clear());
  auto* steer = g->AddComponent<DragSteering>();
  PointerEventData e;
  e.position = {500, 300};
  steer->StartDrag(e);
  EXPECT_TRUE(steer->isDragging);
  e.position = {600, 320};
  steer->ContinueDrag(e);
  // 100 units to the right of the start give 0.5; the 20 units of vertical movement do not count.
  EXPECT_NEAR(steer->steerValue, 0.5f, 1e-5f);
  EXPECT_NEAR(steer->GetSteerValue(), 0.5f, 1e-5f);  // held while dragging
  e.position = {1000, 320};
  steer->ContinueDrag(e);
  // At that rate 500 units would give 2.5, so the value stops at the limit, and likewise on the
  // left.
  EXPECT_FLOAT_EQ(steer->steerValue, steer->maxSteerInput);
  e.position = {0, 320};
  steer->ContinueDrag(e);
  EXPECT_FLOAT_EQ(steer->steerValue, -steer->maxSteerInput);
  steer->StopDrag(e);
  Frames(1);
  EXPECT_EQ(steer->GetSteerValue(), 0);  // back to straight at the first poll
  // Moves without a drag begun change nothing.
  e.position = {800, 300};
  steer->ContinueDrag(e);
  EXPECT_EQ(steer->steerValue, 0);

  // Through the pointer: the drag handlers do the same.
  EventSystem::PointerDown(0, {500, 500});
  // This first small move starts the drag, and steering counts from there: 620 - 520 = 100 units
  // gives 0.5, where counting from the press at 500 would give 0.6.
  EventSystem::PointerMove(0, {520, 500});
  EventSystem::PointerMove(0, {620, 500});
  EXPECT_TRUE(steer->isDragging);
  EXPECT_NEAR(steer->steerValue, 0.5f, 1e-4f);
  EventSystem::PointerUp(0, {620, 500});
  EXPECT_FALSE(steer->isDragging);
}

TEST_F(BikeInputTest, TestGround_HasTheBikeAndTheFeaturesToRide) {
  SceneManager::LoadScene("TestGround");
  Frames(2);
  // Everything below looks up objects of this scene, so the test ends here if it is not the active
  // one.
  ASSERT_EQ(SceneManager::GetActiveScene().name, "TestGround");
  for (const char* name : {"Ground", "Ramp", "Slope", "Wall", "Main Camera", "Directional Light", "AccelerateButton"})
    EXPECT_TRUE(GameObject::Find(name)) << name;
  GameObject* bikeObject = GameObject::Find(RivoBikeTemplateName());
  ASSERT_TRUE(bikeObject);
  EXPECT_EQ(RivoBikeTemplateName(), "RivoTagScrambler");
  auto* bike = bikeObject->GetComponent<RivoBikeController>();
  ASSERT_TRUE(bike);
  // A second without input lets the bike settle on its wheels; it must then stand still and not
  // creep.
  Step(1);
  EXPECT_TRUE(bike->bikeIsGrounded);
  EXPECT_LT(bike->localBikeVelocity().Magnitude(), 0.01f);
  // The ground is at least 3 km across; the slope is steeper than 20 degrees.
  Bounds ground = GameObject::Find("Ground")->GetComponent<MeshCollider>()->bounds();
  EXPECT_GE(ground.size().x, 3000);
  EXPECT_GE(ground.size().z, 3000);
  RaycastHit hit;
  // The ray starts 30 above the slope's foot and 20 along z, then goes straight down.
  Vector3 onSlope = testground::kSlopeFoot + Vector3{0, 30, 20};
  ASSERT_TRUE(Physics::Raycast(onSlope, Vector3::Down(), hit));
  // Makes sure that the normal measured next belongs to the slope and not to the ground. Its angle
  // from straight up equals the steepness.
  EXPECT_EQ(hit.collider()->name(), "Slope");
  EXPECT_GT(Vector3::Angle(hit.normal, Vector3::Up()), 20);
  // Keyboard input reaches the bike.
  Input::SetKey(KeyCode::W, true);
  // Local z is forward, so one second of throttle from rest must bring more than 5 m/s ahead.
  Step(1);
  EXPECT_GT(bike->localBikeVelocity().z, 5);
}

}  // namespace kick::test
