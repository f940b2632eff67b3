// AudioMixerSink: where the audio model hands its sounds to a real output.
// Once per frame the audio system sends the complete list of what should be
// sounding now; a voice missing from the list has stopped. The list is plain
// data, safe to hand to a mixer thread. Headless there is no sink and the
// model runs alone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kick {

struct AudioVoice {
  // Stable while one playback goes on; a new Play, a seek or a new one-shot
  // gets a new id, so the mixer knows to start from `time`.
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  double time = 0;  // the model's playback position, seconds into the clip
  float pitch = 1;  // playback speed
  float gainLeft = 1, gainRight = 1;  // volume, mute, attenuation and pan applied
  bool loop = false;
  bool paused = false;
};

class AudioMixerSink {
 public:
  virtual ~AudioMixerSink() = default;
  virtual void Submit(std::vector<AudioVoice> voices) = 0;
};

}  // namespace kick
