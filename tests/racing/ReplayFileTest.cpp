/*
 * Checks that a recording survives EncodeReplay and DecodeReplay, and that bad bytes are refused
 * with a message instead of being played. SampleRace makes a repeatable recording and ExpectSame
 * compares it with what came back. The damage tests start from a good encoding and cut it, flip
 * bytes, raise the version or forge a count; the last test takes the same round trip through a
 * file on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "platform/Compression.h"
#include "platform/Files.h"
#include "racing/ReplayFile.h"

namespace {

// Racers riding a wobbly circle with changing inputs: smooth, like a race,
// with enough noise that nothing compresses by accident.
ReplayRecording SampleRace(int racers, int frames, bool chassis) {
  ReplayRecording rec;
  rec.trackScene = "Track_Coast";
  rec.raceType = "Circuit";
  // Wider than 32 bits, so a seed stored in half its width would come back different.
  rec.seed = 0x1234abcd5678ull;
  rec.fixedDeltaTime = 0.02f;
  // A fixed seed gives the same noise on each run, so a failing frame can be found again.
  std::mt19937 rng(7);
  std::normal_distribution<float> noise(0, 0.01f);
  for (int r = 0; r < racers; ++r) {
    ReplayRacer racer;
    racer.racerName = "Racer " + std::to_string(r);
    for (int i = 0; i < frames; ++i) {
      // Racers ride one radian apart at 0.05 radians a second. On a radius of 200 that is a speed
      // of 10, which is the factor in Velocity below, so positions and velocities agree.
      float t = i * 0.02f, a = 0.05f * t + r;
      VehicleState s;
      s.Position = {200 * std::cos(a) + noise(rng), 0.5f + noise(rng), 200 * std::sin(a) + noise(rng)};
      s.Rotation = {0, std::sin(a / 2), 0, std::cos(a / 2)};
      s.Velocity = {-10 * std::sin(a), noise(rng), 10 * std::cos(a)};
      s.AngularVelocity = {noise(rng), 0.05f, noise(rng)};
      // The inputs change in blocks of 50 frames, one second each: throttle is 0.4 in frames 0 to
      // 49 and full in 50 to 149, and the brake is on in blocks 0, 7, 14 and so on.
      s.Throttle = (i / 50) % 3 ? 1.0f : 0.4f;
      s.Brake = (i / 50) % 7 == 0 ? 1.0f : 0.0f;
      s.Steer = std::sin(t);
      racer.vehicleState.push_back(s);
      if (chassis) racer.motorbikeChassisState.push_back({{0, 0, std::sin(t) * 0.2f, 1}});
    }
    rec.racers.push_back(std::move(racer));
  }
  return rec;
}

// Velocities are kept to within 1/500 of their value; everything else exactly.
void ExpectVelocityNear(kick::Vector3 a, kick::Vector3 b) {
  for (auto [u, v] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}}) {
    // Infinity minus infinity is NaN, which would fail the tolerance check even for a perfect
    // copy, so infinities are compared directly.
    if (std::isinf(u)) {
      EXPECT_EQ(u, v);
      continue;
    }
    // The tolerance scales with the original value, so a zero has to come back as zero.
    EXPECT_LE(std::fabs(u - v), std::fabs(u) / 500) << u << " read back as " << v;
  }
}

// Compares bits rather than values: 0.0 and -0.0 differ here, and a NaN equals its own copy.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

void ExpectSame(const ReplayRecording& a, const ReplayRecording& b) {
  EXPECT_EQ(a.trackScene, b.trackScene);
  EXPECT_EQ(a.raceType, b.raceType);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_TRUE(SameBits(a.fixedDeltaTime, b.fixedDeltaTime));
  EXPECT_TRUE(SameBits(a.lapTime, b.lapTime));
  // The sizes are asserted before anything is indexed. A failed ASSERT leaves only this helper,
  // not the test that called it.
  ASSERT_EQ(a.racers.size(), b.racers.size());
  for (std::size_t r = 0; r < a.racers.size(); ++r) {
    const auto &x = a.racers[r], &y = b.racers[r];
    EXPECT_EQ(x.racerName, y.racerName);
    ASSERT_EQ(x.vehicleState.size(), y.vehicleState.size());
    ASSERT_EQ(x.motorbikeChassisState.size(), y.motorbikeChassisState.size());
    for (std::size_t i = 0; i < x.vehicleState.size(); ++i) {
      VehicleState p = x.vehicleState[i], q = y.vehicleState[i];
      ExpectVelocityNear(p.Velocity, q.Velocity);
      ExpectVelocityNear(p.AngularVelocity, q.AngularVelocity);
      // Both velocities have passed their looser check, so they are made equal in the copies and
      // memcmp can judge the remaining fields exactly. memcmp also reads padding, so a new field
      // that leaves a gap in VehicleState could break this.
      p.Velocity = q.Velocity;
      p.AngularVelocity = q.AngularVelocity;
      ASSERT_EQ(std::memcmp(&p, &q, sizeof(VehicleState)), 0) << "racer " << r << " frame " << i;
    }
    for (std::size_t i = 0; i < x.motorbikeChassisState.size(); ++i)
      ASSERT_EQ(std::memcmp(&x.motorbikeChassisState[i], &y.motorbikeChassisState[i], sizeof(MotorbikeChassisState)), 0);
  }
}

}  // namespace

TEST(ReplayFile, RoundTrip_RestoresEveryPoseBitForBit) {
  struct Case {
    int racers, frames;
    bool chassis;
  };
  // The small cases are the edges: no racers at all, a single frame with no earlier one to predict
  // from, and two frames.
  for (Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{1, 2, true}, Case{10, 600, true}, Case{3, 250, false}}) {
    ReplayRecording rec = SampleRace(c.racers, c.frames, c.chassis);
    rec.lapTime = 61.25f;
    std::string error;
    auto back = DecodeReplay(EncodeReplay(rec), error);
    ASSERT_TRUE(back) << error;
    ExpectSame(rec, *back);
  }
}

TEST(ReplayFile, RoundTrip_KeepsOddFloats) {
  ReplayRecording rec = SampleRace(1, 6, false);
  auto& s = rec.racers[0].vehicleState;
  s[1].Position.x = std::numeric_limits<float>::max();
  s[2].Position.x = -std::numeric_limits<float>::max();  // the prediction overflows here
  s[3].Position.y = std::numeric_limits<float>::denorm_min();
  s[4].Velocity.z = std::numeric_limits<float>::infinity();
  // Negative zero equals zero as a number, so only the bit comparison in ExpectSame notices a lost
  // sign.
  s[5].Steer = -0.0f;
  std::string error;
  auto back = DecodeReplay(EncodeReplay(rec), error);
  ASSERT_TRUE(back) << error;
  ExpectSame(rec, *back);
}

TEST(ReplayFile, DamagedFiles_AreRefusedWithAMessage) {
  const std::string good = EncodeReplay(SampleRace(4, 300, true));
  std::string error;
  ASSERT_TRUE(DecodeReplay(good, error));

  // Every cut is refused, and so is every single flipped byte we try.
  for (std::size_t cut : {std::size_t(0), std::size_t(5), std::size_t(12), good.size() / 3, good.size() - 1}) {
    // Cleared each time, so that a message left by the previous cut cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(DecodeReplay(std::string_view(good).substr(0, cut), error)) << "cut at " << cut;
    EXPECT_FALSE(error.empty());
  }
  // Starts behind the first 8 bytes and tries at most 37 places: for 3700 bytes the step is 101.
  for (std::size_t at = 8; at < good.size(); at += good.size() / 37 + 1) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x5a);
    error.clear();
    EXPECT_FALSE(DecodeReplay(bad, error)) << "byte " << at;
    EXPECT_FALSE(error.empty());
  }

  std::string notReplay = "{\"json\": true}";
  EXPECT_FALSE(DecodeReplay(notReplay, error));
  EXPECT_EQ(error, "not a replay file");

  std::string newer = good;
  // Byte 8 is the lowest byte of the version. Changing it also breaks the check sum, so the
  // version has to be looked at first for this message to appear.
  newer[8] = static_cast<char>(kReplayFormatVersion + 1);
  EXPECT_FALSE(DecodeReplay(newer, error));
  EXPECT_NE(error.find("newer version"), std::string::npos) << error;
}

TEST(ReplayFile, ForgedFrameCount_IsRefusedWithoutAllocatingIt) {
  // A header claiming four billion frames, with a check sum that fits it.
  std::string bytes = EncodeReplay(SampleRace(1, 3, false));
  // Takes off the old check sum, the last 4 bytes, so that a new one can be computed over the
  // changed content.
  bytes.resize(bytes.size() - 4);
  // Comes to 63. A string takes 2 bytes for its length plus its letters: "Track_Coast" 11,
  // "Circuit" 7, "Racer 0" 7. Other names in SampleRace would move the count.
  std::size_t framesAt = 8 + 4 + 8 + 4 + 4 + (2 + 11) + (2 + 7) + 4 + (2 + 7);
  for (int i = 0; i < 4; ++i) bytes[framesAt + i] = '\xff';
  std::uint32_t crc = kick::Crc32(bytes);
  // Lowest byte first: 0x11223344 is appended as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
  std::string error;
  EXPECT_FALSE(DecodeReplay(bytes, error));
  EXPECT_FALSE(error.empty());
}

TEST(ReplayFile, WrittenFile_PlaysBackIdentically_MissingFileIsAMessage) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("kickstand-replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ReplayRecording rec = SampleRace(2, 120, true);
  ASSERT_TRUE(WriteReplayFile(folder / "race.ksreplay", rec));
  std::string error;
  auto back = ReadReplayFile(folder / "race.ksreplay", error);
  ASSERT_TRUE(back) << error;
  ExpectSame(rec, *back);
  EXPECT_FALSE(ReadReplayFile(folder / "missing.ksreplay", error));
  EXPECT_EQ(error, "cannot be read");
  std::filesystem::remove_all(folder);
}
