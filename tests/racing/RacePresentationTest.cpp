// The race's presentation pieces on their own: the player camera's mounts,
// looks and nitro kick, the camera manager's listener, the music's order,
// and the race messages' queue.
#include "Fixture.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "racing/CameraManager.h"
#include "racing/ChildCameraPosition.h"
#include "racing/PlayerCamera.h"
#include "racing/RaceUI.h"
#include "racing/ReplayManager.h"
#include "racing/SoundManager.h"

namespace kick::test {
namespace {

// The members are plain pointers to objects that belong to the running engine. They are null until
// Rig is called and dangle once the engine is reset, so a test that swaps engines must call Rig
// again before using them.
class RacePresentation : public EngineTest {
 protected:
  // A "Player" body with `mounts` camera mounts (the last one first person),
  // and the three race cameras under a camera manager.
  GameObject* Rig(int mounts) {
    // Holds back waking until Rig returns, so the camera manager finds its three cameras already
    // set.
    BuildScope scope;
    bike = GameObject::Create("Bike");
    bike->tag("Player");
    body = bike->AddComponent<Rigidbody>();
    // There is no ground in this scene; without gravity the body keeps the velocity a test gives
    // it.
    body->useGravity(false);
    for (int i = 0; i < mounts; ++i) {
      auto* m = GameObject::Create("Mount" + std::to_string(i), &bike->transform());
      // With two mounts the first is Fixed and the second FirstPerson. A single mount would be
      // first person, and with none the loop doesn't run.
      m->AddComponent<ChildCameraPosition>()->mode = i == mounts - 1 ? CameraMode::FirstPerson : CameraMode::Fixed;
    }
    auto camera = [](const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); };
    Camera* chase = camera("PlayerCamera");
    playerCam = chase->gameObject().AddComponent<PlayerCamera>();
    Camera* cinematic = camera("CinematicCamera");
    Camera* grid = camera("GridCamera");
    auto* cams = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    cams->playerCamera = chase;
    cams->cinematicCamera = cinematic;
    cams->startingGridCamera = grid;
    manager = cams;
    return bike;
  }

  GameObject* bike = nullptr;
  Rigidbody* body = nullptr;
  PlayerCamera* playerCam = nullptr;
  CameraManager* manager = nullptr;
};

TEST_F(RacePresentation, SwitchingCamerasCyclesTheMountsAndComesBackToTheChase) {
  Rig(0);
  Frames(2);
  playerCam->SwitchCameras();
  EXPECT_EQ(playerCam->cameraMode, CameraMode::Chase) << "no mounts: the chase camera stays";
  // An index of -1 means that no mount is in use.
  EXPECT_EQ(playerCam->index, -1);

  engine.reset();
  engine = std::make_unique<Engine>();
  Rig(2);
  Frames(2);
  // Stops the test here if the mounts weren't found, before element 1 is read further down.
  ASSERT_EQ(playerCam->fixedCamPosition.size(), 2u);
  playerCam->SwitchCameras();
  EXPECT_EQ(playerCam->cameraMode, CameraMode::Fixed);
  playerCam->SwitchCameras();
  EXPECT_EQ(playerCam->cameraMode, CameraMode::FirstPerson);
  // Switching sets the mode at once, but the camera needs a frame to move onto its mount.
  Frames(1);
  EXPECT_NEAR((playerCam->transform().position() - playerCam->fixedCamPosition[1]->position()).Magnitude(), 0, 1e-4f);
  playerCam->SwitchCameras();
  EXPECT_EQ(playerCam->cameraMode, CameraMode::Chase);

  // During a replay, past the last mount the cinematic camera takes over.
  manager->ActivatePlayerCamera();
  auto* replay = GameObject::Create("Replay")->AddComponent<ReplayManager>();
  // The state is set by hand, so the camera sees a replay without a recording being made.
  replay->replayState = ReplayState::Playing;
  // The first two switches use up the two mounts, Fixed then FirstPerson. The third would return
  // to the chase view in a race, but here it hands over to the cinematic camera.
  playerCam->SwitchCameras();
  playerCam->SwitchCameras();
  playerCam->SwitchCameras();
  EXPECT_TRUE(manager->cinematicCamera->enabled());
  EXPECT_FALSE(manager->playerCamera->enabled());
  // And the replay panel's camera button goes back to the player camera.
  manager->SwicthBetweenReplayCameras();
  EXPECT_TRUE(manager->playerCamera->enabled());
}

TEST_F(RacePresentation, TheListenerRidesOnTheActiveCameraAlone) {
  // A listener that is there before the rig, so the check below shows that the manager's own one
  // becomes the current one.
  GameObject::Create("Old")->AddComponent<AudioListener>();
  Rig(0);
  Frames(1);
  EXPECT_EQ(AudioListener::Current(), manager->audioListener.get());
  manager->ActivateCinematicCamera();
  // The same listener is moved under whichever camera is active, so what is heard follows what is
  // seen.
  EXPECT_EQ(manager->audioListener->transform().parent(), &manager->cinematicCamera->transform());
  EXPECT_TRUE(manager->cinematicCamera->enabled());
  EXPECT_FALSE(manager->playerCamera->enabled());
  EXPECT_FALSE(manager->startingGridCamera->enabled());
  manager->ActivatePlayerCamera();
  EXPECT_EQ(manager->audioListener->transform().parent(), &manager->playerCamera->transform());
}

TEST_F(RacePresentation, RidingBackwardsLooksBackAndNitroKicksTheFieldOfView) {
  Rig(0);
  Frames(2);
  // The bike faces +z, so this is riding backwards. Speed 3 turns the view round and speed 1 does
  // not, so a slow roll back leaves the camera alone.
  body->velocity({0, 0, -3});
  Frames(1);
  EXPECT_TRUE(playerCam->lookBack);
  body->velocity({0, 0, -1});
  Frames(1);
  EXPECT_FALSE(playerCam->lookBack);

  Camera* cam = playerCam->GetComponent<Camera>();
  // Gives the kick a known base: it widens the view by 20, from 60 to 80.
  cam->fieldOfView = 60;
  playerCam->BlurFocus(true);
  Step(0.25f);
  // A quarter of a second in, the view must be on its way, clear of both 60 and 80, which rules
  // out a jump.
  EXPECT_GT(cam->fieldOfView, 64);
  EXPECT_LT(cam->fieldOfView, 76);
  playerCam->BlurFocus(false);  // ignored: the kick is still running
  Step(0.4f);
  EXPECT_NEAR(cam->fieldOfView, 80, 1e-3f);
  // Lets the first kick run out completely; the next call is then accepted and brings the view
  // back to 60.
  Step(0.5f);
  playerCam->BlurFocus(false);
  Step(1.1f);
  EXPECT_NEAR(cam->fieldOfView, 60, 1e-3f);
}

TEST_F(RacePresentation, OneTrackLoopsAndTwoShuffledTracksTakeTurns) {
  auto clip = [](const char* name) { return AudioClip::Create(name, 4410, 1, 44100); };  // 0.1 s
  auto* one = GameObject::Create("Sound")->AddComponent<SoundManager>();
  one->backgroundMusic = {clip("A")};
  one->StartMusic();
  ASSERT_TRUE(one->bgmAudio);
  EXPECT_TRUE(one->bgmAudio->loop);
  // Five times the length of the clip, so music that still plays on track 0 must have looped.
  Step(0.5f);
  EXPECT_EQ(one->trackIndex, 0);
  EXPECT_TRUE(one->bgmAudio->isPlaying());

  engine.reset();
  engine = std::make_unique<Engine>();
  auto* two = GameObject::Create("Sound")->AddComponent<SoundManager>();
  two->playMode = PlayMode::Random;
  two->backgroundMusic = {clip("A"), clip("B")};
  two->StartMusic();
  // With more than one track the source must not loop, or the first clip would never end and give
  // way to the next.
  EXPECT_FALSE(two->bgmAudio->loop);
  std::vector<std::string> played;
  std::string last;
  // Goes one frame at a time so that no change of clip is missed. At 60 frames a second this is
  // 1.5 s, time for many clips of 0.1 s.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    std::string now = two->bgmAudio->clip->name();
    // A name is noted just when it differs from the last one, so the list holds the handovers and
    // not one entry per frame.
    if (now != last) played.push_back(now), last = now;
  }
  ASSERT_GE(played.size(), 4u);
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
}

TEST_F(RacePresentation, RaceMessagesWaitTheirTurnNewestFirst) {
  RaceUI* ui = nullptr;
  {
    // The text fields are linked before RaceUI wakes at the end of this scope.
    BuildScope scope;
    ui = GameObject::Create("RaceUI")->AddComponent<RaceUI>();
    ui->racingUI.raceInfo = GameObject::Create("Info")->AddComponent<Text>();
    ui->rewardTexts.rewardCurrency = GameObject::Create("Currency")->AddComponent<Text>();
    ui->rewardTexts.rewardVehicle = GameObject::Create("Vehicle")->AddComponent<Text>();
  }
  Frames(1);
  // Nothing is showing yet, so this message goes up at once and the next two have to wait.
  ui->ShowRaceInfo("Final Lap!", 2, Color::White());
  ui->ShowRaceInfo("First", 2, Color::White());
  ui->ShowRaceInfo("Second", 2, Color::White());
  EXPECT_EQ(ui->racingUI.raceInfo->text(), "Final Lap!");
  // The extra 0.1 s carries each check past the change of message. Three rounds drift by 0.3 s in
  // all, far less than the 2.5 s a message lasts.
  Step(2.6f);  // two seconds, then half a second of fading
  EXPECT_EQ(ui->racingUI.raceInfo->text(), "Second");
  Step(2.6f);
  EXPECT_EQ(ui->racingUI.raceInfo->text(), "First");
  Step(2.6f);
  // When the queue is empty the text is cleared, so the last message doesn't stay on screen.
  EXPECT_EQ(ui->racingUI.raceInfo->text(), "");

  ui->SetRewardText("1,500", "Bike_2", "");
  // The amount arrives as finished text, separator included; just the words around it are added.
  EXPECT_EQ(ui->rewardTexts.rewardCurrency->text(), "You won : 1,500 Cr");
  EXPECT_EQ(ui->rewardTexts.rewardVehicle->text(), "You Unlocked : Bike_2");
}

}  // namespace
}  // namespace kick::test
