// Save file: fingerprint, serialize and write atomically; read, parse and verify.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

namespace {

namespace fs = std::filesystem;

// A live record the size of a well-played save: every bike and challenge level listed.
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "kickstand-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    kick::Files::SetDataFolder(folder_);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData& d = *SaveData::Instance;
    for (int i = 0; i < 20; ++i) {
      d.PlayersData.emplace_back(i == 0, 1);
      d.PlayersData.back().tires = {true, i % 2 == 0, false, false, i % 3 == 0, false};
    }
    for (int i = 0; i < 30; ++i) d.challengesData.push_back(ChallengeLevels{i < 5, i % 3});
    d.Coins = 12345;
    d.GameVolume = 0.8f;
  }
  ~SaveFolder() {
    SaveData::Instance.reset();
    kick::Files::SetDataFolder({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path folder_;
};

void BM_SaveFile_Save(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(GPDataBase::SaveProgress());
}
BENCHMARK(BM_SaveFile_Save)->Unit(benchmark::kMicrosecond);

void BM_SaveFile_Load(benchmark::State& state) {
  SaveFolder folder;
  GPDataBase::SaveProgress();
  for (auto _ : state) {
    *SaveData::Instance = SaveData{};
    GPDataBase::LoadProgress();
  }
  if (SaveData::Instance->Coins != 12345) state.SkipWithError("load reset the progress");
}
BENCHMARK(BM_SaveFile_Load)->Unit(benchmark::kMicrosecond);

// The in-memory part of a save: the fingerprint copy's text and its digest.
void BM_SaveFile_Fingerprint(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) benchmark::DoNotOptimize(GPDataBase::HashGenerator(GPDataBase::SaveObjectJSON()));
}
BENCHMARK(BM_SaveFile_Fingerprint)->Unit(benchmark::kMicrosecond);

}  // namespace
