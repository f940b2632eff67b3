/*
 * Drives single race bikes, an AI rider, the input managers and the skid mark mesh through a
 * running engine and checks the numbers they settle on. Most tests write a bike's inputs directly,
 * step the engine for a set time, then read back speed, gear, nitro or respawns. BikeOnFlat
 * switches the player's own control off, so those written inputs stand; the input test switches it
 * on again to follow a key or axis to the bike. Since the checks rest on elapsed time, the lengths
 * of the steps matter as much as the values.
 */
#include <cmath>

#include "RaceFixture.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/physics/WheelCollider.h"
#include "racing/MobileControlManager.h"
#include "racing/UIButton.h"

namespace kick::test {

TEST_F(RaceTest, GearsAndReversing) {
  Motorbike_Controller* bike = BikeOnFlat();
  EXPECT_EQ(bike->gearSpeeds, (std::vector<float>{0, 25, 50, 75, 100, 210}));
  EXPECT_EQ(bike->currentGear, 1);
  bike->controllable = true;
  // Full brake from standstill reverses, held to 10 in the speed unit.
  bike->brakeInput = 1;
  Step(4);
  EXPECT_TRUE(bike->reversing);
  // The bike was placed without rotation, so forward is +z and a negative z means it is rolling
  // backwards.
  EXPECT_LT(bike->velocityDir.z, -2);
  EXPECT_LE(bike->currentSpeed, 11);
  // Full throttle: the gears climb, gear 5 is the last one reached.
  bike->brakeInput = 0;
  bike->motorInput = 1;
  Step(10);
  EXPECT_FALSE(bike->reversing);
  EXPECT_GE(bike->currentSpeed, 140);
  EXPECT_LE(bike->currentSpeed, 151);
  // A speed of 140 to 151 lies between the last two entries of gearSpeeds, 100 and 210, which is
  // the range of gear 5.
  EXPECT_EQ(bike->currentGear, 5);
}

TEST_F(RaceTest, NitroNeedsFullThrottleAndRefillsOnlyWhenReleased) {
  Motorbike_Controller* bike = BikeOnFlat();
  bike->controllable = true;
  bike->usingNitro = true;
  bike->motorInput = 0.5f;
  Step(1);
  // Half throttle burns nothing even with nitro held, so the tank is still full after a second.
  EXPECT_FLOAT_EQ(bike->nitroCapacity, 1);
  bike->motorInput = 1;
  Step(2);
  // Two seconds at full throttle use about half the tank, a quarter of it per second.
  EXPECT_NEAR(bike->nitroCapacity, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(bike->topSpeed, bike->nitroTopSpeed);
  bike->motorInput = 0.5f;  // still held: no refill
  // Taken before the step, so that the next check compares against the level at the moment the
  // throttle was eased.
  float held = bike->nitroCapacity;
  Step(1);
  EXPECT_FLOAT_EQ(bike->nitroCapacity, held);
  EXPECT_FLOAT_EQ(bike->topSpeed, bike->topspeedCache);
  bike->usingNitro = false;
  Step(1);
  // One second after release gives back about 0.1, slower than the burn.
  EXPECT_NEAR(bike->nitroCapacity, held + 0.1f, 0.01f);
}

TEST_F(RaceTest, DifficultyPresets) {
  Motorbike_Controller* bike = BikeOnFlat("AIVehicles/AIBike_1");
  auto* ai = bike->GetComponent<OpponentControl>();
  struct Case {
    AiDifficulty d;
    float sensitivity, wanderLo, wanderHi, nitroLo, nitroHi;
  };
  // Wander and nitro probability need only fall within a band, while the sensitivities must match
  // exactly. Hard has the band 0 to 0 for wander, which pins it to zero.
  for (Case c : {Case{AiDifficulty::Easy, 0.5f, 0.5f, 0.75f, 0, 0.25f}, Case{AiDifficulty::Meduim, 0.8f, 0.1f, 0.25f, 0.25f, 0.75f},
                 Case{AiDifficulty::Hard, 1, 0, 0, 0.5f, 1}}) {
    ai->SetDifficulty(c.d);
    EXPECT_EQ(ai->difficulty, c.d);
    EXPECT_FLOAT_EQ(ai->accelerationSensitivity, c.sensitivity);
    EXPECT_FLOAT_EQ(ai->brakeSensitivity, c.sensitivity);
    EXPECT_GE(ai->accelerationWander, c.wanderLo);
    EXPECT_LE(ai->accelerationWander, c.wanderHi);
    EXPECT_GE(ai->nitroProbability, c.nitroLo);
    EXPECT_LE(ai->nitroProbability, c.nitroHi);
  }
  // Hard was the last preset applied by the loop, so it is what must remain here.
  ai->SetDifficulty(AiDifficulty::Custom);  // keeps everything
  EXPECT_EQ(ai->difficulty, AiDifficulty::Hard);
  EXPECT_FLOAT_EQ(ai->accelerationSensitivity, 1);
}

TEST_F(RaceTest, StalledRiderReversesThenIsPutBackOnTheRoute) {
  // A wall before a rider on the grid: standing at it for 3 s, the rider
  // reverses for 3 s. Held still with nothing ahead for 10 s, it goes back
  // to its last node.
  Race(Oval(2), [](RaceManager& r) { r.totalRacers = 2; });
  Statistics* rider = nullptr;
  for (Statistics* s : Racers())
    if (!s->IsPlayer()) rider = s;
  ASSERT_NE(rider, nullptr);
  auto* ai = rider->GetComponent<OpponentControl>();
  auto* wall = GameObject::Create("Wall");
  // The wall takes the rider's rotation, so its 30 wide face lies across the path. It is 1 thick
  // and centred 3 ahead, which leaves its near face 2.5 from the rider's position.
  wall->transform().SetPositionAndRotation(rider->transform().position() + rider->transform().forward() * 3 + Vector3{0, 1, 0},
                                           rider->transform().rotation());
  wall->AddComponent<BoxCollider>(Vector3{30, 3, 1});
  bool reversed = false;
  // Polls frame by frame and stops at the first sign of reversing, so the later steps are timed
  // from that moment. The limit of 600 frames keeps a rider that never reverses from hanging the
  // test.
  for (int i = 0; i < 60 * 10 && !reversed; ++i) {
    Frames(1);
    reversed = ai->reverse;
  }
  EXPECT_TRUE(reversed);
  Destroy(wall);
  // Outlasts the 3 s of reversing, so the wait that follows is not cut into by it.
  Step(3.5f);
  // A kinematic body is not moved by forces, so the rider stands still though nothing blocks it.
  rider->GetComponent<Rigidbody>()->isKinematic(true);
  // Nine seconds stay short of the 10 s limit and the next 1.5 s cross it, which brackets the
  // moment of the respawn.
  Step(9);
  EXPECT_EQ(rider->respawnCount, 0);
  Step(1.5f);
  EXPECT_EQ(rider->respawnCount, 1);
}

TEST_F(RaceTest, PlayerInputsReachTheBike) {
  Motorbike_Controller* bike = BikeOnFlat();
  auto* input = GameObject::Create("Input")->AddComponent<Vexa_InputManager>();
  auto* player = bike->GetComponent<PlayerControl>();
  // BikeOnFlat left this control disabled, and the inputs would not reach the bike without it.
  player->enabled(true);
  Frames(2);
  Input::SetAxisOverride("Vertical", 1);
  Input::SetAxisOverride("Horizontal", -0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(bike->motorInput, 1);
  EXPECT_FLOAT_EQ(bike->steerInput, -0.5f);
  EXPECT_FLOAT_EQ(bike->brakeInput, 0);
  // Nitro held: full throttle from the next frame, even braking.
  Input::SetAxisOverride("Vertical", -1);
  // The vertical axis still asks for full braking here, so a throttle of 1 can come only from the
  // nitro. The flag shows after one frame, the throttle is checked after a second one.
  Input::SetKey(KeyCode::LeftShift, true);
  Frames(1);
  EXPECT_TRUE(bike->usingNitro);
  Frames(1);
  EXPECT_FLOAT_EQ(bike->brakeInput, 1);
  EXPECT_FLOAT_EQ(bike->motorInput, 1);
  Input::SetKey(KeyCode::LeftShift, false);
  Input::ClearAxisOverride("Vertical");
  Input::ClearAxisOverride("Horizontal");
  // A controller takes over on its first activity, and the keyboard back on a key press.
  std::vector<std::string> lines;
  // The sink writes into the local list by reference, so it has to be removed before the test
  // returns.
  int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  Input::SetJoystickAxis(9, 1);  // RT
  Frames(2);
  EXPECT_EQ(input->inputDevice, InputDevice::XboxController);
  EXPECT_FLOAT_EQ(bike->motorInput, 1);
  // The trigger is let go first, leaving the key press as the only activity when the keyboard
  // takes over.
  Input::SetJoystickAxis(9, 0);
  Frames(2);
  Input::SetKey(KeyCode::W, true);
  Frames(2);
  Input::SetKey(KeyCode::W, false);
  Log::RemoveSink(sink);
  EXPECT_EQ(input->inputDevice, InputDevice::Keyboard);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Switched to Controller input"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Switched to Keyboard input"), lines.end());
}

TEST_F(RaceTest, ControlTypeSwitchingBindsEachControlOnce) {
  auto* g = GameObject::Create("Controls");
  MobileControlManager* mobile = nullptr;
  std::vector<UIButton*> buttons;
  {
    // Objects made inside the scope wake when it closes, so the manager finds the buttons' actions
    // and both panels already set.
    BuildScope scope;
    GameObject::Create("Input")->AddComponent<Vexa_InputManager>();
    mobile = g->AddComponent<MobileControlManager>();
    for (ButtonAction a : {ButtonAction::Accelerate, ButtonAction::SteerLeft, ButtonAction::SteerRight, ButtonAction::Respawn}) {
      auto* b = GameObject::Create("B", &g->transform())->AddComponent<UIButton>();
      b->buttonAction = a;
      buttons.push_back(b);
    }
    mobile->touchPanel = GameObject::Create("Touch", &g->transform());
    mobile->tiltPanel = GameObject::Create("Tilt", &g->transform());
  }
  EXPECT_EQ(Prefs::GetString("MobileControlType"), "Touch");
  auto* player = GameObject::Create("P")->AddComponent<PlayerControl>();
  // Visits types more than once and ends on Touch, so the checks below see bindings that have been
  // through several switches.
  for (const char* type : {"Tilt", "Touch", "Tilt", "Drag", "Touch"}) mobile->ChangeContrils(type);
  EXPECT_EQ(player->mobileSteerType, MobileSteerType::TouchSteer);
  EXPECT_TRUE(mobile->touchPanel->activeSelf());
  EXPECT_FALSE(mobile->tiltPanel->activeSelf());
  Vexa_InputManager* input = Vexa_InputManager::instance.get();
  EXPECT_EQ(input->mobileInput.accelerate.get(), buttons[0]);
  EXPECT_EQ(input->mobileInput.steerLeft.get(), buttons[1]);
  // Accelerate is read as a held value and gets no click action, while Respawn, the last button,
  // acts on a click.
  EXPECT_FALSE(buttons[0]->onClickAction);
  EXPECT_TRUE(buttons[3]->onClickAction);
  // A held control rises over 2/3 s and falls back when let go.
  buttons[0]->buttonPressed = true;
  // Rising by 1.5 per second, 0.35 s gives 0.525, inside the tolerance. The next 0.5 s would bring
  // it to 1.275, so the check after it also shows the cap at 1.
  Step(0.35f);
  EXPECT_NEAR(buttons[0]->inputValue, 0.5f, 0.05f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(buttons[0]->inputValue, 1);
  buttons[0]->buttonPressed = false;
  Step(1);
  EXPECT_FLOAT_EQ(buttons[0]->inputValue, 0);
}

}  // namespace kick::test

#include "racing/Skidmark.h"
#include "platform/render/DynamicMesh.h"

namespace kick::test {

TEST_F(RaceTest, SkidMarksJoinIntoQuadsAndSkipTooShortSteps) {
  auto* marks = GameObject::Create("Skidmarks")->AddComponent<Skidmark>();
  Frames(1);
  Vector3 up = Vector3::Up();
  // A last index of -1 starts a new strip; passing the index returned by an earlier call joins the
  // new section to that one.
  int a = marks->AddSkidMark({0, 0, 0}, up, 0.5f, -1);
  EXPECT_EQ(a, 0);
  // 0.5 * 255 is 127.5, and the fraction is dropped.
  EXPECT_EQ(marks->skidmarks[0].Intensity, 127);
  int b = marks->AddSkidMark({0, 0, 2}, up, 2, a);  // intensity capped at 1
  EXPECT_EQ(b, 1);
  EXPECT_EQ(marks->skidmarks[1].Intensity, 255);
  EXPECT_EQ(marks->AddSkidMark({0, 0, 2.5f}, up, 1, b), b);  // closer than a unit: not laid
  // A negative intensity lays nothing and returns -1, which ends the strip for a caller that
  // passes the result on.
  EXPECT_EQ(marks->AddSkidMark({0, 0, 5}, up, -0.1f, b), -1);
  // Joins to b again, 2 units on. The index is 2 because neither of the two calls before it used
  // up a section.
  int c = marks->AddSkidMark({0, 0, 4}, up, 1, b);
  EXPECT_EQ(c, 2);
  // The strip start took the new section's edges; each joined section makes a quad 0.35 wide.
  EXPECT_NEAR(Vector3::Distance(marks->skidmarks[1].Posl, marks->skidmarks[1].Posr), Skidmark::MARK_WIDTH, 1e-4f);
  EXPECT_NEAR(marks->skidmarks[1].Pos.y, Skidmark::GROUND_OFFSET, 1e-6f);
  // A section owns four vertices and six indices, so section 1 starts at index 6 and its first
  // vertex is 4.
  EXPECT_EQ(marks->marksMesh->triangles()[6], 4);
  EXPECT_EQ(marks->marksMesh->triangles()[7], 6);
  // Vertex 4 belongs to section 1 but carries the intensity of section 0, so the quad blends from
  // one mark to the next.
  EXPECT_NEAR(marks->marksMesh->colors()[4].a, 127 / 255.0f, 1e-6f);
  Frames(1);
  // The buffers are sized for the full number of marks, though just three sections have been laid.
  EXPECT_EQ(marks->marksMesh->vertices().size(), size_t(Skidmark::MAX_MARKS) * 4);
  marks->ClearSkidmarks();
  EXPECT_EQ(marks->markIndex, 0);
}

// A replay clears the marks and the race lays new ones anywhere on the track:
// the cleared mesh must still be drawn there, not culled to an empty box.
TEST_F(RaceTest, SkidMarksLaidAfterAClearStayInsideTheMeshBounds) {
  auto* marks = GameObject::Create("Skidmarks")->AddComponent<Skidmark>();
  Frames(1);
  int a = marks->AddSkidMark({0, 0, 0}, Vector3::Up(), 1, -1);
  marks->AddSkidMark({0, 0, 2}, Vector3::Up(), 1, a);
  Frames(1);
  marks->ClearSkidmarks();
  // Lets the cleared mesh go through a frame of its own before new marks arrive.
  Frames(1);
  // Far from the first strip, so bounds left over from it could not contain the new one.
  int b = marks->AddSkidMark({300, 0, -250}, Vector3::Up(), 1, -1);
  marks->AddSkidMark({300, 0, -247}, Vector3::Up(), 1, b);
  Frames(1);
  EXPECT_TRUE(marks->marksMesh->bounds().Contains({300, 0.02f, -247}));
  EXPECT_EQ(marks->marksMesh->triangles().size(), size_t(Skidmark::MAX_MARKS) * 6);
}

}  // namespace kick::test

namespace kick::test {

// Nose up in the air at full throttle: the bike falls, it does not take off.
TEST_F(RaceTest, AirborneBikeGetsNoBoost) {
  GameObject* g = Instantiate(Templates::Find("PlayerVehicles/Sportbike_1"), {0, 50, 0}, Quaternion::Euler(-80, 0, 0));
  auto* bike = g->GetComponent<Motorbike_Controller>();
  // Keeps the player's control from overwriting the throttle set below.
  g->GetComponent<PlayerControl>()->enabled(false);
  Frames(1);
  bike->controllable = true;
  bike->motorInput = 1;
  Step(1);
  // Free fall at 9.81 would reach nearly -10 in this second. The limit of -5 leaves room for drag
  // but not for a strong push along the raised nose.
  EXPECT_LT(bike->rigid->velocity().y, -5);
}

}  // namespace kick::test
