// SoundManager: the race's background music (in order or shuffled, at
// musicVolume) and its fixed sounds: the countdown, the start, checkpoints
// and speed traps, and one-shots placed in the world (crashes).
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
}

struct DefaultSounds {
  kick::AudioClipPtr countdownSound, startRaceSound, checkpointSound, speedTrapSound;
};

struct AdditionalGameSounds {
  std::string soundName;
  kick::AudioClipPtr sound;
};

enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };
enum class PlayMode { Order = 0, Random = 1 };

class SoundManager : public kick::Behaviour {
 public:
  static kick::Handle<SoundManager> instance;

  kick::Handle<kick::AudioSource> audioSource;
  DefaultSounds defaultSounds;
  std::vector<AdditionalGameSounds> additionalGameSounds;
  MusicStart musicStart = MusicStart::BeforeCountdown;
  PlayMode playMode = PlayMode::Order;
  float musicVolume = 0.25f;
  std::vector<kick::AudioClipPtr> backgroundMusic;
  kick::Handle<kick::AudioSource> bgmAudio;
  int trackIndex = 0;
  int lastIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartMusic();
  void PlayDefaultSound(const kick::AudioClipPtr& clip);
  void PlayClip(const kick::AudioClipPtr& clip, kick::Vector3 position, float volume, float minDistance);
  void SetVolume();

  const kick::PropertyTable* Properties() const override;

 private:
  void PlayTrack(int index);
};
