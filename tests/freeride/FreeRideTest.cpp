// Free ride's companions of the arcade bike and its scene: skid marks, nitro,
// the bike switcher, the rider's poses, the crash ragdoll, and the scene
// helpers the map uses.
#include <cmath>
#include <random>

#include "Fixture.h"
#include "bike/AccidentCutScene.h"
#include "bike/BikeSwitcher.h"
#include "bike/CameraController.h"
#include "bike/BikerAnimationController.h"
#include "bike/CustomNItroScriptArcade.h"
#include "bike/RagdollActivator.h"
#include "bike/ResetBike.h"
#include "bike/RivoBikeController.h"
#include "bike/SkidmarkController.h"
#include "bike/UiButton_Rivo.h"
#include "platform/physics/Collision.h"
#include "platform/render/VirtualCamera.h"
#include "content/BikeContent.h"
#include "content/Content.h"
#include "content/freeride/FreeRide.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Scene.h"
#include "platform/Mathf.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/physics/JointSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "shell/HideMe.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"
#include "shell/SaveData.h"
#include "shell/MoveObject.h"
#include "shell/rotationScript.h"

namespace kick::test {

class FreeRideTest : public EngineTest {
 protected:
  // The content is registered here because LoadFreeRide finds its scene by name. The physics
  // settings are put back first, so each test starts from the same ones.
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetSettings();
    RegisterFreeRideContent();
  }
  // Must run before Bike() or ActiveBikes(), which go through the switcher found here. The half
  // second lets the scene start up before its objects are looked for. Both pointers belong to the
  // scene and are not kept alive by the fixture.
  void LoadFreeRide() {
    SceneManager::LoadScene("Mobile Demo Scene");
    Step(0.5f);
    mode = FreeRoamingMode_Manager::instance;
    switcher = FindObjectOfType<BikeSwitcher>();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(switcher, nullptr);
  }
  // Asks the switcher each time, since the answer changes with a switch and is null when the index
  // is out of range.
  RivoBikeController* Bike() const { return switcher->GetCurrentBike(); }
  int ActiveBikes() const {
    int n = 0;
    for (auto& b : switcher->bikes) n += b->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  FreeRoamingMode_Manager* mode = nullptr;
  BikeSwitcher* switcher = nullptr;
};

TEST_F(FreeRideTest, Skidmarks_ChainsGapsRingAndFaintSlips) {
  auto* marks = GameObject::Create("Marks")->AddComponent<SkidmarkController>();
  Frames(1);
  const Vector3 up = Vector3::Up();
  // AddSkidMark returns the index of the section, and the caller passes it back to continue the
  // chain; -1 starts a new one. A faint or negative slip returns -1, so the next mark does not
  // join across the gap.
  int a = marks->AddSkidMark({0, 0, 0}, up, 1.0f, -1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0.2f}, up, 1.0f, a), a);  // too close: nothing written
  int b = marks->AddSkidMark({0, 0, 0.7f}, up, 1.0f, a);        // continues
  EXPECT_EQ(b, 1);
  EXPECT_EQ(marks->skidmarks[1].LastIndex, 0);
  int c = marks->AddSkidMark({0, 0, 1.7f}, up, 1.0f, b);  // a metre on: a new chain, no bridge
  EXPECT_EQ(c, 2);
  EXPECT_EQ(marks->skidmarks[2].LastIndex, -1);
  EXPECT_EQ(marks->AddSkidMark({0, 0, 3}, up, 0.003f, c), -1);  // alpha truncates to 0
  EXPECT_EQ(marks->AddSkidMark({0, 0, 3}, up, -0.5f, c), -1);
  // The quad of section 1 runs from section 0's edges to its own, half the width each side.
  const auto& v = marks->mesh()->vertices();
  // Each section owns four vertices, so section 1 starts at vertex 4. Its last two are its own
  // edges, one full width apart and lifted 2 cm off the ground.
  EXPECT_NEAR(Vector3::Distance(v[4 + 2], v[4 + 3]), marks->SkidmarkWidth, 1e-4f);
  EXPECT_NEAR(v[4 + 2].y, 0.02f, 1e-5f);
  // The ring: the 2049th section overwrites section 0.
  int last = c;
  // Three sections are already written, so MAX_SKID_MARKS - 3 more fill the ring to its last
  // index. Steps of 0.5 m continue the chain: 0.2 m would write nothing and 1 m would break it.
  // The first, at 2.2, lies 0.5 m past the section at 1.7.
  for (int i = 0; i < SkidmarkController::MAX_SKID_MARKS - 3; ++i) last = marks->AddSkidMark({0, 0, 2.2f + 0.5f * float(i)}, up, 1.0f, last);
  EXPECT_EQ(last, SkidmarkController::MAX_SKID_MARKS - 1);
  EXPECT_EQ(marks->AddSkidMark({0, 0, 2.2f + 0.5f * 2045}, up, 1.0f, last), 0);
  // The link runs backwards over the seam: section 0 now follows the last section, so the mark is
  // not broken where the ring wraps.
  EXPECT_EQ(marks->skidmarks[0].LastIndex, SkidmarkController::MAX_SKID_MARKS - 1);
  EXPECT_EQ(marks->mesh()->vertices().size(), size_t(SkidmarkController::MAX_SKID_MARKS * 4));
  uint64_t version = marks->mesh()->version();
  Frames(1);
  EXPECT_GT(marks->mesh()->version(), version);  // uploaded after the frame's updates
}

TEST_F(FreeRideTest, Scene_HasItsPartsAndABikeRiddenWithSkidMarks) {
  LoadFreeRide();
  EXPECT_EQ(switcher->bikes.size(), 3u);
  EXPECT_EQ(ActiveBikes(), 1);
  EXPECT_GE(GameObject::FindGameObjectsWithTag("Star").size(), 40u);
  EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Water").empty());
  for (auto* panel : {&mode->PausePanel, &mode->FailPanel, &mode->CompletePanel, &mode->LoadingPanel, &mode->ReviviePanel,
                      &mode->VideoNotAvailablePanel, &mode->claimLoadingPanel, &mode->ClaimSuccessPanel, &mode->ClaimBtn})
    ASSERT_TRUE(*panel);
  ASSERT_NE(Bike()->skidmarkController(), nullptr);
  // Full throttle, then the hand brake with a turn: the rear wheel slides and marks the ground.
  Input::SetKey(KeyCode::W, true);
  Step(3);
  Input::SetKey(KeyCode::W, false);
  Input::SetKey(KeyCode::Space, true);
  Input::SetKey(KeyCode::D, true);
  Step(1.5f);
  Input::SetKey(KeyCode::Space, false);
  Input::SetKey(KeyCode::D, false);
  int quads = 0;
  // Only a section with a predecessor spans a quad; one with LastIndex -1 is the start of a chain
  // and draws nothing by itself.
  for (auto& s : Bike()->skidmarkController()->skidmarks) quads += s.LastIndex != -1 ? 1 : 0;
  EXPECT_GT(quads, 5);
}

TEST_F(FreeRideTest, Nitro_RaisesTopSpeedAndThrustWhileHeld_AndRestoresThem) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  ASSERT_NE(nitro, nullptr);
  // A copy, not a reference: the nitro changes the bike's live settings, and these are the values
  // they must return to.
  BikeSettings before = Bike()->bikeSettings;
  nitro->onButtonDown();
  EXPECT_FLOAT_EQ(Bike()->bikeSettings.maxSpeed, before.maxSpeed + 50);
  EXPECT_FLOAT_EQ(Bike()->bikeSettings.acceleration, before.acceleration * 3);
  EXPECT_TRUE(CustomNItroScriptArcade::isNitro);
  Step(1);
  // Holding the nitro uses up its tank, shown by the filler dropping below full within the second.
  EXPECT_LT(nitro->nosFiller->fillAmount(), 1.0f);
  // A pause while the nitro is held stays a pause.
  mode->PauseBtnClick();
  // The steps run on while the game is paused, so a nitro that wrote the time scale in its update
  // would undo the pause here.
  Step(0.5f);
  EXPECT_EQ(Time::timeScale(), 0);
  mode->ResumeGame();
  nitro->onButtonUp();
  EXPECT_NEAR(Bike()->bikeSettings.maxSpeed, before.maxSpeed, 1e-4f);
  EXPECT_NEAR(Bike()->bikeSettings.acceleration, before.acceleration, 1e-4f);
  EXPECT_FALSE(CustomNItroScriptArcade::isNitro);
}

TEST_F(FreeRideTest, BikeSwitcher_KeepsOneBikeActive_PreviousFromTheFirstIsTheLast) {
  LoadFreeRide();
  // The scene starts on bike 0, so one step back wraps to index 2, the last of three, and one step
  // forward returns to 0.
  switcher->SwitchToPreviousBike();
  EXPECT_EQ(switcher->currentBikeIndex, 2);
  EXPECT_EQ(ActiveBikes(), 1);
  EXPECT_TRUE(Bike()->gameObject().activeSelf());
  // Every bike has its own camera controller, which must be switched on along with it.
  EXPECT_TRUE(Bike()->bikeReferences.cameraController->gameObject().activeSelf());
  EXPECT_EQ(Bike()->bikeReferences.cameraController->gameObject().name(), "CameraController_Cruiser");
  switcher->SwitchToNextBike();
  EXPECT_EQ(switcher->currentBikeIndex, 0);
  EXPECT_EQ(ActiveBikes(), 1);
  // Sets the index directly, past the three bikes there are: the getter must answer null instead
  // of reading beyond the list.
  switcher->currentBikeIndex = 7;
  EXPECT_EQ(switcher->GetCurrentBike(), nullptr);
}

TEST_F(FreeRideTest, Switch_DuringTheGearShiftCut_LeavesTheBikeAbleToAccelerate) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  Input::SetKey(KeyCode::W, true);
  for (int i = 0; i < 60 * 12 && bike->canAccelerate; ++i) Frames(1);
  ASSERT_FALSE(bike->canAccelerate) << "no gear shift in 12 s of throttle";
  switcher->SwitchToNextBike();
  switcher->SwitchToPreviousBike();
  ASSERT_EQ(Bike(), bike);
  EXPECT_TRUE(bike->canAccelerate);
  Step(4);
  EXPECT_GT(bike->localBikeVelocity().z, 15);
}

TEST_F(FreeRideTest, Nitro_EndsOnTheBikeItStartedOn_EveryBikeKeepsItsValues) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  std::vector<BikeSettings> before;
  for (auto& b : switcher->bikes) before.push_back(b->bikeSettings);
  nitro->onButtonDown();
  Step(0.5f);
  switcher->SwitchToNextBike();  // still held
  Step(0.5f);
  nitro->onButtonUp();
  switcher->SwitchToNextBike();
  nitro->onButtonDown();
  switcher->SwitchToPreviousBike();
  nitro->onButtonUp();
  for (size_t i = 0; i < switcher->bikes.size(); ++i) {
    EXPECT_FLOAT_EQ(switcher->bikes[i]->bikeSettings.maxSpeed, before[i].maxSpeed) << i;
    EXPECT_FLOAT_EQ(switcher->bikes[i]->bikeSettings.acceleration, before[i].acceleration) << i;
  }
  EXPECT_FALSE(nitro->isUsingNitro);
}

TEST_F(FreeRideTest, Nitro_StopsWhenTheGaugeIsEmpty_RefillsOnlyWhileOff) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  Image* gauge = nitro->nosFiller.get();
  const float top = Bike()->bikeSettings.maxSpeed;
  EXPECT_TRUE(nitro->nitroBtnFull->activeSelf());
  nitro->onButtonDown();
  EXPECT_FALSE(nitro->nitroBtnFull->activeSelf());
  Step(10);
  const float drained = gauge->fillAmount();
  EXPECT_NEAR(drained, 0.6f, 0.02f);
  Step(16);  // 25 s of gauge at 0.04 a second, still held
  EXPECT_FALSE(nitro->isUsingNitro);
  EXPECT_FLOAT_EQ(Bike()->bikeSettings.maxSpeed, top);
  EXPECT_LT(gauge->fillAmount(), 0.1f);
  EXPECT_TRUE(nitro->nitroBtnEmpty->activeSelf());
  nitro->onButtonUp();
  nitro->onButtonDown();  // dry: no boost until it is full again
  EXPECT_FALSE(nitro->isUsingNitro);
  nitro->onButtonUp();
  Step(26);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
  EXPECT_FALSE(nitro->nitroBtnEmpty->activeSelf());
  EXPECT_TRUE(nitro->nitroBtnFull->activeSelf());
  nitro->onButtonDown();
  EXPECT_TRUE(nitro->isUsingNitro);
}

TEST_F(FreeRideTest, Nitro_LettingGoKeepsTheThrottleAFingerHolds) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  UiButton_Rivo* gas = nitro->gas.get();
  nitro->onButtonDown();
  EXPECT_TRUE(gas->isPressed);
  gas->OnPointerDown(PointerEventData{});
  nitro->onButtonUp();
  EXPECT_TRUE(gas->isPressed);
  gas->OnPointerUp(PointerEventData{});
  EXPECT_FALSE(gas->isPressed);
}

TEST_F(FreeRideTest, CameraButton_HeldDownStepsOneView) {
  LoadFreeRide();
  auto* rig = Bike()->bikeReferences.cameraController.get();
  const int first = rig->currentCameraIndex;
  rig->switchCameraButton->isPressed = true;
  Step(0.1f);
  rig->switchCameraButton->isPressed = false;
  Frames(1);
  EXPECT_EQ(rig->currentCameraIndex, (first + 1) % int(rig->cameras.size()));
}

TEST_F(FreeRideTest, Claim_OfferedOnlyWithStars_PaysTheStarsShown) {
  LoadFreeRide();
  PlayerPrefHandler::SetTotalCoins(100);
  EXPECT_FALSE(mode->ClaimBtn->activeSelf());
  mode->WatchVideotoClaimCoins();  // nothing to claim: no video, no panel
  Step(0.2f);
  EXPECT_FALSE(mode->IsGamePaused());
  for (int i = 0; i < 3; ++i) mode->CoinCollected();
  EXPECT_TRUE(mode->ClaimBtn->activeSelf());
  mode->Reward();
  Step(0.5f);
  EXPECT_FALSE(mode->ClaimBtn->activeSelf());  // no second claim of the same stars
  mode->CoinCollected();                       // a star taken during the conversion waits for the next claim
  mode->Reward();                              // a stray second reward pays nothing twice
  Step(5);
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 103);
  EXPECT_EQ(mode->StarCounter, 1);
  EXPECT_EQ(mode->CoinsCollectorText->text(), "1");
  EXPECT_FALSE(mode->ClaimBtn->activeSelf());
  Step(2);
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 103);
}

TEST_F(FreeRideTest, Crash_TheRiderFliesOnWithTheSpeedBeforeTheImpact) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* crash = bike->bikeReferences.ragdollActivator.get();
  bike->enabled(false);  // hold the speed the test sets
  bike->bikeReferences.BikeRb->velocity({0, 0, 30});
  Frames(3);
  bike->bikeReferences.BikeRb->velocity({0, 0, 0});  // what the wall left of it
  crash->ForceActivateRagdoll();
  float fastest = 0;
  for (Rigidbody* rb : crash->characterRagdollInstance()->GetComponentsInChildren<Rigidbody>())
    fastest = std::max(fastest, rb->velocity().z);
  EXPECT_GT(fastest, 20);
}

TEST_F(FreeRideTest, Wheels_TurnWithTheRoad) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  Input::SetKey(KeyCode::W, true);
  Step(2);
  Transform& wheel = *bike->bikeReferences.FrontWheel;
  Quaternion before = wheel.localRotation();
  Frames(1);
  const float speed = bike->localBikeVelocity().z;
  ASSERT_GT(speed, 5);
  const float expected = speed / bike->bikeGeometry.FrontWheelRadius / 60.0f * Mathf::Rad2Deg;
  ASSERT_LT(expected, 170);  // one frame's turn reads as an angle
  EXPECT_NEAR(Quaternion::Angle(before, wheel.localRotation()), expected, expected * 0.1f);
}

TEST_F(FreeRideTest, Nitro_IsHeard_TheResetButtonBringsARiddenBikeBack) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  ASSERT_TRUE(nitro->NitroAudioSource);
  nitro->onButtonDown();
  Frames(1);
  auto* roar = nitro->NitroAudioSource->GetComponent<AudioSource>();
  ASSERT_NE(roar, nullptr);
  EXPECT_TRUE(roar->isPlaying());
  nitro->onButtonUp();
  EXPECT_FALSE(nitro->NitroAudioSource->activeSelf());

  RivoBikeController* bike = Bike();
  Input::SetKey(KeyCode::W, true);
  Step(2);
  Input::SetKey(KeyCode::W, false);
  ASSERT_GT(bike->transform().localPosition().Magnitude(), 5);
  GameObject* button = GameObject::Find("ResetBikeButton");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(EventSystem::Tap(*button), "");
  EXPECT_LT(bike->transform().localPosition().Magnitude(), 1e-3f);
  // A thrown rider waits for the revive offer: the button does not skip it.
  bike->bikeReferences.ragdollActivator->ForceActivateRagdoll();
  Frames(1);
  EXPECT_EQ(EventSystem::Tap(*button), "");
  EXPECT_TRUE(bike->bikeReferences.ragdollActivator->isRagdollActivated);
}

TEST_F(FreeRideTest, Stars_BurstUpward_AndTurnAboutTheVertical) {
  LoadFreeRide();
  GameObject* burst = Instantiate(Templates::Find(freeride::kStarPickup), Vector3{0, 1, 0}, Quaternion::Identity());
  Frames(6);
  // A wide cone (80 degrees either side of up): every spark is still rising.
  int n = 0, rising = 0;
  for (ParticleSystem* ps : burst->GetComponentsInChildren<ParticleSystem>())
    for (const Particle& p : ps->particles()) {
      ++n;
      rising += p.velocity.y > 0 ? 1 : 0;
    }
  ASSERT_GT(n, 0);
  EXPECT_EQ(rising, n);

  GameObject* star = GameObject::Find("Star11");  // the first on the centre road, ahead of the camera
  ASSERT_NE(star, nullptr);
  Quaternion start = star->transform().rotation();
  Step(1);
  ASSERT_GT(Quaternion::Angle(start, star->transform().rotation()), 20) << "the star should be turning in view";
  EXPECT_NEAR(star->transform().forward().y, 0, 0.01f);  // its face stays upright
}

// A seeded free ride: switches, nitro, crashes, revives and claims in any
// order; afterwards every bike rides on its own values and every claim paid
// the stars its counter showed.
TEST_F(FreeRideTest, Campaign_EveryBikeStillRides_EveryClaimPaysWhatItShowed) {
  LoadFreeRide();
  auto* nitro = FindObjectOfType<CustomNItroScriptArcade>();
  PlayerPrefHandler::SetTotalCoins(0);
  std::vector<BikeSettings> before;
  for (auto& b : switcher->bikes) before.push_back(b->bikeSettings);
  std::mt19937 rng(36);
  int shown = 0;
  Input::SetKey(KeyCode::W, true);
  for (int turn = 0; turn < 60; ++turn) {
    switch (rng() % 7) {
      case 0: switcher->SwitchToNextBike(); break;
      case 1: switcher->SwitchToPreviousBike(); break;
      case 2: nitro->onButtonDown(); break;
      case 3: nitro->onButtonUp(); break;
      case 4:
        if (auto* r = Bike()->bikeReferences.ragdollActivator.get()) r->ForceActivateRagdoll();
        break;
      case 5: mode->_resetBikeScript->ResetCurrentBike(); break;
      case 6:
        for (unsigned n = rng() % 4; n > 0; --n) mode->CoinCollected();
        if (mode->ClaimBtn->activeSelf()) {
          shown += std::stoi(mode->CoinsCollectorText->text());
          mode->Reward();
        }
        break;
    }
    Step(0.1f + float(rng() % 20) * 0.05f);
  }
  nitro->onButtonUp();
  Input::SetKey(KeyCode::W, false);
  Step(6.5f);  // any conversion under way finishes
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), shown);
  for (size_t i = 0; i < switcher->bikes.size(); ++i) {
    while (switcher->currentBikeIndex != int(i)) switcher->SwitchToNextBike();
    mode->_resetBikeScript->ResetCurrentBike();
    Step(0.5f);
    RivoBikeController* bike = Bike();
    EXPECT_FLOAT_EQ(bike->bikeSettings.maxSpeed, before[i].maxSpeed) << i;
    EXPECT_FLOAT_EQ(bike->bikeSettings.acceleration, before[i].acceleration) << i;
    Input::SetKey(KeyCode::W, true);
    Step(3);
    Input::SetKey(KeyCode::W, false);
    EXPECT_GT(bike->localBikeVelocity().z, 10) << i;
  }
}

TEST_F(FreeRideTest, Rider_TakesThePoseOfTheRide) {
  LoadFreeRide();
  auto* rider = Bike()->gameObject().GetComponent<BikerAnimationController>();
  ASSERT_NE(rider, nullptr);
  // Rolling back at 0.6 m/s: the reverse poses; in a burnout, the idle ones.
  struct Case {
    bool burnout;
    bool reversing;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    Bike()->isDoingBurnout(c.burnout);
    // No frame runs between setting the speed and asking, so the rider's own update cannot replace
    // the value. The speed is the same in both cases; only the burnout decides.
    rider->currentSpeed = -0.6f;
    EXPECT_EQ(rider->IsReversing(), c.reversing);
  }
  Bike()->isDoingBurnout(false);
  // At full lean the knee hints sit maxKneeOffset either side of their start.
  Bike()->bikeReferences.LeanTransform->localRotation(Quaternion::Identity());
  Bike()->currentLeanAngle(Bike()->bikeSettings.maxLeanAngle);
  Vector3 left0 = rider->leftLegHint_InitalPos, right0 = rider->rightLegHint_InitalPos;
  // The bike's own frame update would write its lean back: hold it still.
  Bike()->enabled(false);
  // The hints are given a second to move out. The left one must go towards negative x and the
  // right towards positive, each by more than 0.1.
  Step(1);
  EXPECT_LT(rider->leftLegHint_rig->localPosition().x, left0.x - 0.1f);
  EXPECT_GT(rider->rightLegHint_rig->localPosition().x, right0.x + 0.1f);
}

TEST_F(FreeRideTest, Crash_ThrowsARagdollThatSettles_AndTheBikeComesBackWhereItFell) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* crash = bike->bikeReferences.ragdollActivator.get();
  ASSERT_NE(crash, nullptr);
  crash->ReEnableBike();  // nothing out: changes nothing
  EXPECT_TRUE(bike->gameObject().activeSelf());
  bike->bikeReferences.BikeRb->velocity({0, 0, 12});
  Frames(1);
  crash->ForceActivateRagdoll();
  EXPECT_TRUE(crash->isRagdollActivated);
  EXPECT_FALSE(bike->gameObject().activeSelf());
  ASSERT_NE(crash->characterRagdollInstance(), nullptr);
  EXPECT_EQ(JointSystem::Ensure()->constraintCount(), 0);  // built at the next step
  Frames(2);
  // A ragdoll of 15 bodies is held together by 14 joints, one for each body except the root.
  EXPECT_EQ(JointSystem::Ensure()->constraintCount(), 14);
  auto bodies = crash->characterRagdollInstance()->GetComponentsInChildren<Rigidbody>();
  ASSERT_EQ(bodies.size(), 15u);
  // It tumbles on, then comes to rest on the ground without blowing apart or twitching.
  Step(8);
  Vector3 hips = crash->hipTransform->position();
  // Three separate ways to fail: still moving, sunk more than 5 cm below the ground, or torn more
  // than 1.5 m from the hips.
  for (Rigidbody* rb : bodies) {
    EXPECT_LT(rb->velocity().Magnitude(), 0.1f) << rb->gameObject().name();
    EXPECT_GT(rb->transform().position().y, -0.05f) << rb->gameObject().name();
    EXPECT_LT(Vector3::Distance(rb->transform().position(), hips), 1.5f) << rb->gameObject().name();
  }
  EXPECT_GT(hips.z, -500 + 3);  // carried forward by the bike's speed
  EXPECT_EQ(FindObjectOfType<Camera>()->transform().position().y > 0, true);
  // Taken while the bike is still switched off, because re-enabling must leave it where it fell.
  // It also comes back at rest and does not resume its 12 m/s.
  Vector3 fell = bike->transform().position();
  crash->ReEnableBike();
  EXPECT_TRUE(bike->gameObject().activeSelf());
  EXPECT_FALSE(crash->isRagdollActivated);
  EXPECT_NEAR(Vector3::Distance(bike->transform().position(), fell), 0, 1e-4f);
  EXPECT_EQ(bike->bikeReferences.BikeRb->velocity().Magnitude(), 0);
  // The ragdoll is not gone at once: the instance and its joints are checked only after two more
  // frames.
  Frames(2);
  EXPECT_EQ(crash->characterRagdollInstance(), nullptr);
  EXPECT_EQ(JointSystem::Ensure()->constraintCount(), 0);
}

TEST_F(FreeRideTest, Knocks_OnlyAHitAboveTheCentreHarderThanTheThresholdThrowsTheRider) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* crash = bike->bikeReferences.ragdollActivator.get();
  const float mass = bike->bikeReferences.BikeRb->mass();
  Transform* lean = bike->bikeReferences.LeanTransform.get();
  struct Case {
    const char* what;
    float height;    // contact height above the lean pivot (the bike's collider centre is 1.28 up)
    Vector3 normal;  // from what was hit into the bike
    float perKilo;   // impulse / mass
    bool throws;
  };
  const Case cases[] = {
      {"side hit at the threshold", 1.5f, {-1, 0, 0}, 10.0f, false},
      {"side hit just above", 1.5f, {-1, 0, 0}, 10.05f, true},
      {"landing on the wheels, however hard", 0.2f, {0, 1, 0}, 80.0f, false},
      {"landing on a steep ramp", 0.2f, Vector3{-0.6f, 0.8f, 0}.Normalized(), 80.0f, false},
      {"low crate met face on, hard", 0.9f, {-1, 0, 0}, 30.0f, true},
      {"low crate met face on, gently", 0.9f, {-1, 0, 0}, 5.0f, false},
      {"the back of a ramp, hard", 0.5f, Vector3{-0.9f, 0.3f, 0}.Normalized(), 30.0f, true},
  };
  for (const Case& c : cases) {
    Collision hit;
    hit.impulse = -c.normal * (c.perKilo * mass);
    ContactPoint p;
    p.point = lean->TransformPoint({0.35f, c.height, 0});
    p.normal = c.normal;
    hit.contacts.push_back(p);
    static_cast<Behaviour&>(*crash).OnCollisionEnter(hit);
    EXPECT_EQ(crash->isRagdollActivated, c.throws) << c.what;
    crash->ReEnableBike();
    Frames(1);
  }
}

// Obstacles lower than the middle of the bike's body: a crate, a barrier or
// the sheer back of a ramp met face on at speed throws the rider as a wall
// does; a barrier met at a glance turns the bike aside and it rides on.
TEST_F(FreeRideTest, LowObstacles_HeadOnThrowsTheRider_AGlanceDeflectsTheBike) {
  LoadFreeRide();
  enum Kind { Barrier, RampBack };
  struct Case {
    const char* what;
    Kind kind;
    float height;  // of the obstacle
    float yaw;     // of the bike; the obstacle's face looks down -z
    bool throws;
  };
  const Case cases[] = {
      {"crate-high barrier head on", Barrier, 1.2f, 0, true},
      {"barrier as high as the shuttling one, head on", Barrier, 2, 0, true},
      {"back of a medium ramp", RampBack, 2.2f, 0, true},
      {"crate-high barrier at a glance", Barrier, 1.2f, 82, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    RivoBikeController* bike = Bike();
    auto* crash = bike->bikeReferences.ragdollActivator.get();
    const Vector3 spot{500.0f, 0, -700.0f + 120.0f * float(n++)};  // the obstacle's face
    GameObject* obstacle = c.kind == Barrier ? testground::Wall(spot + Vector3{0, c.height * 0.5f, 0.5f}, {60, c.height, 1})
                                             : testground::Ramp(spot + Vector3{0, 0, 10}, 180, 10, c.height, 6);
    const float rad = c.yaw * Mathf::Deg2Rad;
    const Vector3 heading{std::sin(rad), 0, std::cos(rad)};
    // Head on 12 m short of the face; at a glance 2.5 m short of it near its
    // west end, with 50 m to slide along it; 40 m/s on the throttle.
    const Vector3 start = spot + (c.yaw > 45 ? Vector3{-25, 0, -2.5f} : Vector3{0, 0, -12});
    bike->transform().position(start + Vector3{0, 0.4f, 0});
    bike->bikeReferences.Rotator->rotation(Quaternion::Euler(0, c.yaw, 0));
    bike->bikeReferences.BikeRb->velocity(heading * 40);
    Frames(1);
    bike->bikeReferences.BikeRb->velocity(heading * 40);
    Input::SetKey(KeyCode::W, true);
    Step(1.2f);
    Input::SetKey(KeyCode::W, false);
    EXPECT_EQ(crash->isRagdollActivated, c.throws) << c.what;
    if (!c.throws) {
      // Still riding fast, along the barrier rather than into it.
      EXPECT_GT(bike->bikeReferences.BikeRb->velocity().Magnitude(), 25) << c.what;
      EXPECT_LT(bike->transform().position().z, spot.z) << c.what;
      EXPECT_GT(bike->transform().position().x, start.x + 30) << c.what;
    }
    crash->ReEnableBike();
    mode->ReviviePanel->SetActive(false);  // the offer after a crash holds the bike still
    DestroyImmediate(obstacle);
    Frames(2);
  }
}

// Physics moves the bike 50 times a second; a frame that falls between two
// steps shows it between its last two poses, so at speed every frame moves
// the bike on by about as much as the last (no frame repeats a pose, none
// jumps two steps at once), at 60 and at 144 frames a second.
TEST_F(FreeRideTest, Bike_DrawnBetweenItsPhysicsSteps_EveryFrameMovesItOnEvenly) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  Input::SetKey(KeyCode::W, true);
  Step(3);
  for (float fps : {60.0f, 144.0f}) {
    Transform& drawn = *bike->bikeReferences.BikeModel;
    Vector3 last = drawn.position();
    std::vector<float> moves;
    for (int i = 0; i < 40; ++i) {
      Frames(1, fps);
      moves.push_back(Vector3::Distance(drawn.position(), last));
      last = drawn.position();
    }
    const float speed = bike->localBikeVelocity().z;
    ASSERT_GT(speed, 20) << fps;
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(moves[i], speed / fps, 0.3f * speed / fps) << fps << " frame " << i;
  }
}

// The edge of every riding scene is walled: a bike sent at it flat out, in
// any direction, stays on the ground inside it. And should a bike still get
// below the world, it comes back to its start point instead of falling for ever.
TEST_F(FreeRideTest, SceneEdges_HoldTheBikeIn_ABikeBelowTheWorldComesBack) {
  struct Case {
    const char* scene;
    float halfSize;  // of its ground
  };
  const Case cases[] = {{"Mobile Demo Scene", 900}, {"TestGround", testground::kGroundHalfSize}};
  for (const Case& c : cases) {
    SceneManager::LoadScene(c.scene);
    Step(0.5f);
    RivoBikeController* bike = FindObjectOfType<RivoBikeController>();
    ASSERT_NE(bike, nullptr) << c.scene;
    Rigidbody& rb = *bike->bikeReferences.BikeRb;
    const Vector3 start = bike->transform().position();
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      const float rad = yaw * Mathf::Deg2Rad;
      const Vector3 out{std::sin(rad), 0, std::cos(rad)};
      if (auto* crash = bike->bikeReferences.ragdollActivator.get()) crash->ReEnableBike();
      // 40 m short of the ground's edge (the side roads kept clear), 45 m/s outward.
      Vector3 from = out * (c.halfSize - 40) + Vector3{out.z, 0, out.x} * 30 + Vector3{0, 0.4f, 0};
      bike->transform().position(from);
      bike->bikeReferences.Rotator->rotation(Quaternion::Euler(0, yaw, 0));
      rb.velocity(out * 45);
      Frames(1);
      rb.velocity(out * 45);
      Input::SetKey(KeyCode::W, true);
      Step(2.5f);
      Input::SetKey(KeyCode::W, false);
      // The bike, or the rider it threw, is still over the ground.
      Vector3 at = bike->transform().position();
      if (auto* crash = bike->bikeReferences.ragdollActivator.get(); crash && crash->isRagdollActivated)
        at = crash->hipTransform->position();
      EXPECT_LT(Vector3::Dot(at, out), c.halfSize) << c.scene << " heading " << yaw;
      EXPECT_GT(at.y, -1) << c.scene << " heading " << yaw;
    }
    if (auto* crash = bike->bikeReferences.ragdollActivator.get()) crash->ReEnableBike();
    // Through the floor: far below the world, it comes back to its start.
    bike->transform().position({0, -300, 0});
    rb.velocity({0, -60, 0});
    Step(0.5f);
    EXPECT_LT(Vector3::Distance(bike->transform().position(), start), 2) << c.scene;
    EXPECT_LT(rb.velocity().Magnitude(), 3) << c.scene;
  }
}

// A revive is offered for a thrown rider only: switching to another bike,
// before the offer comes up or while it is up, withdraws it, and the ride on
// the new bike goes on (refusing the offer would have ended it).
TEST_F(FreeRideTest, Revive_WithdrawnWhenAnotherBikeIsBroughtOut) {
  for (float switchAfter : {1.0f, 3.5f}) {
    LoadFreeRide();
    Bike()->bikeReferences.ragdollActivator->ForceActivateRagdoll();
    Step(switchAfter);
    EXPECT_EQ(mode->ReviviePanel->activeSelf(), switchAfter > 3) << switchAfter;
    switcher->SwitchToNextBike();
    Step(3);
    EXPECT_FALSE(mode->ReviviePanel->activeSelf()) << switchAfter;
    EXPECT_FALSE(mode->FailPanel->activeSelf()) << switchAfter;
    Input::SetKey(KeyCode::W, true);
    Step(1);
    Input::SetKey(KeyCode::W, false);
    EXPECT_GT(Bike()->localBikeVelocity().z, 5) << switchAfter;
  }
}

// Under the revive offer and the fail panel the bike does not ride on: held
// on the throttle it comes to a stop; a revive lets it go again.
TEST_F(FreeRideTest, Panels_HoldTheBikeStill_ARevivedBikeRidesAgain) {
  struct Case {
    const char* what;
    bool refused;  // the offer refused: the fail panel
  };
  const Case cases[] = {{"revive offer", false}, {"fail panel", true}};
  for (const Case& c : cases) {
    LoadFreeRide();
    RivoBikeController* bike = Bike();
    Input::SetKey(KeyCode::W, true);
    Step(2);
    ASSERT_GT(bike->localBikeVelocity().z, 15) << c.what;
    if (c.refused) mode->no_ResetBtn();
    else mode->WaterEntered();
    Step(2);
    EXPECT_LT(bike->bikeReferences.BikeRb->velocity().Magnitude(), 1) << c.what;
    const float z = bike->transform().position().z;
    Step(1);
    EXPECT_NEAR(bike->transform().position().z, z, 0.5f) << c.what;
    // Revived: back at the start and riding again.
    mode->ReviviePanel->SetActive(false);
    mode->FailPanel->SetActive(false);
    mode->ReviveReward();
    Step(2);
    EXPECT_GT(bike->localBikeVelocity().z, 15) << c.what;
    Input::SetKey(KeyCode::W, false);
  }
}

// The lake is water, not a painted road: a bike ridden into it at speed
// throws up a splash and comes to a stop in it, short of the far shore.
TEST_F(FreeRideTest, Lake_TheBikeSplashesInAndStopsInTheWater) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  bike->transform().position({0, 0.4f, -260});
  bike->bikeReferences.BikeRb->velocity({0, 0, 40});
  Input::SetKey(KeyCode::W, true);
  Step(0.9f);
  EXPECT_TRUE(mode->ReviviePanel->activeSelf());
  bool splash = false;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    splash = splash || ps->gameObject().name() == "WaterSplashSpray";
  EXPECT_TRUE(splash);
  Step(3);
  Input::SetKey(KeyCode::W, false);
  const float z = bike->transform().position().z;
  EXPECT_GT(z, -230);  // in the lake
  EXPECT_LT(z, -190);  // well short of its far shore at -170
  EXPECT_LT(bike->bikeReferences.BikeRb->velocity().Magnitude(), 1);
}

// Restart rides the bike that was being ridden; leaving for the menu and
// coming back starts on the first again.
TEST_F(FreeRideTest, Restart_KeepsTheChosenBike) {
  LoadFreeRide();
  switcher->SwitchToNextBike();
  switcher->SwitchToNextBike();
  GameObject::Create("LeftBehind");  // gone once the scene has reloaded
  mode->Restart();
  for (int i = 0; i < 60 && GameObject::Find("LeftBehind"); ++i) Step(0.5f);
  ASSERT_EQ(GameObject::Find("LeftBehind"), nullptr);
  Step(0.5f);
  switcher = FindObjectOfType<BikeSwitcher>();
  ASSERT_NE(switcher, nullptr);
  EXPECT_EQ(switcher->currentBikeIndex, 2);
  EXPECT_TRUE(switcher->bikes[2]->gameObject().activeSelf());
  EXPECT_EQ(ActiveBikes(), 1);
  SceneManager::LoadScene("Mobile Demo Scene");  // a new ride, as from the menu
  Step(0.5f);
  EXPECT_EQ(FindObjectOfType<BikeSwitcher>()->currentBikeIndex, 0);
}

// Skid marks join up at every speed the bike reaches: a hand-brake slide
// leaves an unbroken mark at 30 m/s and at 75 (each frame then covers more
// than the marks' longest section).
TEST_F(FreeRideTest, Skidmarks_UnbrokenAtAnySpeed) {
  for (float speed : {30.0f, 60.0f, 75.0f}) {
    LoadFreeRide();
    RivoBikeController* bike = Bike();
    bike->bikeSettings.maxSpeed = 130;  // as with the nitro on
    bike->bikeReferences.BikeRb->velocity({0, 0, speed});
    Frames(2);
    bike->bikeReferences.BikeRb->velocity({0, 0, speed});
    const int before = bike->skidmarkController()->markIndex;
    Input::SetKey(KeyCode::Space, true);
    Step(0.5f);
    Input::SetKey(KeyCode::Space, false);
    int joined = 0;
    const auto& marks = bike->skidmarkController()->skidmarks;
    for (int i = before; i < bike->skidmarkController()->markIndex; ++i) joined += marks[size_t(i)].LastIndex != -1 ? 1 : 0;
    // Half a second of sliding at about `speed`: a section every 0.7 m or so.
    EXPECT_GT(float(joined), 0.5f * (speed - 5) / 0.8f * 0.8f) << speed;
  }
}

// Every view keeps its place behind the bike at speed: damping smooths the
// swing of a turn or a bump, it does not leave the view trailing the bike by
// the damping time times its speed.
TEST_F(FreeRideTest, CameraViews_KeepTheirPlaceBehindAFastBike) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* rig = bike->bikeReferences.cameraController.get();
  bike->bikeSettings.maxSpeed = 130;  // as with the nitro on
  bike->transform().position({-100, 0.4f, -500});  // open ground ahead
  Input::SetKey(KeyCode::W, true);
  for (const char* view : {"ChaseCam", "HighCam"}) {
    while (rig->cameras[size_t(rig->currentCameraIndex)]->gameObject().name() != view) rig->SwitchCamera();
    VirtualCamera& cam = *rig->cameras[size_t(rig->currentCameraIndex)];
    Vector3 v = bike->bikeReferences.Rotator->forward() * 60;
    bike->bikeReferences.BikeRb->velocity(v);
    Step(1.5f);
    ASSERT_GT(bike->localBikeVelocity().z, 55) << view;
    Transform& rot = *bike->bikeReferences.Rotator;
    Vector3 f = Vector3::ProjectOnPlane(rot.forward(), Vector3::Up()).Normalized();
    Vector3 wanted = rot.position() + Quaternion::LookRotation(f, Vector3::Up()) * cam.followOffset;
    EXPECT_LT(Vector3::Distance(cam.State().position, wanted), 1.5f) << view;
    bike->transform().position({-100, 0.4f, -500});
    Frames(2);
  }
  Input::SetKey(KeyCode::W, false);
}

// A wall close behind the bike: the chase view comes in front of it, with a
// clear line to the bike, instead of showing the back of the bricks.
TEST_F(FreeRideTest, ChaseView_StaysOutOfAWallBehindTheBike) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* rig = bike->bikeReferences.cameraController.get();
  ASSERT_EQ(rig->cameras[size_t(rig->currentCameraIndex)]->gameObject().name(), "ChaseCam");
  VirtualCamera& cam = *rig->cameras[size_t(rig->currentCameraIndex)];
  const Vector3 at = bike->transform().position();
  testground::Wall(at + Vector3{0, 3, -2.5f}, {20, 6, 1});  // its face 2 m behind the bike
  Step(1);
  const Vector3 eye = cam.State().position;
  EXPECT_GT(eye.z, at.z - 2.0f);
  EXPECT_LT(eye.z, at.z);  // still behind the bike
  const Vector3 look = bike->bikeReferences.Rotator->position() + cam.lookAtOffset;
  EXPECT_FALSE(Physics::Linecast(eye, look, LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Ignore));
}

TEST_F(FreeRideTest, CameraRig_ShakesOnlyAboveTheThreshold_FullGainsAtTopSpeed_WidensWithSpeed) {
  LoadFreeRide();
  RivoBikeController* bike = Bike();
  auto* rig = bike->bikeReferences.cameraController.get();
  bike->enabled(false);  // hold the speed the test sets
  struct Case {
    float speed;
    bool shaking;
    float amplitude;
  };
  // The limit itself does not shake the camera; only a speed above it does. At the bike's top
  // speed both gains must have reached their full values.
  for (Case c : {Case{rig->speedThresholdForShake, false, 0}, Case{bike->bikeSettings.maxSpeed, true, rig->shakeAmplitude}}) {
    bike->localBikeVelocity({0, 0, c.speed});
    Frames(1);
    EXPECT_EQ(rig->isShaking, c.shaking) << c.speed;
    auto* noise = rig->cameraNoise[size_t(rig->currentCameraIndex)].get();
    EXPECT_NEAR(noise->m_AmplitudeGain, c.amplitude, 1e-4f);
    if (c.shaking) {
      EXPECT_NEAR(noise->m_FrequencyGain, rig->shakeFrequency, 1e-4f);
    }
  }
  // The bike still has the top speed of the last case and, being disabled, keeps it. The field of
  // view eases towards its widest, so it needs the three seconds.
  Step(3);
  EXPECT_NEAR(rig->smoothFOV, rig->maxFOV, 0.1f);
  // Giving the rig a new target stops the shaking at once, although the speed has not changed.
  rig->SetCameratarget(&bike->transform(), &bike->transform());
  EXPECT_FALSE(rig->isShaking);
  rig->SwitchCamera();
  EXPECT_EQ(rig->currentCameraIndex, 1);
  EXPECT_TRUE(rig->cameras[1]->gameObject().activeSelf());
  EXPECT_FALSE(rig->cameras[0]->gameObject().activeSelf());
}

TEST_F(FreeRideTest, CrashCutScene_ShowsTheChosenBikeRiderAndEnvironment) {
  PlayerPrefHandler::SetSelectedBus(1);
  // SaveData::Instance is shared by the whole program, so it is swapped for a fresh one and put
  // back at the end. The checks between are EXPECTs, which do not leave the test early.
  auto saved = SaveData::Instance;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->selectedEnviroment = 2;
  auto* root = GameObject::Create("CutScene");
  // The root stays inactive until the lists are filled. Otherwise the cut scene could start with
  // nothing to choose from.
  root->SetActive(false);
  auto* cut = root->AddComponent<AccidentCutScene>();
  auto list = [&](const char* prefix, int n) {
    std::vector<Handle<GameObject>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(GameObject::Create(prefix + std::to_string(i)));
    return out;
  };
  cut->Bikes = list("Bike", 3);
  cut->PlayerCharacters = list("Rider", 3);
  cut->Mode = list("Env", 3);
  // Environments start hidden, while bikes and riders start shown. The cut scene therefore has to
  // hide the bikes and riders not chosen and switch on the chosen environment. Indexes 1 and 2
  // differ, so mixing up the two choices would fail.
  for (auto& m : cut->Mode) m->SetActive(false);
  root->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cut->Bikes[size_t(i)]->activeSelf(), i == 1);
    EXPECT_EQ(cut->PlayerCharacters[size_t(i)]->activeSelf(), i == 1);
    EXPECT_EQ(cut->Mode[size_t(i)]->activeSelf(), i == 2);
  }
  SaveData::Instance = saved;
}

TEST_F(FreeRideTest, SceneHelpers_RotateOnlyWhenSeen_ShuttleWithStays_HideInRealTime) {
  // Never seen by a camera: never turns.
  auto* star = GameObject::Create("Star");
  // Behind the camera, which stands at the origin looking along +z. Moving the star to z = 10
  // brings it into view.
  star->transform().position({0, 0, -50});
  star->AddComponent<MeshRenderer>(PrimitiveType::Box);
  auto* spin = star->AddComponent<rotationScript>();
  auto* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>();
  Step(1);
  EXPECT_FALSE(spin->isVisible);
  EXPECT_NEAR(Quaternion::Angle(star->transform().rotation(), Quaternion::Identity()), 0, 1e-4f);
  star->transform().position({0, 0, 10});
  Step(1);
  EXPECT_TRUE(spin->isVisible);
  EXPECT_GT(Quaternion::Angle(star->transform().rotation(), Quaternion::Identity()), 10);

  // A shuttle whose target is its start rests, turns round, rests again, never moving.
  auto* post = GameObject::Create("Post");
  post->transform().localPosition({1, 2, 3});
  auto* move = post->AddComponent<MoveObject>();
  move->targetPosition = {1, 2, 3};
  Step(0.1f);
  EXPECT_TRUE(move->isStaying);
  Step(2.1f);
  EXPECT_FALSE(move->movingToTarget);
  // The way to go has no length, so a direction worked out by dividing by it would be no number.
  // Such a position would fail this check too.
  EXPECT_NEAR(Vector3::Distance(post->transform().localPosition(), {1, 2, 3}), 0, 1e-5f);

  // A real-time notice hides during a pause; a game-time one waits for the game.
  auto* real = GameObject::Create("Real");
  auto* game = GameObject::Create("Game");
  {
    // The fields are filled in before the scope closes and before any frame runs, so the waits are
    // measured with 2 seconds.
    BuildScope scope;
    auto* a = real->AddComponent<HideMe>();
    a->_time = 2;
    a->_isRealTime = true;
    game->AddComponent<HideMe>()->_time = 2;
  }
  // With the time scale at 0 only real time passes. Of the 2.5 seconds stepped, the game-time
  // notice counts none, so it still needs its full 2 seconds once the scale is back at 1.
  Time::timeScale(0);
  Step(2.5f);
  EXPECT_FALSE(real->activeSelf());
  EXPECT_TRUE(game->activeSelf());
  Time::timeScale(1);
  Step(2.5f);
  EXPECT_FALSE(game->activeSelf());
}

}  // namespace kick::test
