/*
 * Models playback as clocks, without touching samples. Play and PlayOneShot start a clock, Advance
 * moves the running ones by real seconds times pitch, and CollectVoices reports them with their
 * gains. The audio system advances before a frame and collects after it, so a sound started during
 * the frame's updates is first submitted at its starting position. One paused flag holds the clip
 * and its one-shots together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerSink.h"
#include "platform/audio/AudioSystem.h"

namespace kick {

namespace {
std::vector<AudioSource*>& Registry() {
  static std::vector<AudioSource*> all;
  return all;
}
// Shared by every source, so clips and one-shots never reuse each other's ids; 0 remains for a
// source not yet played or sought.
uint64_t nextVoiceId = 1;
}  // namespace

AudioSource::AudioSource() {
  Registry().push_back(this);
  AudioSystem::Ensure();
}

AudioSource::~AudioSource() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

// OnDisable rewinds, so enabling again starts the clip from the beginning instead of resuming it.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  time_ = 0;
  playing_ = true;
  paused_ = false;
  voiceId_ = nextVoiceId++;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source ignores Pause; otherwise the flag would hold a later one-shot, because
  // PlayOneShot does not clear it.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  oneShots_.push_back(OneShot{oneShot, volumeScale, 0, nextVoiceId++});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::time(float seconds) {
  if (!clip) return;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
  voiceId_ = nextVoiceId++;  // the mixer must jump, not glide
}

bool AudioSource::Held() const { return paused_ || (AudioListener::pause && !ignoreListenerPause); }

void AudioSource::Advance(double seconds) {
  if (Held() || seconds <= 0) return;
  const double step = seconds * std::clamp(static_cast<double>(pitch), 0.0, 3.0);
  if (playing_) {
    if (!clip) {
      playing_ = false;
    } else {
      const double len = clip->length();
      time_ += step;
      if (time_ >= len) {
        if (loop && len > 0) {
          // Keeps the overshoot so loops stay in time: a 2 s clip at 1.9 s stepped by 0.3 s
          // continues at 0.2 s, under the same voice id.
          time_ = std::fmod(time_, len);
        } else {
          playing_ = false;
          time_ = 0;
        }
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const OneShot& s) { return s.time >= s.clip->length(); }),
                  oneShots_.end());
}

float AudioSource::DistanceAttenuation(float d) const {
  // Keeps lo above zero and hi no less than lo, so the divisions below hold for any settings. With
  // distances 1 and 5, d = 3 gives 0.5 in linear mode and about 0.33 otherwise.
  float lo = std::max(minDistance, 1e-3f), hi = std::max(maxDistance, lo);
  if (d <= lo) return 1;
  if (rolloffMode == AudioRolloffMode::Linear) return Mathf::Clamp01(1 - (d - lo) / std::max(hi - lo, 1e-3f));
  // Inverse distance, held at its value at maxDistance beyond it.
  return lo / std::min(d, hi);
}

void AudioSource::ComputeGains(float volumeScale, float& left, float& right) const {
  const float groupVolume = group == AudioGroup::Music ? AudioListener::musicVolume : AudioListener::effectsVolume;
  float gain = mute ? 0
                    : Mathf::Clamp01(volume) * volumeScale * Mathf::Clamp01(AudioListener::volume) *
                          Mathf::Clamp01(groupVolume);
  float pan = Mathf::Clamp(panStereo, -1.0f, 1.0f);
  float blend = Mathf::Clamp01(spatialBlend);
  if (blend > 0) {
    // With no listener, a 3D source keeps full gain and its panStereo, as if it were 2D.
    if (AudioListener* l = AudioListener::Current()) {
      Vector3 to = transform().position() - l->transform().position();
      float d = to.Magnitude();
      gain *= Mathf::Lerp(1, DistanceAttenuation(d), blend);
      float side = d > 1e-4f ? Vector3::Dot(to / d, l->transform().right()) : 0;
      pan = Mathf::Lerp(pan, side, blend);
    }
  }
  // Equal-power pan, unity gain in the middle.
  float a = (pan + 1) * Mathf::PI * 0.25f;
  // Pan 0 gives 45 degrees, so both sides get 1; pan 1 gives 90 degrees, so left gets 0 and right
  // about 1.414.
  left = gain * std::cos(a) * 1.41421356f;
  right = gain * std::sin(a) * 1.41421356f;
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
  if (!isActiveAndEnabled()) return;
  // Held voices are still sent, marked paused, because the mixer takes a missing voice as stopped.
  const bool paused = Held();
  float l = 0, r = 0;
  if (playing_ && clip) {
    ComputeGains(1, l, r);
    out.push_back(AudioVoice{voiceId_, clip, time_, pitch, l, r, loop, paused});
  }
  for (auto& s : oneShots_) {
    ComputeGains(s.volumeScale, l, r);
    out.push_back(AudioVoice{s.id, s.clip, s.time, pitch, l, r, false, paused});
  }
}

std::string AudioSource::Describe() const {
  return std::string("clip=") + (clip ? clip->name() : "none") + " isPlaying=" + (isPlaying() ? "true" : "false") +
         " time=" + FormatFixed(time_, 2) + " volume=" + FormatGeneral(volume) + " pitch=" + FormatGeneral(pitch) +
         " loop=" + (loop ? "true" : "false") + " mute=" + (mute ? "true" : "false");
}

}  // namespace kick
