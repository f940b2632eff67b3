// GameSettings: the player's sound settings and what the game sets up from
// the stores at start. The sound lives in the save record: GameVolume (the
// whole game), MusicVolume, SFXVolume (every sound that is not music) and
// UseSound (off mutes everything); changes are heard at once and kept when
// the options screen closes (Save). A volume in the record that is not a
// number from 0 to 1 is read as 1, with a warning, and written back.
#pragma once

class GameSettings {
 public:
  GameSettings() = delete;

  // After the save record is loaded: checks its sound fields, applies them,
  // and reads the key bindings.
  static void Load();
  // The listener's volumes from the record (everything silent without sound).
  static void ApplyAudio();
  // The volume the whole game plays at now: GameVolume, or 0 with the sound off.
  static float MasterVolume();

  enum class Volume { Game, Music, Effects };
  static float GetVolume(Volume which);
  static void SetVolume(Volume which, float value);  // clamped to 0..1, heard at once
  static bool UseSound();
  static void SetUseSound(bool on);
  // Writes the record if a setting changed since the last save.
  static void Save();
};
