// AudioSource: plays a clip at the object's position. 2D sources
// (spatialBlend 0) sound the same everywhere; 3D ones (spatialBlend 1) fade
// from minDistance to maxDistance away from the listener. One-shots play a
// clip on the side without touching the source's own clip, and several may
// overlap. Playback advances in real time, times pitch, whether or not a
// sound card exists: `isPlaying` and `time` behave the same headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {

enum class AudioRolloffMode { Logarithmic, Linear };
// Which of the listener's group volumes scales a source.
enum class AudioGroup { Effects, Music };

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 = 2D, 1 = fully 3D
  float panStereo = 0;     // -1 left .. 1 right, for the 2D part
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  bool ignoreListenerPause = false;
  AudioGroup group = AudioGroup::Effects;

  void Play();
  void Stop();  // stops the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  // The clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const;
  // Seconds into the source's own clip.
  float time() const { return static_cast<float>(time_); }
  void time(float seconds);

  // The gain and pan this source has now for a listener (or none): the
  // attenuation rule the mixer uses, exposed for tests.
  void ComputeGains(float volumeScale, float& left, float& right) const;
  float DistanceAttenuation(float distance) const;

  // Advances playback by `seconds` of real time (the audio system calls it).
  void Advance(double seconds);
  // What should sound now, for the mixer.
  void CollectVoices(std::vector<struct AudioVoice>& out) const;

  static const std::vector<AudioSource*>& All();
  std::string Describe() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale = 1;
    double time = 0;
    uint64_t id = 0;
  };
  bool Held() const;

  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  uint64_t voiceId_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace kick
