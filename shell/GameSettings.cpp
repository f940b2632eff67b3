/*
 * Keeps the sound settings directly in the live save record and pushes them to the audio listener
 * after each accepted change. Setters only mark the record dirty; the file is written later by
 * Save. Without a live record the getters answer full volume and sound on, and the setters do
 * nothing.
 */
#include "shell/GameSettings.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "shell/GPDataBase.h"
#include "shell/GameKeys.h"
#include "shell/SaveData.h"

namespace {

bool dirty = false;

float* Field(GameSettings::Volume which) {
  SaveData* d = SaveData::Instance.get();
  if (!d) return nullptr;
  switch (which) {
    case GameSettings::Volume::Game: return &d->GameVolume;
    case GameSettings::Volume::Music: return &d->MusicVolume;
    // Effects, and any value outside the enum.
    default: return &d->SFXVolume;
  }
}

}  // namespace

void GameSettings::Load() {
  if (SaveData* d = SaveData::Instance.get()) {
    bool repaired = false;
    for (auto [name, field] : {std::pair{"GameVolume", &d->GameVolume}, std::pair{"MusicVolume", &d->MusicVolume},
                               std::pair{"SFXVolume", &d->SFXVolume}}) {
      // Both ends are valid: 0 and 1 pass, while 1.2, -0.1 and NaN are replaced.
      if (std::isfinite(*field) && *field >= 0 && *field <= 1) continue;
      kick::Log::Warning(std::string("Setting ") + name + " '" + kick::FormatGeneral(*field) +
                         "' is not a volume from 0 to 1; using 1");
      *field = 1;
      repaired = true;
    }
    // Written here directly, since the flag is cleared just below and a later Save would skip the
    // repair.
    if (repaired) GPDataBase::SaveProgress();
  }
  dirty = false;
  ApplyAudio();
  gamekeys::Define();
}

float GameSettings::MasterVolume() {
  const SaveData* d = SaveData::Instance.get();
  if (!d) return 1;
  // Muting leaves GameVolume untouched, so turning the sound back on restores the former level.
  return d->UseSound ? d->GameVolume : 0.0f;
}

void GameSettings::ApplyAudio() {
  const SaveData* d = SaveData::Instance.get();
  kick::AudioListener::volume = MasterVolume();
  kick::AudioListener::musicVolume = d ? d->MusicVolume : 1;
  kick::AudioListener::effectsVolume = d ? d->SFXVolume : 1;
}

float GameSettings::GetVolume(Volume which) {
  const float* f = Field(which);
  return f ? *f : 1;
}

void GameSettings::SetVolume(Volume which, float value) {
  float* f = Field(which);
  if (!f || !std::isfinite(value)) return;
  value = value < 0 ? 0 : value > 1 ? 1 : value;
  // Compared after clamping: 1.5 sent to a volume already at 1 counts as no change and causes no
  // write.
  if (*f == value) return;
  *f = value;
  dirty = true;
  ApplyAudio();
}

bool GameSettings::UseSound() { return SaveData::Instance ? SaveData::Instance->UseSound : true; }

void GameSettings::SetUseSound(bool on) {
  if (!SaveData::Instance || SaveData::Instance->UseSound == on) return;
  SaveData::Instance->UseSound = on;
  dirty = true;
  ApplyAudio();
}

void GameSettings::Save() {
  if (!dirty) return;
  dirty = false;
  GPDataBase::SaveProgress();
}
