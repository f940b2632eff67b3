/*
 * Creates the record, then loads progress, then settings, which check and apply loaded volumes.
 */
#include "shell/BootGame.h"

#include <memory>

#include "shell/GPDataBase.h"
#include "shell/GameSettings.h"
#include "shell/SaveData.h"

void BootGame::InitGame() {
  if (SaveData::Instance) return;
  SaveData::Instance = std::make_shared<SaveData>();
  GPDataBase::LoadProgress();
  GameSettings::Load();
}
