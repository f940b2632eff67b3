/*
 * Plays the music tracks one after another on a source of their own, and the other sounds either
 * through a shared source or through short-lived objects placed in the world. StartMusic creates
 * the music source and begins the first track; until then Update has nothing to do. From there
 * Update polls the source and has PlayTrack start the next track when one ends.
 */
#include "racing/SoundManager.h"

#include "platform/Properties.h"
#include "shell/GameSettings.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

using namespace kick;

Handle<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
  instance = this;
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioSource) {
    AudioSource* own = gameObject().AddComponent<AudioSource>();
    own->playOnAwake = false;
    audioSource = own;
  }
  SetVolume();
}

void SoundManager::Start() {
  // The other MusicStart values start nothing here; the music then waits for a call to StartMusic.
  if (musicStart == MusicStart::Immediate) StartMusic();
}

void SoundManager::SetVolume() { GameSettings::ApplyAudio(); }

void SoundManager::StartMusic() {
  // An existing bgmAudio makes a second call do nothing, so two music sources never play over each
  // other.
  if (backgroundMusic.empty() || bgmAudio) return;
  GameObject* music = GameObject::Create("Background Music");
  AudioSource* source = music->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 0;
  // A single track repeats on the source itself, and Update then leaves it alone; a longer list
  // must not loop, or no track would end and let the next one in.
  source->loop = backgroundMusic.size() == 1;
  source->group = AudioGroup::Music;  // the player's music volume, apart from the effects
  source->volume = musicVolume;
  bgmAudio = source;
  int first = playMode == PlayMode::Random ? Random::Range(0, static_cast<int>(backgroundMusic.size())) : 0;
  PlayTrack(first);
}

void SoundManager::PlayTrack(int index) {
  AudioSource* source = bgmAudio.get();
  if (!source || index < 0 || index >= static_cast<int>(backgroundMusic.size())) return;
  lastIndex = trackIndex;
  trackIndex = index;
  source->clip = backgroundMusic[size_t(index)];
  source->Play();
  Log::Info("Music: " + (source->clip ? source->clip->name() : std::string("?")));
}

void SoundManager::Update() {
  AudioSource* source = bgmAudio.get();
  if (!source) return;
  int count = static_cast<int>(backgroundMusic.size());
  if (!source->isPlaying() && !source->loop && count > 0) {
    int next = 0;
    if (playMode == PlayMode::Order) {
      next = (trackIndex + 1) % count;
    } else if (count > 1) {
      // Any track but the one that just ended.
      next = Random::Range(0, count - 1);
      // The draw covers one track fewer than there are, and results from trackIndex upwards move
      // up by one. With 4 tracks and trackIndex 1, draws of 0, 1 and 2 become 0, 2 and 3.
      if (next >= trackIndex) ++next;
    }
    PlayTrack(next);
  }
  // Set again each frame, so a change to musicVolume is heard while a track is playing.
  source->volume = musicVolume;
}

void SoundManager::PlayDefaultSound(const AudioClipPtr& clip) {
  if (!clip) return;
  if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void SoundManager::PlayClip(const AudioClipPtr& clip, Vector3 position, float volume, float minDistance) {
  if (!clip) return;
  GameObject* shot = GameObject::Create("One shot audio");
  shot->transform().position(position);
  AudioSource* source = shot->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->spatialBlend = 1;
  source->volume = volume;
  source->minDistance = minDistance;
  source->Play();
  // The object exists only for this sound, so it is removed after the clip's length.
  Destroy(shot, clip->length());
}

const kick::PropertyTable* SoundManager::Properties() const {
  using F = kick::Fields<SoundManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<SoundManager>({
      F::Show("music", [](const SoundManager& c) { return std::string(c.bgmAudio && c.bgmAudio->isPlaying() ? "playing" : "off"); }),
      F::Field("trackIndex", &SoundManager::trackIndex),
      F::Show("loop", [](const SoundManager& c) { return c.bgmAudio && c.bgmAudio->loop; }),
  });
  return &table;
}
