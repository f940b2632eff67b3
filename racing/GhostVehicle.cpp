/*
 * Records a bike's movement once per fixed step and plays such a recording back on a ghost.
 * vehicleState and motorbikeChassisState are the live lists, used both for recording and for
 * playback, while the Cache pair holds the best lap. The first recording step loads the kept ghost
 * of the track; CacheValues later compares a lap with the cached one and saves it if it is better.
 * StartGhost turns a bike into a ghost, after which FixedUpdate drives it until the frames run
 * out.
 */
#include "racing/GhostVehicle.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "racing/Motorbike_Controller.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceManager.h"
#include "racing/ReplayArchive.h"
#include "racing/ReplayManager.h"
#include "racing/Statistics.h"
#include "racing/WaypointCircuit.h"
#include "racing/Wheels.h"

using namespace kick;

void GhostVehicle::Awake() {
  motorbikeController = GetComponent<Motorbike_Controller>();
  if (Motorbike_Controller* bike = motorbikeController.get())
    if (bike->chassis) motorbikeChassis = &bike->chassis->transform();
}

void GhostVehicle::FixedUpdate() {
  if (record) {
    // wasRecording_ is never reset, so the ghost file is read once per component, not once per
    // lap. It is read before the first state is pushed.
    if (!wasRecording_) {
      wasRecording_ = true;
      LoadKeptGhost();
    }
    vehicleState.push_back(ReplayManager::Capture(transform(), motorbikeController.get()));
    if (Transform* c = motorbikeChassis.get()) motorbikeChassisState.push_back({c->localRotation()});
  }
  if (play) {
    // StartGhost has already placed frame 0, so playback goes on from frame 1. With 100 states,
    // frames 1 to 98 are applied and step 99 destroys the ghost.
    CurrentFrame += 1;
    if (CurrentFrame >= static_cast<int>(vehicleState.size()) - 1) {
      play = false;
      Destroy(&gameObject());
      return;
    }
    ReplayManager::ApplyFrame(transform(), motorbikeController.get(), vehicleState[size_t(CurrentFrame)], true);
    // The bike's Start clears controllable when there is a race manager. While it is set, the
    // bike's FixedUpdate runs Ride, which steers the front wheel from steerInput.
    if (Motorbike_Controller* bike = motorbikeController.get()) bike->controllable = true;
    // The bike's ChassisLean stands back while play is set, so the recorded lean is not
    // overwritten. A lean list shorter than the movement list just stops being applied.
    if (Transform* c = motorbikeChassis.get(); c && CurrentFrame < static_cast<int>(motorbikeChassisState.size()))
      c->localRotation(motorbikeChassisState[size_t(CurrentFrame)].chassisRot);
  }
}

void GhostVehicle::StartGhost() {
  record = false;
  play = true;
  CurrentFrame = 0;
  GameObject& root = gameObject();
  // Motorbike_Controller tells racers by the Statistics on their root; without it a bike gives no
  // slipstream.
  for (auto* s : root.GetComponentsInChildren<Statistics>(true)) Destroy(s);
  for (auto* p : root.GetComponentsInChildren<ProgressTracker>(true)) Destroy(p);
  for (auto* a : root.GetComponentsInChildren<AudioSource>(true)) a->mute = true;
  for (auto* ps : root.GetComponentsInChildren<ParticleSystem>(true)) ps->gameObject().SetActive(false);
  for (auto* w : root.GetComponentsInChildren<Wheels>(true)) w->enabled(false);
  if (Motorbike_Controller* bike = motorbikeController.get())
    if (GameObject* lights = bike->brakelightGroup.get()) {
      // The handle is emptied before the lights go, so the bike's Ride finds no group to switch.
      bike->brakelightGroup = Handle<GameObject>{};
      Destroy(lights);
    }
  // A kinematic body is not moved by forces, which leaves the pose to the recorded frames.
  if (auto* body = GetComponent<Rigidbody>()) body->isKinematic(true);
  if (!vehicleState.empty()) transform().SetPositionAndRotation(vehicleState[0].Position, vehicleState[0].Rotation);
}

// Call it while vehicleState still holds the finished lap. Either way that list ends up holding
// the best lap: with 62 s cached, a 65 s lap is replaced by the cached frames, while a 60 s lap
// becomes the new cache and is saved. An equal time keeps the older lap.
void GhostVehicle::CacheValues() {
  float lap = 0;
  if (auto* stats = GetComponent<Statistics>()) lap = stats->prevLapCounter;
  // A kept lap from an earlier run that is still faster stays the best.
  if (cachedLapTime > 0 && lap >= cachedLapTime && !vehicleStateCache.empty()) {
    UseCachedValues();
    return;
  }
  vehicleStateCache = vehicleState;
  motorbikeChassisStateCache = motorbikeChassisState;
  cachedLapTime = lap;
  SaveKeptGhost();
}

void GhostVehicle::UseCachedValues() {
  if (vehicleStateCache.empty()) return;
  vehicleState = vehicleStateCache;
  motorbikeChassisState = motorbikeChassisStateCache;
}

void GhostVehicle::ClearValues() {
  vehicleState.clear();
  motorbikeChassisState.clear();
}

float GhostVehicle::RouteLength() {
  if (RaceManager* race = RaceManager::instance.get(); race && race->pathContainer)
    if (auto* circuit = race->pathContainer->GetComponent<WaypointCircuit>()) return circuit->Length();
  return 0;
}

void GhostVehicle::LoadKeptGhost() {
  std::string error;
  // A kept lap faster than the route allows (an edited file) is no ghost.
  auto kept = LoadBestGhost(SceneManager::GetActiveScene().name, error, RouteLength());
  if (!kept) {
    // Having no ghost yet is the normal case on a new track, so it gives no warning.
    if (error != "no ghost kept") Log::Warning("Ghost of this track not used: " + error);
    return;
  }
  vehicleStateCache = kept->racers[0].vehicleState;
  motorbikeChassisStateCache = kept->racers[0].motorbikeChassisState;
  cachedLapTime = kept->lapTime;
  Log::Info("Ghost of the best lap " + RaceManager::FormatTime(cachedLapTime) + " rides along");
  // The kept lap rides from the line now, beside the player's first lap.
  RaceManager* race = RaceManager::instance.get();
  if (!race || !race->enableGhostVehicle) return;
  // The recording in progress is set aside because UseCachedValues overwrites the live lists. The
  // kept lap stands in them only during CreateGhostVehicle; then the recording is put back and
  // goes on from its own frames.
  std::vector<VehicleState> recording = std::move(vehicleState);
  std::vector<MotorbikeChassisState> chassis = std::move(motorbikeChassisState);
  UseCachedValues();
  race->CreateGhostVehicle(&gameObject());
  vehicleState = std::move(recording);
  motorbikeChassisState = std::move(chassis);
}

void GhostVehicle::SaveKeptGhost() {
  // Fewer than two states, or a lap without a time, is not worth a file.
  if (vehicleStateCache.size() < 2 || cachedLapTime <= 0) return;
  ReplayRecording lap;
  lap.trackScene = SceneManager::GetActiveScene().name;
  lap.raceType = "TimeTrial";
  lap.fixedDeltaTime = Time::fixedDeltaTime();
  lap.lapTime = cachedLapTime;
  ReplayRacer racer;
  if (auto* stats = GetComponent<Statistics>()) racer.racerName = stats->racerDetails.racerName;
  racer.vehicleState = vehicleStateCache;
  // Lean and movement are paired by index, so a lean list of another length is left out of the
  // file.
  if (motorbikeChassisStateCache.size() == vehicleStateCache.size()) racer.motorbikeChassisState = motorbikeChassisStateCache;
  lap.racers.push_back(std::move(racer));
  if (SaveBestGhost(lap, RouteLength())) Log::Info("Ghost kept: best lap " + RaceManager::FormatTime(cachedLapTime));
}

const kick::PropertyTable* GhostVehicle::Properties() const {
  using F = kick::Fields<GhostVehicle>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<GhostVehicle>({
      F::Field("record", &GhostVehicle::record),
      F::Field("play", &GhostVehicle::play),
      F::Show("frames", [](const GhostVehicle& c) { return c.vehicleState.size(); }),
      F::Show("cached", [](const GhostVehicle& c) { return c.vehicleStateCache.size(); }),
      F::Field("CurrentFrame", &GhostVehicle::CurrentFrame),
      F::Show("cachedLapTime", [](const GhostVehicle& c) { return RaceManager::FormatTime(c.cachedLapTime); }),
  });
  return &table;
}
