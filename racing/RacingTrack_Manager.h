// RacingTrack_Manager: one per track scene. It hands the track's route,
// spawn points and checkpoints to the race manager, which takes them when it
// starts.
#pragma once

#include "platform/Behaviour.h"

class RacingTrack_Manager : public kick::Behaviour {
 public:
  static kick::Handle<RacingTrack_Manager> instance;

  kick::Handle<kick::GameObject> TrackObject;
  kick::Handle<kick::Transform> pathContainer;
  kick::Handle<kick::Transform> spawnpointContainer;
  kick::Handle<kick::Transform> checkpointContainer;

  void Awake() override;
  void OnEnable() override;
};
