// Checkpoint: a trigger volume under the track's checkpoint container. A
// speed trap measures a racer's speed; a time checkpoint adds time to a
// count-down timer.
#pragma once

#include "platform/Behaviour.h"

enum class CheckpointType { Speedtrap = 0, TimeCheckpoint = 1 };

class Checkpoint : public kick::Behaviour {
 public:
  CheckpointType checkpointType = CheckpointType::Speedtrap;
  float timeToAdd = 10;

  const kick::PropertyTable* Properties() const override;
};

// Marker behaviours on the container objects; they hold no logic.
class CheckpointContainer : public kick::Behaviour {};
class SpawnpointContainer : public kick::Behaviour {};
