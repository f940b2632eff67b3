// The save file (SavedGame.json): whatever the bytes, the boot's load ends
// with a live record whose fingerprint matches it (an intact file loaded, or
// the progress reset), and what the game wrote back loads to the same record.
#include "fuzz/FuzzSupport.h"
#include "platform/Files.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto folder = fuzz::FreshFolder("data");
  Files::SetDataFolder(folder);
  fuzz::WriteFile(folder / "SavedGame.json", fuzz::Bytes(data, size));

  SaveData::Instance.reset();
  GPDataBase::LoadProgress();
  FUZZ_EXPECT(SaveData::Instance);
  const SaveData loaded = *SaveData::Instance;
  FUZZ_EXPECT(GPDataBase::HashGenerator(GPDataBase::SaveObjectJSON()) == loaded.hashOfSaveData);
  FUZZ_EXPECT(Files::Exists(GPDataBase::GetSavePath()));

  // The next start reads what this one left.
  SaveData::Instance.reset();
  GPDataBase::LoadProgress();
  FUZZ_EXPECT(*SaveData::Instance == loaded);
  SaveData::Instance.reset();
  return 0;
}
