/*
 * Checks clip loading, source playback and what reaches the mixer, without a sound device. The
 * clip tests build WAV bytes in memory and feed them to the reader directly or through a temporary
 * content folder. The playback tests put a source in a fresh engine, step simulated time and
 * compare the source's clock with the time stepped. The content folder, clip cache, listener
 * settings and sink are process-wide, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerSink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace kick {
namespace {

using test::EngineTest;

// Builds a WAV file in memory: `frames` frames of a ramp, in the given format.
std::string MakeWav(int format, int bits, int channels, int rate, int frames) {
  std::string body;
  auto put = [&](std::string& s, uint32_t v, int bytes) {
    // WAV numbers are little-endian, so the lowest byte goes first: 0x400000 in three bytes
    // becomes 00 00 40.
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      float v = 0.5f;  // every sample reads 0.5 (close to it for 8-bit)
      // Format 3 is IEEE float, so the bit pattern of 0.5 is stored as it is; the cases below use
      // format 1, plain integer PCM, for the rest.
      if (format == 3) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        put(body, u, 4);
      } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, so (192 - 128) / 128 gives 0.5. The
        // wider ones are signed, and half of full scale is 16384 of 32768, 0x400000 of 0x800000
        // and so on.
        put(body, 192, 1);
      } else if (bits == 16) {
        put(body, 16384, 2);
      } else if (bits == 24) {
        put(body, 0x400000, 3);
      } else {
        put(body, 0x40000000u, 4);
      }
    }
  std::string fmt;
  put(fmt, static_cast<uint32_t>(format), 2);
  put(fmt, static_cast<uint32_t>(channels), 2);
  put(fmt, static_cast<uint32_t>(rate), 4);
  put(fmt, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(fmt, static_cast<uint32_t>(channels * bits / 8), 2);
  put(fmt, static_cast<uint32_t>(bits), 2);
  std::string out = "RIFF";
  put(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + body.size()), 4);
  out += "WAVE";
  out += "fmt ";
  put(out, static_cast<uint32_t>(fmt.size()), 4);
  out += fmt;
  out += "LIST";  // a chunk the reader must skip
  // Two bytes of content keep the chunk's length even, so no pad byte is due before "data".
  put(out, 2, 4);
  out += "xx";
  out += "data";
  put(out, static_cast<uint32_t>(body.size()), 4);
  out += body;
  return out;
}

TEST(AudioClipTest, ReadsTheCommonWavFormats) {
  struct Case {
    int format, bits, channels;
  } cases[] = {{1, 8, 1}, {1, 16, 1}, {1, 16, 2}, {1, 24, 1}, {1, 32, 2}, {3, 32, 2}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.bits) + "/" + std::to_string(c.channels));
    std::string error;
    auto clip = AudioClip::FromWav("x", MakeWav(c.format, c.bits, c.channels, 22050, 2205), &error);
    ASSERT_TRUE(clip) << error;
    // A sample here is one frame whatever the channel count: 2205 frames at 22050 a second last
    // 0.1 s, in stereo too.
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-5f);
    EXPECT_NEAR(clip->Sample(100, c.channels - 1), 0.5f, 0.01f);
  }
}

TEST(AudioClipTest, RejectsWhatIsNotAUsableWav) {
  std::string good = MakeWav(1, 16, 1, 22050, 10);
  // Cut just before the data chunk's name, so the RIFF header, format and LIST chunks are still in
  // order and only the samples are absent.
  std::string noData = good.substr(0, good.find("data"));
  std::string twelveBit = MakeWav(1, 12, 1, 22050, 10);
  const std::string cases[] = {"", "RIFF", "not a wav file at all", noData, twelveBit};
  for (auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav("bad", bytes, &error));
    EXPECT_FALSE(error.empty());
  }
  // A truncated data chunk keeps the whole frames that are there.
  auto cut = AudioClip::FromWav("cut", good.substr(0, good.size() - 5));
  ASSERT_TRUE(cut);
  // Ten 2-byte frames make 20 bytes; less 5 leaves 15, which is seven whole frames and one odd
  // byte that is dropped.
  EXPECT_EQ(cut->samples(), 7);
}

TEST(AudioClipTest, LoadsByNameFromTheContentFolderOnce) {
  auto dir = std::filesystem::temp_directory_path() / ("kick_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Audio");
  {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Load reads it.
    std::ofstream(dir / "Audio" / "Beep.wav", std::ios::binary) << MakeWav(1, 16, 1, 44100, 441);
  }
  AudioClip::SetContentFolder(dir);
  LogCapture log;
  auto a = AudioClip::Load("Beep");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Beep");
  // The same pointer comes back, so the second call was served from the cache.
  EXPECT_EQ(AudioClip::Load("Beep"), a);
  EXPECT_FALSE(AudioClip::Load("Missing"));
  EXPECT_FALSE(AudioClip::Load("Missing"));
  // This path leads back to the real Beep.wav, so the name itself has to be refused, not just a
  // file that isn't there.
  EXPECT_FALSE(AudioClip::Load("../Audio/Beep"));
  EXPECT_EQ(log.Lines().size(), 2u);  // one warning per bad name, not per call
  AudioClip::SetContentFolder({});
  AudioClip::ClearCache();
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, ShippedClipsAllLoad) {
  // The clips the repository ships (made by scripts/synth_sounds.py).
  auto folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
  // The path climbs three levels, from this file through tests/audio and tests to the root; moving
  // the file to another depth means changing that count.
  AudioClip::SetContentFolder(folder);
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder / "Audio")) {
    if (entry.path().extension() != ".wav") continue;
    auto clip = AudioClip::Load(entry.path().stem().string());
    ASSERT_TRUE(clip) << entry.path();
    EXPECT_GT(clip->length(), 0.01f) << entry.path();
    ++count;
  }
  // Without this an empty Audio folder would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
  AudioClip::SetContentFolder({});
  AudioClip::ClearCache();
}

// At 1000 frames a second a frame is a millisecond, so Tone(0.5f) has 500 frames.
AudioClipPtr Tone(float seconds, const char* name = "tone") {
  int frames = static_cast<int>(seconds * 1000);
  return AudioClip::Create(name, frames, 1, 1000, std::vector<float>(static_cast<size_t>(frames), 0.25f));
}

// The clip and playOnAwake are set after AddComponent, yet callers expect a playOnAwake source to
// be sounding on return. The BuildScope therefore has to stay open across these assignments.
AudioSource* MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
  BuildScope scope;
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->playOnAwake = playOnAwake;
  return s;
}

TEST_F(EngineTest, AudioSource_PlaysForTheClipLengthThenStops) {
  auto* s = MakeSource(Tone(1), true);
  EXPECT_TRUE(s->isPlaying());
  Step(0.5f);
  // One frame at 60 fps is about 0.017 s, so the tolerance allows the clock to be a frame out.
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  Step(0.6f);
  EXPECT_FALSE(s->isPlaying());

  s->pitch = 2;  // twice as fast
  s->Play();
  Step(0.3f);
  // time() counts seconds of the clip, not of the wait: 0.3 s at pitch 2 is 0.6. The next 0.3 s
  // would reach 1.2, past the 1 s clip, so it stops.
  EXPECT_NEAR(s->time(), 0.6f, 0.04f);
  Step(0.3f);
  EXPECT_FALSE(s->isPlaying());

  s->pitch = 1;
  s->loop = true;
  s->Play();
  Step(2.25f);
  EXPECT_TRUE(s->isPlaying());
  // 2.25 s of a looping 1 s clip is two full passes and 0.25 into the third.
  EXPECT_NEAR(s->time(), 0.25f, 0.03f);
}

TEST_F(EngineTest, AudioSource_PauseAndListenerPauseHoldPlayback) {
  auto* s = MakeSource(Tone(2));
  s->Play();
  Step(0.5f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Step(1);
  s->UnPause();
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  AudioListener::pause = true;
  Step(1);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  s->ignoreListenerPause = true;
  Step(0.5f);
  // The listener is still paused here; only the source's own flag lets it run from 0.5 to 1.0.
  EXPECT_NEAR(s->time(), 1.0f, 0.03f);
  AudioListener::pause = false;
}

// Something over the game (a full-screen ad, the window out of hand) holds
// every sound, the ones that ignore the listener's pause too, and each goes
// on from where it stood.
TEST_F(EngineTest, AudioSource_AHoldOnGameTimeHoldsEverySound) {
  auto* s = MakeSource(Tone(3));
  auto* ui = MakeSource(Tone(3));
  ui->ignoreListenerPause = true;
  s->Play();
  ui->Play();
  Step(0.5f);
  Time::Hold(TimeHold::FullScreenAd, true);
  Step(1);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  EXPECT_NEAR(ui->time(), 0.5f, 0.02f);
  Time::Hold(TimeHold::FullScreenAd, false);
  Step(0.5f);
  EXPECT_NEAR(s->time(), 1.0f, 0.03f);
  EXPECT_NEAR(ui->time(), 1.0f, 0.03f);
}

TEST_F(EngineTest, AudioSource_RunsOnRealTimeAndStopsWhenDisabled) {
  auto* s = MakeSource(Tone(2));
  s->Play();
  Time::timeScale(0);
  Step(0.5f);
  // Step counts real time, so the clip advances even with the game's time scale at zero.
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  Time::timeScale(1);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject().SetActive(true);
  EXPECT_FALSE(s->isPlaying());  // playOnAwake is off
}

TEST_F(EngineTest, AudioSource_OneShotsOverlapAndEndOnTheirOwn) {
  auto* s = MakeSource(Tone(5));
  s->PlayOneShot(Tone(0.5f, "short"));
  s->PlayOneShot(Tone(1.0f, "long"), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);  // the source's own clip is untouched
  Step(0.75f);
  // At 0.75 s the 0.5 s shot is over but the 1 s one still sounds; at 1.25 s both are done.
  EXPECT_TRUE(s->isPlaying());
  Step(0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(Tone(1));
  s->Stop();
  // Stop ends one-shots too, not only the source's own clip.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineTest, AudioSource_ThreeDSoundsFadeWithDistanceFromTheListener) {
  auto* s = MakeSource(Tone(1));
  s->minDistance = 2;
  s->maxDistance = 20;
  struct Case {
    AudioRolloffMode mode;
    float distance;
    float attenuation;
  } cases[] = {
      {AudioRolloffMode::Logarithmic, 1, 1},   {AudioRolloffMode::Logarithmic, 4, 0.5f},
      {AudioRolloffMode::Logarithmic, 20, 0.1f}, {AudioRolloffMode::Logarithmic, 100, 0.1f},
      {AudioRolloffMode::Linear, 2, 1},        {AudioRolloffMode::Linear, 11, 0.5f},
      {AudioRolloffMode::Linear, 30, 0},
  };
  // Logarithmic is minDistance / distance with the distance held to 2..20: 2 / 4 = 0.5, and 100
  // counts as 20, giving 0.1. Linear falls from 1 at 2 to 0 at 20: (20 - 11) / 18 = 0.5.
  for (auto c : cases) {
    s->rolloffMode = c.mode;
    EXPECT_NEAR(s->DistanceAttenuation(c.distance), c.attenuation, 1e-4f) << c.distance;
  }

  float l = 0, r = 0;
  s->spatialBlend = 1;
  s->rolloffMode = AudioRolloffMode::Logarithmic;
  s->transform().position({8, 0, 0});  // to the listener's right
  s->ComputeGains(1, l, r);
  EXPECT_NEAR(l, 1, 1e-4f);  // no listener: no attenuation, centred
  EXPECT_NEAR(r, 1, 1e-4f);
  GameObject::Create("Ears")->AddComponent<AudioListener>();
  s->ComputeGains(1, l, r);
  // Centred gains are 1 and 1, a power of 2, and panning keeps that sum. Fully right, the left
  // gain is 0 and the right about 0.354, the root of 2 * 0.0625.
  EXPECT_NEAR(l * l + r * r, 2 * 0.25f * 0.25f, 1e-4f);  // 2 / 8 = 0.25, power kept
  EXPECT_NEAR(l, 0, 1e-4f);
  AudioListener::volume = 0.5f;
  s->spatialBlend = 0;
  s->ComputeGains(1, l, r);
  // With spatialBlend 0 the source's position no longer counts, leaving just the listener's
  // volume.
  EXPECT_NEAR(l, 0.5f, 1e-4f);
  s->mute = true;
  s->ComputeGains(1, l, r);
  EXPECT_EQ(l + r, 0);
  AudioListener::volume = 1;
}

TEST_F(EngineTest, AudioSystem_SendsTheMixerWhatIsSounding) {
  struct Recorder : AudioMixerSink {
    std::vector<AudioVoice> last;
    int submits = 0;
    void Submit(std::vector<AudioVoice> v) override {
      last = std::move(v);
      ++submits;
    }
  } sink;
  AudioSystem::SetSink(&sink);
  auto* s = MakeSource(Tone(1), true);
  s->volume = 0.5f;
  Frames(1);
  ASSERT_EQ(sink.last.size(), 1u);
  uint64_t id = sink.last[0].id;
  EXPECT_NEAR(sink.last[0].gainLeft, 0.5f, 1e-4f);
  s->PlayOneShot(Tone(0.2f));
  Frames(1);
  ASSERT_EQ(sink.last.size(), 2u);
  // The source's own clip comes before its one-shots in the list, so index 0 is still the first
  // playback.
  EXPECT_EQ(sink.last[0].id, id);  // the same playback keeps its id
  EXPECT_NE(sink.last[1].id, id);
  s->time(0.5f);
  Frames(1);
  EXPECT_NE(sink.last[0].id, id);  // a seek is a new playback
  Step(1);
  // The mixer is sent an empty list once nothing sounds; otherwise the recorder would still hold
  // the last voices.
  EXPECT_TRUE(sink.last.empty());
  AudioSystem::SetSink(nullptr);
}

}  // namespace
}  // namespace kick
