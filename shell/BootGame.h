// BootGame: what runs once at application start, before the first scene
// loads: the live save record is created and the save file loaded.
#pragma once

class BootGame {
 public:
  // Creates the live save record with new-record values and loads the save
  // file, unless a live record already exists.
  static void InitGame();
};
