/*
 * Runs the opening of a time trial. Start puts the race state at Racing and picks AI or player
 * mode for the bike, depending on timeTrialAutoDrive. The first finish-line trigger launches the
 * TimeTrialStart coroutine, which starts the race and ghost recording, switches to player mode and
 * then destroys this component. The managers are looked up at each use and skipped when absent.
 */
#include "racing/TimeTrialConfig.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "racing/CameraManager.h"
#include "racing/GhostVehicle.h"
#include "racing/Motorbike_Controller.h"
#include "racing/SoundManager.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/Statistics.h"

using namespace kick;

void TimeTrialConfig::Start() {
  RaceManager* race = RaceManager::instance.get();
  auto* stats = GetComponent<Statistics>();
  if (race) race->SwitchRaceState(RaceManager::RaceState::Racing);
  if (CameraManager* cams = CameraManager::instance.get()) cams->ActivatePlayerCamera();
  if (race && race->timeTrialAutoDrive) {
    if (stats) stats->AIMode();
    if (RaceUI* ui = RaceUI::instance.get()) ui->ShowRaceInfo("Auto Drive...", 5, Color::White());
  } else if (stats) {
    stats->PlayerMode();
  }
  if (auto* bike = GetComponent<Motorbike_Controller>()) bike->controllable = true;
}

void TimeTrialConfig::OnTriggerEnter(Collider& other) {
  if (runningRoutine || !(other.CompareTag("FinishLine") || other.CompareTag("Finish"))) return;
  StartCoroutine(TimeTrialStart());
}

Routine TimeTrialConfig::TimeTrialStart() {
  // Set before the one-second wait, so another finish-line trigger during that second returns
  // early instead of calling StartRace again.
  runningRoutine = true;
  if (RaceUI* ui = RaceUI::instance.get()) ui->SetCountDownText("GO!");
  Log::Info("GO!");
  if (RaceManager* race = RaceManager::instance.get()) race->StartRace();
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayDefaultSound(sound->defaultSounds.startRaceSound);
  if (auto* ghost = GetComponent<GhostVehicle>()) ghost->record = true;
  if (auto* stats = GetComponent<Statistics>()) stats->PlayerMode();
  co_await WaitForSeconds(1);
  // Looked up again, because the UI may have gone during the wait.
  if (RaceUI* ui = RaceUI::instance.get()) ui->SetCountDownText("");
  Destroy(this);
}
