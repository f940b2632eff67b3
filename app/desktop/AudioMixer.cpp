/*
 * Mixes the submitted voices into the stereo float buffers SDL asks for. Submit, on the game's
 * side, updates the map of playing voices by id; Callback, on SDL's audio thread, clears the
 * buffer and has Mix add each voice to it. The mutex guards that map, while the mute flag is
 * atomic and needs no lock. The mixer owns each voice's position and last gains, so a resubmitted
 * voice continues without a jump.
 */
#include "app/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace kick::desktop {

bool AudioMixer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  // Only the frequency may differ from the request; Callback and Mix depend on getting two float
  // channels.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::Close() {
  // Closed before the lock is taken: closing waits for a running callback, which may itself need
  // the mutex.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  std::lock_guard lock(mutex_);
  playing_.clear();
}

int AudioMixer::activeVoices() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(playing_.size());
}

void AudioMixer::Submit(std::vector<AudioVoice> voices) {
  std::lock_guard lock(mutex_);
  // Whatever this submission does not name stays false, and Mix fades it out.
  for (auto& [id, p] : playing_) p.submitted = false;
  for (auto& v : voices) {
    if (!v.clip || v.clip->samples() == 0) continue;
    auto it = playing_.find(v.id);
    if (it == playing_.end()) {
      Playing p;
      // Seconds become clip frames: 0.5 s at 44100 Hz starts at frame 22050. Gains start at 0, so
      // the voice fades in over its first buffer.
      p.cursor = v.time * v.clip->frequency();
      p.voice = std::move(v);
      playing_.emplace(p.voice.id, std::move(p));
    } else {
      // Same playback: keep the mixer's own position, take the new settings.
      it->second.voice = std::move(v);
      it->second.submitted = true;
    }
  }
}

void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  for (auto it = playing_.begin(); it != playing_.end();) {
    Playing& p = it->second;
    // A finished voice stays while it is still submitted; erasing it sooner would make the next
    // Submit start it again.
    if (p.finished) {
      it = p.submitted ? std::next(it) : playing_.erase(it);
      continue;
    }
    const AudioClip& clip = *p.voice.clip;
    // Gone from the model or paused: fade to silence over this buffer.
    bool silent = !p.submitted || p.voice.paused;
    bool unheard = silent || muted_.load(std::memory_order_relaxed);
    float targetL = unheard ? 0 : p.voice.gainLeft, targetR = unheard ? 0 : p.voice.gainRight;
    // Clip frames per output frame: 44100 Hz at pitch 1 on a 48000 Hz device gives 0.91875.
    // Negative pitch counts as 0.
    const double step = std::max(0.0f, p.voice.pitch) * static_cast<double>(clip.frequency()) / rate_;
    const double length = clip.samples();
    const bool stereo = clip.channels() >= 2;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
      float t = static_cast<float>(i + 1) / static_cast<float>(frames);
      float gl = p.gainL + (targetL - p.gainL) * t, gr = p.gainR + (targetR - p.gainR) * t;
      if (p.cursor >= length) {
        if (p.voice.loop && length > 0) {
          // Keeps the overshoot: 100.4 in a clip of 100 frames resumes at 0.4.
          p.cursor = std::fmod(p.cursor, length);
        } else {
          ended = true;
          break;
        }
      }
      int f0 = static_cast<int>(p.cursor);
      float frac = static_cast<float>(p.cursor - f0);
      int f1 = f0 + 1 < clip.samples() ? f0 + 1 : (p.voice.loop ? 0 : f0);
      float l = clip.Sample(f0, 0) + (clip.Sample(f1, 0) - clip.Sample(f0, 0)) * frac;
      float r = stereo ? clip.Sample(f0, 1) + (clip.Sample(f1, 1) - clip.Sample(f0, 1)) * frac : l;
      out[2 * i] += l * gl;
      out[2 * i + 1] += r * gr;
      if (!silent) p.cursor += step;
    }
    p.gainL = targetL;
    p.gainR = targetR;
    if (ended) p.finished = true;
    if (!p.submitted && (ended || (p.gainL == 0 && p.gainR == 0)))
      it = playing_.erase(it);
    else
      ++it;
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace kick::desktop
