/*
 * Turns WAV bytes into interleaved float samples and keeps loaded clips in a cache keyed by name.
 * A load checks the cache, then the name, then reads and parses the file and stores the result.
 * The cache is one shared object whose mutex guards its fields, while file reading and parsing
 * happen outside the lock.
 */
#include "platform/audio/AudioClip.h"

#include "platform/ContentFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace kick {

namespace {

struct Cache {
  std::mutex mutex;
  std::filesystem::path folder;  // empty = the game's content folder
  bool folderSet = false;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
  // Names already logged as bad, so repeated loads of one name warn once until ClearCache empties
  // the set.
  std::set<std::string> warned;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

// The top byte is widened to unsigned before the shift, because a value of 0x80 or more shifted by
// 24 would not fit a signed int.
uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), samples_(std::max(0, samples)), channels_(std::max(1, channels)), frequency_(std::max(1, frequency)),
      data_(std::move(data)) {
  // Makes the buffer match the clamped counts exactly: short data is padded with silence and extra
  // samples are cut. 100 samples in 2 channels always hold 200 floats.
  data_.resize(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::vector<float> data) {
  return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return fail("not a RIFF/WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  for (size_t pos = 12; pos + 8 <= n;) {
    uint32_t size = ReadU32(b + pos + 4);
    const unsigned char* body = b + pos + 8;
    // Limits the chunk to the bytes really present, so a data chunk cut short still yields the
    // frames it has.
    size_t avail = std::min<size_t>(size, n - pos - 8);
    if (std::memcmp(b + pos, "fmt ", 4) == 0 && avail >= 16) {
      format = ReadU16(body);
      channels = ReadU16(body + 2);
      rate = static_cast<int>(ReadU32(body + 4));
      bits = ReadU16(body + 14);
      if (format == 0xFFFE && avail >= 26) format = ReadU16(body + 24);  // extensible: the sub-format's tag
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      pcm = body;
      pcmBytes = avail;
    }
    pos += 8 + size + (size & 1);
  }
  if (!pcm) return fail("no data chunk");
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return fail("unsupported channel count or rate");
  bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) return fail("unsupported sample format");
  const size_t bytesPer = static_cast<size_t>(bits / 8);
  // Whole frames only, as the division drops a partial one at the end: 10 bytes of 16-bit stereo
  // give 10 / 4 = 2 frames, or 4 floats. The checks above keep the divisor from being zero.
  const size_t frames = pcmBytes / (bytesPer * static_cast<size_t>(channels));
  std::vector<float> data(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < data.size(); ++i) {
    const unsigned char* s = pcm + i * bytesPer;
    float v = 0;
    if (isFloat) {
      uint32_t u = ReadU32(s);
      std::memcpy(&v, &u, 4);
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes about
      // 0.992.
      v = (static_cast<int>(s[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(ReadU16(s)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that the shift back down by 8 copies the
      // sign bit. Bytes FF FF FF become 0xFFFFFF00 and then -1.
      int32_t x = static_cast<int32_t>((s[0] << 8) | (s[1] << 16) | (static_cast<uint32_t>(s[2]) << 24)) >> 8;
      v = static_cast<float>(x) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(ReadU32(s))) / 2147483648.0f;
    }
    // Integer formats already land in this range; the clamp matters for float files, which may
    // hold louder values.
    data[i] = std::clamp(v, -1.0f, 1.0f);
  }
  return Create(std::move(name), static_cast<int>(frames), channels, rate, std::move(data));
}

// Cached clips are dropped because the same name may mean another file in the new folder. An empty
// path goes back to the game's content folder. Clips that callers still hold stay alive through
// their shared pointers.
void AudioClip::SetContentFolder(const std::filesystem::path& folder) {
  auto& c = TheCache();
  std::lock_guard lock(c.mutex);
  c.folder = folder;
  c.folderSet = !folder.empty();
  c.clips.clear();
}

void AudioClip::ClearCache() {
  auto& c = TheCache();
  std::lock_guard lock(c.mutex);
  c.clips.clear();
  c.warned.clear();
}

// Returns null on failure and does not cache it, so a file added later is found by the next call.
// Two threads that miss the same name may both read the file, and the later one's clip stays in
// the cache.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  auto& c = TheCache();
  std::filesystem::path file;
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    // Names are content names, not paths: nothing may climb out of the folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
      if (c.warned.insert(name).second) Log::Warning("AudioClip \"" + name + "\" is not a valid clip name");
      return nullptr;
    }
    // Single forward slashes inside a name select subfolders: "sfx/jump" reads Audio/sfx/jump.wav.
    file = (c.folderSet ? c.folder : ContentFolder::Get()) / "Audio" / (name + ".wav");
  }
  std::ifstream in(file, std::ios::binary);
  // This text is reported when the file does not open; a parse failure overwrites it with its own
  // reason.
  std::string error = "file not found";
  std::shared_ptr<AudioClip> clip;
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    clip = FromWav(name, ss.str(), &error);
  }
  std::lock_guard lock(c.mutex);
  if (!clip) {
    if (c.warned.insert(name).second) Log::Warning("AudioClip \"" + name + "\" could not be loaded: " + error);
    return nullptr;
  }
  c.clips[name] = clip;
  return clip;
}

}  // namespace kick
