// AudioMixer: the SDL audio output behind the audio model. The game thread
// submits what should sound each frame; the audio thread mixes those voices
// (resampled to the device rate, gains eased per buffer so changes never
// click) until the next submission replaces them.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixerSink.h"

namespace kick::desktop {

class AudioMixer : public AudioMixerSink {
 public:
  // False (and the game stays silent) when no audio device can be opened.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  void Submit(std::vector<AudioVoice> voices) override;
  int activeVoices();
  // Silences the output (the window lost focus); the voices play on unheard,
  // so a sound comes back where the game has it, not where it stopped.
  void SetMuted(bool muted) { muted_ = muted; }

 private:
  struct Playing {
    AudioVoice voice;
    double cursor = 0;  // frames into the clip
    float gainL = 0, gainR = 0;  // as mixed last buffer
    bool submitted = true;
    bool finished = false;  // played to its end; kept until the model drops it too
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  std::atomic<bool> muted_{false};
  std::mutex mutex_;
  std::unordered_map<uint64_t, Playing> playing_;
};

}  // namespace kick::desktop
