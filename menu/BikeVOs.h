// BikeVOs: the passenger conversations of pick-and-drop rides: passenger n's
// lines and the rider's answers take turns with a short random pause after
// each.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
}

class BikeVOs : public kick::Behaviour {
 public:
  std::vector<kick::AudioClipPtr> passenger1Clips, passenger2Clips, passenger3Clips, passenger4Clips, passenger5Clips;
  std::vector<kick::AudioClipPtr> riderResponse1Clips, riderResponse2Clips, riderResponse3Clips, riderResponse4Clips,
      riderResponse5Clips;
  float minPauseTime = 0.5f, maxPauseTime = 2;
  kick::Handle<kick::AudioSource> audioSource;
  bool isPlaying = false;
  int linesPlayed = 0;  // this scene's conversation lines so far

  static BikeVOs* instance;

  ~BikeVOs() override;
  void Awake() override;

  void StartConversation(int passengerNumber);
  // Passenger n's lines and the rider's answers; null outside 1 to 5.
  const std::vector<kick::AudioClipPtr>* GetPassengerClips(int n) const;
  const std::vector<kick::AudioClipPtr>* GetRiderResponseClips(int n) const;

 private:
  kick::Routine Conversation(std::vector<kick::AudioClipPtr> passenger, std::vector<kick::AudioClipPtr> rider);
  void Play(const kick::AudioClipPtr& clip);
};
