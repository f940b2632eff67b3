// RiderVOs: the rider's voice reacting to traffic. A ray looks ahead every
// `detectionInterval` seconds: a traffic car coming into it brings an
// anxious line and, `anxiousToHappyDelay` seconds later, a relieved one; a
// crash into traffic brings an angry line, and no relieved line plays again.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
}

class RiderVOs : public kick::Behaviour {
 public:
  std::vector<kick::AudioClipPtr> anxiousClips, happyClips, angryClips;
  float detectionRange = 10;
  float detectionInterval = 0.5f;
  float anxiousToHappyDelay = 3;
  kick::Handle<kick::AudioSource> audioSource;
  bool isNearTrafficCar = false;
  bool isCollisionDetected = false;
  bool isRaycastHittingCar = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const kick::Collision& collision) override;

  // One look ahead (what the repeating check runs).
  void Detect();
  // The clip played last (tests and the log).
  kick::AudioClipPtr lastPlayed;

 private:
  void PlayRandom(const std::vector<kick::AudioClipPtr>& clips);
};
