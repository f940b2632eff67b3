// Settings store: reads are served from memory, writes commit to SQLite.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;
using kick::Prefs;

// A store on disk in a fresh folder, with `keys` int values; removed afterwards.
class DiskStore {
 public:
  explicit DiskStore(int keys) {
    std::string pattern = (fs::temp_directory_path() / "kickstand-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    file_ = folder_ / "prefs.sqlite";
    Prefs::Open(file_);
    for (int i = 0; i < keys; ++i) Prefs::SetInt("BusStatus" + std::to_string(i), i);
  }
  ~DiskStore() {
    Prefs::Close();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& File() const { return file_; }

 private:
  fs::path folder_;
  fs::path file_;
};

void BM_Prefs_GetInt(benchmark::State& state) {
  DiskStore store(200);
  Prefs::SetInt("TotalCoins", 500);
  const std::string key = "TotalCoins";
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt(key, 500));
}
BENCHMARK(BM_Prefs_GetInt);

void BM_Prefs_GetString(benchmark::State& state) {
  DiskStore store(200);
  Prefs::SetString("PlayerName", "Rider");
  const std::string key = "PlayerName";
  for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetString(key));
}
BENCHMARK(BM_Prefs_GetString);

void BM_Prefs_SetInt(benchmark::State& state) {
  DiskStore store(200);
  const std::string key = "TotalCoins";
  int value = 0;
  // A new value each time, so each call is a committed write.
  for (auto _ : state) Prefs::SetInt(key, ++value);
}
BENCHMARK(BM_Prefs_SetInt);

void BM_Prefs_SetString(benchmark::State& state) {
  DiskStore store(200);
  const std::string key = "NextFreeSpinTime";
  int n = 0;
  for (auto _ : state) {
    ++n;
    Prefs::SetString(key, "2024-05-01 10:00:" + std::to_string(n % 60) + "." + std::to_string(n));
  }
}
BENCHMARK(BM_Prefs_SetString);

void BM_Prefs_SetIntUnchanged(benchmark::State& state) {
  DiskStore store(200);
  const std::string key = "TotalCoins";
  Prefs::SetInt(key, 500);
  for (auto _ : state) Prefs::SetInt(key, 500);
}
BENCHMARK(BM_Prefs_SetIntUnchanged);

void BM_Prefs_Save(benchmark::State& state) {
  DiskStore store(200);
  int value = 0;
  for (auto _ : state) {
    Prefs::SetInt("TotalCoins", ++value);
    Prefs::Save();
  }
}
BENCHMARK(BM_Prefs_Save);

// Start-up cost: open and load a store of N keys.
void BM_Prefs_Open(benchmark::State& state) {
  DiskStore store(static_cast<int>(state.range(0)));
  Prefs::Close();
  for (auto _ : state) Prefs::Open(store.File());
}
BENCHMARK(BM_Prefs_Open)->Arg(100)->Arg(1000);

}  // namespace
