// GhostVehicle: on the player's bike in a time trial it records each lap;
// on a ghost clone it replays the lap it was given, once, and then goes. The
// best lap of a track is also kept on file, so next time the ghost of that
// lap rides against the player from the start line.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "racing/VehicleState.h"

class Motorbike_Controller;

class GhostVehicle : public kick::Behaviour {
 public:
  std::vector<VehicleState> vehicleState;
  std::vector<VehicleState> vehicleStateCache;
  std::vector<MotorbikeChassisState> motorbikeChassisState;
  bool record = false;
  bool play = false;
  kick::Handle<Motorbike_Controller> motorbikeController;
  kick::Handle<kick::Transform> motorbikeChassis;
  int CurrentFrame = 0;

  // The lean of the best lap, kept with its movement states, so a ghost
  // leans as the lap it replays did.
  std::vector<MotorbikeChassisState> motorbikeChassisStateCache;
  // The lap time of vehicleStateCache (0 = none), and of the track's kept
  // ghost file, read when recording starts.
  float cachedLapTime = 0;

  void Awake() override;
  void FixedUpdate() override;

  void StartGhost();
  void CacheValues();
  void UseCachedValues();
  void ClearValues();

  const kick::PropertyTable* Properties() const override;

 private:
  // The length of the race's route (0 when there is none): no lap is faster
  // than riding it at the fastest lap speed.
  static float RouteLength();
  void LoadKeptGhost();
  void SaveKeptGhost();
  bool wasRecording_ = false;
};
