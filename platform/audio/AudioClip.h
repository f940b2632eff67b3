// AudioClip: a sound as float samples in [-1, 1], channels interleaved.
// Clips come from WAV files in the content folder (content/Audio/NAME.wav,
// loaded once and shared) or are made in code. A clip is immutable once
// shared, so the mixer thread can read it while the game goes on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kick {

class AudioClip {
 public:
  // `data` holds lengthSamples * channels values; missing values are silence.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                           std::vector<float> data = {});
  // The clip content/Audio/<name>.wav, loaded on first use and cached. Null,
  // with one warning in the log, when the file is missing or not a WAV this
  // reader understands (PCM 8/16/24/32-bit, or 32-bit float).
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Parses WAV bytes. Null with `error` set when they are not usable.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string* error = nullptr);
  // Where Load looks for "Audio/". Unless set: "content" in the working
  // folder, else the source tree's (tests and builds run from the build folder).
  static void SetContentFolder(const std::filesystem::path& folder);
  static void ClearCache();

  const std::string& name() const { return name_; }
  int samples() const { return samples_; }  // per channel
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }
  const std::vector<float>& data() const { return data_; }
  // One sample of one channel, 0 outside the clip.
  float Sample(int frame, int channel) const {
    if (frame < 0 || frame >= samples_) return 0;
    return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel % channels_)];
  }

  AudioClip(std::string name, int samples, int channels, int frequency, std::vector<float> data);

 private:
  std::string name_;
  int samples_;
  int channels_;
  int frequency_;
  std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace kick
