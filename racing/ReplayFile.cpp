/*
 * Turns a ReplayRecording into the bytes of a replay file and back. EncodeReplay writes a plain
 * header, then takes each racer's frames apart into channels, one float per frame, and packs them
 * into one deflated payload closed by a CRC. PackChannel replaces floats by prediction residuals
 * and UnpackChannel undoes it. DecodeReplay checks magic, version, CRC and sizes in that order
 * before it unpacks. Both directions rely on the same channel order and the same Predict function,
 * so a change to either one changes the file format.
 */
#include "racing/ReplayFile.h"

#include <algorithm>
#include <cstring>

#include "platform/Compression.h"
#include "platform/Files.h"

namespace {

constexpr char kMagic[8] = {'K', 'S', 'R', 'E', 'P', 'L', 'A', 'Y'};
// A frame takes 17 * 4 = 68 raw bytes, or 84 with the four chassis channels. The counts and the
// channel order are part of the format, so existing files decode wrongly if they change under the
// same version number.
constexpr std::size_t kStateChannels = 17;  // position 3, rotation 4, velocity 3, angular 3, inputs 4
constexpr std::size_t kChassisChannels = 4;
// EncodeReplay drops racers past this number, and DecodeReplay refuses a header that claims more.
constexpr std::uint32_t kMaxRacers = 100;
// Ten racers for an hour at 50 steps a second is 120 MB raw; a header that
// claims more than this is damaged, and the reader must not allocate it.
constexpr std::uint64_t kMaxRawBytes = 512ull << 20;

// --- byte writing and reading --------------------------------------------

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Low byte first by shifting, so the file is the same whatever the machine's byte order: 258 is
// written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
void PutF32(std::string& out, float v) { PutU32(out, Bits(v)); }
void PutString(std::string& out, const std::string& s) {
  std::size_t n = std::min<std::size_t>(s.size(), 0xffff);
  PutU8(out, static_cast<std::uint8_t>(n & 0xff));
  PutU8(out, static_cast<std::uint8_t>(n >> 8));
  out.append(s, 0, n);
}

// A cursor over bytes it does not own. A failed read clears ok for good, and later reads give zero
// or an empty value, so callers may read a run of fields and test ok once at the end.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool ok = true;

  bool Need(std::size_t n) {
    // Subtracting from the size keeps a huge n from wrapping the sum at + n. It relies on at
    // staying within the bytes, which holds because at moves forward only after a successful Need.
    if (!ok || bytes.size() - at < n) ok = false;
    return ok;
  }
  std::uint8_t U8() { return Need(1) ? static_cast<std::uint8_t>(bytes[at++]) : 0; }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    at += 4;
    return v;
  }
  std::uint64_t U64() {
    // Two statements, because the operands of | have no fixed order of evaluation and the low half
    // must be read first.
    std::uint64_t lo = U32();
    std::uint64_t hi = U32();
    return lo | (hi << 32);
  }
  float F32() { return FromBits(U32()); }
  std::string String() {
    std::size_t n = U8();
    n |= std::size_t(U8()) << 8;
    if (!Need(n)) return {};
    std::string s(bytes.substr(at, n));
    at += n;
    return s;
  }
  std::string_view Take(std::size_t n) {
    if (!Need(n)) return {};
    std::string_view v = bytes.substr(at, n);
    at += n;
    return v;
  }
};

// --- channels --------------------------------------------------------------

float StateChannel(const VehicleState& s, std::size_t c) {
  // Index order: 0-2 position, 3-6 rotation, 7-9 velocity, 10-12 angular velocity, 13-16 inputs.
  // StateChannelRef must list the fields in the same order, and IsVelocityChannel counts on 7 to
  // 12.
  const float values[kStateChannels] = {s.Position.x, s.Position.y, s.Position.z, s.Rotation.x, s.Rotation.y,
                                        s.Rotation.z, s.Rotation.w, s.Velocity.x, s.Velocity.y, s.Velocity.z,
                                        s.AngularVelocity.x, s.AngularVelocity.y, s.AngularVelocity.z,
                                        s.Throttle, s.Brake, s.Handbrake, s.Steer};
  return values[c];
}

float* StateChannelRef(VehicleState& s, std::size_t c) {
  float* refs[kStateChannels] = {&s.Position.x, &s.Position.y, &s.Position.z, &s.Rotation.x, &s.Rotation.y,
                                 &s.Rotation.z, &s.Rotation.w, &s.Velocity.x, &s.Velocity.y, &s.Velocity.z,
                                 &s.AngularVelocity.x, &s.AngularVelocity.y, &s.AngularVelocity.z,
                                 &s.Throttle, &s.Brake, &s.Handbrake, &s.Steer};
  return refs[c];
}

float ChassisChannel(const MotorbikeChassisState& s, std::size_t c) {
  const float values[kChassisChannels] = {s.chassisRot.x, s.chassisRot.y, s.chassisRot.z, s.chassisRot.w};
  return values[c];
}

float* ChassisChannelRef(MotorbikeChassisState& s, std::size_t c) {
  float* refs[kChassisChannels] = {&s.chassisRot.x, &s.chassisRot.y, &s.chassisRot.z, &s.chassisRot.w};
  return refs[c];
}

// Float bits mapped to unsigned integers in the floats' own order, so that
// nearby values are nearby integers even across a power of two.
std::uint32_t Ordered(float f) {
  // Negative floats are inverted and the rest get the top bit, so 1.0 (3f800000) becomes bf800000
  // and -1.0 (bf800000) becomes 407fffff. -0.0 and 0.0 land side by side at 7fffffff and 80000000.
  std::uint32_t u = Bits(f);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
float FromOrdered(std::uint32_t o) { return FromBits((o & 0x80000000u) ? (o & 0x7fffffffu) : ~o); }

// Each value is stored as its distance from a linear extrapolation of the two
// before it, zigzag-coded so small distances either way are small numbers.
// All integer arithmetic: every build reads every file bit for bit.
std::uint32_t Predict(const std::uint32_t* o, std::size_t i) {
  // The first value is stored whole and the second as its change from the first. After 100 and 110
  // the forecast is 120, so a 121 leaves 1. Overflow wraps, and decoding wraps the same way, so
  // the value still comes back.
  if (i == 0) return 0;
  if (i == 1) return o[0];
  return 2u * o[i - 1] - o[i - 2];
}
// Moves the sign into the lowest bit: 1 becomes 2, -1 becomes 1, -2 becomes 3. Without it a small
// negative distance would fill the high bytes with ff.
std::uint32_t ZigZag(std::uint32_t d) { return (d << 1) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(d) >> 31); }
std::uint32_t UnZigZag(std::uint32_t z) { return (z >> 1) ^ (0u - (z & 1u)); }

// One channel's residuals, most significant bytes first.
void PackChannel(const std::vector<float>& values, std::string& out) {
  std::size_t n = values.size();
  std::vector<std::uint32_t> o(n), residual(n);
  for (std::size_t i = 0; i < n; ++i) {
    o[i] = Ordered(values[i]);
    residual[i] = ZigZag(o[i] - Predict(o.data(), i));
  }
  // The residuals 1 and 2 come out as 00 00, 00 00, 00 00, 01 02. Gathering the mostly zero high
  // bytes gives deflate long runs.
  for (int b = 3; b >= 0; --b)
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<char>((residual[i] >> (8 * b)) & 0xff));
}

// Needs 4 * n bytes in `in`. Values are rebuilt front to back because Predict reads the two
// integers decoded before.
void UnpackChannel(std::string_view in, std::size_t n, std::vector<float>& values) {
  std::vector<std::uint32_t> o(n);
  values.assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t r = 0;
    for (int b = 3; b >= 0; --b) r |= std::uint32_t(static_cast<std::uint8_t>(in[(3 - b) * n + i])) << (8 * b);
    o[i] = UnZigZag(r) + Predict(o.data(), i);
    values[i] = FromOrdered(o[i]);
  }
}

// Velocities only start a replayed bike's motion between two recorded poses
// (the bike is moved onto every pose exactly), and their lowest mantissa
// bits are physics noise that deflate cannot pack: they keep 9 bits of
// mantissa (within 1/500 of their value), and the file shrinks by a fifth.
constexpr std::uint32_t kVelocityMantissaMask = 0xffffc000u;
bool IsVelocityChannel(std::size_t c) { return c >= 7 && c < 13; }

std::size_t ChannelsOf(bool hasChassis) { return kStateChannels + (hasChassis ? kChassisChannels : 0); }

}  // namespace

std::string EncodeReplay(const ReplayRecording& recording) {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kReplayFormatVersion);
  PutU64(out, recording.seed);
  PutF32(out, recording.fixedDeltaTime);
  PutF32(out, recording.lapTime);
  PutString(out, recording.trackScene);
  PutString(out, recording.raceType);
  std::uint32_t racerCount = static_cast<std::uint32_t>(std::min<std::size_t>(recording.racers.size(), kMaxRacers));
  PutU32(out, racerCount);

  std::string raw;
  std::vector<float> channel;
  for (std::uint32_t r = 0; r < racerCount; ++r) {
    const ReplayRacer& racer = recording.racers[r];
    std::size_t frames = racer.vehicleState.size();
    // Lean frames are stored only when there is one per pose; otherwise the flag is 0 and they are
    // left out.
    bool hasChassis = !racer.motorbikeChassisState.empty() && racer.motorbikeChassisState.size() == frames;
    PutString(out, racer.racerName);
    PutU32(out, static_cast<std::uint32_t>(frames));
    PutU8(out, hasChassis ? 1 : 0);
    for (std::size_t c = 0; c < kStateChannels; ++c) {
      channel.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) channel[i] = StateChannel(racer.vehicleState[i], c);
      // Clearing low bits could empty a NaN's mantissa and turn it into infinity, hence the test
      // below.
      if (IsVelocityChannel(c))
        for (float& v : channel)
          if (v == v) v = FromBits(Bits(v) & kVelocityMantissaMask);  // a NaN stays a NaN
      PackChannel(channel, raw);
    }
    if (hasChassis) {
      for (std::size_t c = 0; c < kChassisChannels; ++c) {
        channel.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) channel[i] = ChassisChannel(racer.motorbikeChassisState[i], c);
        PackChannel(channel, raw);
      }
    }
  }
  std::string packed = kick::Deflate(raw);
  PutU32(out, static_cast<std::uint32_t>(packed.size()));
  out += packed;
  // The CRC covers everything written so far, magic and header included, and is computed before
  // its own four bytes are appended.
  PutU32(out, kick::Crc32(out));
  return out;
}

std::optional<ReplayRecording> DecodeReplay(std::string_view bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a replay file";
    return std::nullopt;
  }
  Reader in{bytes, sizeof kMagic};
  std::uint32_t version = in.U32();
  // Tested ahead of the CRC so that a file of another version gets its own message. If the version
  // itself is cut off, ok is false and a later check reports damage.
  if (in.ok && version != kReplayFormatVersion) {
    error = version > kReplayFormatVersion ? "made by a newer version of the game (format " + std::to_string(version) + ")"
                                           : "an old replay format (" + std::to_string(version) + ") this game cannot read";
    return std::nullopt;
  }
  // Everything after the magic and version is covered by the closing CRC.
  if (bytes.size() < 4 || kick::Crc32(bytes.substr(0, bytes.size() - 4)) !=
                              Reader{bytes, bytes.size() - 4}.U32()) {
    error = "damaged (its check sum does not match; the file may be cut short)";
    return std::nullopt;
  }
  ReplayRecording recording;
  recording.seed = in.U64();
  recording.fixedDeltaTime = in.F32();
  recording.lapTime = in.F32();
  recording.trackScene = in.String();
  recording.raceType = in.String();
  std::uint32_t racerCount = in.U32();
  if (!in.ok || racerCount > kMaxRacers) {
    error = "damaged (bad header)";
    return std::nullopt;
  }
  struct Layout {
    std::size_t frames;
    bool hasChassis;
  };
  std::vector<Layout> layout;
  std::uint64_t rawSize = 0;
  for (std::uint32_t r = 0; r < racerCount && in.ok; ++r) {
    ReplayRacer racer;
    racer.racerName = in.String();
    std::size_t frames = in.U32();
    bool hasChassis = in.U8() != 0;
    // Summed in 64 bits, so a frame count near 2^32 does not wrap: 500 frames with chassis need
    // 500 * 21 * 4 = 42000 bytes. Past the limit, clearing ok ends the loop and leads to the bad
    // header error below, before frames are allocated.
    rawSize += std::uint64_t(frames) * ChannelsOf(hasChassis) * 4;
    if (rawSize > kMaxRawBytes) in.ok = false;
    layout.push_back({frames, hasChassis});
    recording.racers.push_back(std::move(racer));
  }
  std::uint32_t packedSize = in.U32();
  std::string_view packed = in.Take(packedSize);
  // The payload has to end exactly where the CRC begins; surplus bytes count as damage.
  if (!in.ok || in.at != bytes.size() - 4) {
    error = "damaged (bad header)";
    return std::nullopt;
  }
  std::optional<std::string> raw = kick::Inflate(packed, static_cast<std::size_t>(rawSize));
  if (!raw) {
    error = "damaged (its recording does not unpack)";
    return std::nullopt;
  }
  std::string_view rest = *raw;
  std::vector<float> channel;
  // Channels are cut off the front in the order EncodeReplay packed them, 4 * n bytes at a time,
  // which uses up rawSize bytes in total.
  for (std::size_t r = 0; r < layout.size(); ++r) {
    ReplayRacer& racer = recording.racers[r];
    std::size_t n = layout[r].frames;
    racer.vehicleState.assign(n, VehicleState{});
    for (std::size_t c = 0; c < kStateChannels; ++c) {
      UnpackChannel(rest.substr(0, 4 * n), n, channel);
      rest.remove_prefix(4 * n);
      for (std::size_t i = 0; i < n; ++i) *StateChannelRef(racer.vehicleState[i], c) = channel[i];
    }
    if (layout[r].hasChassis) {
      racer.motorbikeChassisState.assign(n, MotorbikeChassisState{});
      for (std::size_t c = 0; c < kChassisChannels; ++c) {
        UnpackChannel(rest.substr(0, 4 * n), n, channel);
        rest.remove_prefix(4 * n);
        for (std::size_t i = 0; i < n; ++i) *ChassisChannelRef(racer.motorbikeChassisState[i], c) = channel[i];
      }
    }
  }
  return recording;
}

bool WriteReplayFile(const std::filesystem::path& file, const ReplayRecording& recording) {
  return kick::Files::WriteAllText(file, EncodeReplay(recording));
}

std::optional<ReplayRecording> ReadReplayFile(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> bytes = kick::Files::ReadAllText(file);
  if (!bytes) {
    error = "cannot be read";
    return std::nullopt;
  }
  return DecodeReplay(*bytes, error);
}
