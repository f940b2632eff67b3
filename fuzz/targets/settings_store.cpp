// The settings store (prefs.sqlite) opened from any bytes: a damaged file is
// set aside for an empty store, never a stop; what it loads reads back as
// stored; a race takes its preferences from it within what a race holds
// (1..1000 laps, 0..99 opponents); and a value set after opening is there on
// the next start.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "racing/DataLoader.h"
#include "racing/RaceManager.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto folder = fuzz::FreshFolder("store");
  auto file = folder / "prefs.sqlite";
  fuzz::WriteFile(file, fuzz::Bytes(data, size));

  Prefs::Open(file);
  auto entries = Prefs::All();
  FUZZ_EXPECT(std::is_sorted(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key < b.key; }));
  for (auto& e : entries) {
    FUZZ_EXPECT(Prefs::HasKey(e.key));
    switch (e.type) {
      case PrefType::Int: FUZZ_EXPECT(Prefs::GetInt(e.key, e.intValue ^ 1) == e.intValue); break;
      case PrefType::Float: {
        float v = Prefs::GetFloat(e.key, 0.5f);
        FUZZ_EXPECT(v == e.floatValue || (v != v && e.floatValue != e.floatValue));
        break;
      }
      case PrefType::String: FUZZ_EXPECT(Prefs::GetString(e.key, e.stringValue + "?") == e.stringValue); break;
    }
  }
  FUZZ_EXPECT(!Prefs::IsReadOnly());

  {
    Engine& engine = fuzz::FreshEngine(false);
    (void)engine;
    RaceManager* race = nullptr;
    DataLoader* loader = nullptr;
    {
      BuildScope scope;
      auto* g = GameObject::Create("Race");
      loader = g->AddComponent<DataLoader>();
      race = g->AddComponent<RaceManager>();
      race->enabled(false);
    }
    loader->LoadRacePreferences(*race);
    FUZZ_EXPECT(race->totalLaps >= 1 && race->totalLaps <= 1000);
    FUZZ_EXPECT(race->totalRacers >= 1 && race->totalRacers <= 100);
  }
  Prefs::SetInt("FuzzProbe", 7);
  Prefs::Close();

  Prefs::Open(file);
  FUZZ_EXPECT(Prefs::GetInt("FuzzProbe", 0) == 7);
  Prefs::Close();
  return 0;
}
