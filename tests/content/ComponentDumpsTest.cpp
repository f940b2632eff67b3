// What `dump components` prints for every game behaviour of every scene, kept
// in tests/content/dumps/: scripts and tests read these texts, so a change to
// how a behaviour describes itself must be a choice, never a side effect.
// A meant change is written back with KICKSTAND_WRITE_DUMPS=1 and reviewed in
// the diff.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "app/runner/UiBridge.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "bike/BikeLookAtCamera.h"
#include "bike/Custom_Drag.h"
#include "bike/MobileCameraController.h"
#include "bike/RotateCameraMe.h"
#include "menu/BikeDetails.h"
#include "menu/BikeModificationManager.h"
#include "menu/BikeSelection.h"
#include "racing/GhostVehicle.h"
#include "racing/ReplayViewer.h"

using namespace kick;

namespace {

const std::filesystem::path kDumps = std::filesystem::path(__FILE__).parent_path() / "dumps";

// Every game behaviour (engine components have their own tests) that says
// something, as the runner prints it, in the order of the scene's objects.
std::string DumpAll() {
  std::string out;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying()) continue;
    for (auto& c : o->Components()) {
      if (c->IsDestroying()) continue;
      const std::string type = c->TypeName();
      if (std::string(typeid(*c).name()).rfind("N4kick", 0) == 0) continue;
      const std::string state = c->Describe();
      if (!state.empty()) out += "state " + UiObjectPath(*o) + " " + type + " " + state + "\n";
    }
  }
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first line that differs, with its neighbour in the other text.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (la != lb || ha != hb)
      return "line " + std::to_string(line) + "\n  kept: " + (ha ? la : "(end)") + "\n  now:  " + (hb ? lb : "(end)");
  }
}

struct Case {
  const char* file;
  const char* scene;
  std::vector<std::pair<const char*, int>> ints;
  std::vector<std::pair<const char*, const char*>> strings;
  float seconds;
};

class ComponentDumps : public test::ContentTest {
 protected:

  // Each case starts from a fresh engine and settings store, as a run would.
  void Check(const Case& c) {
    TearDown();
    SetUp();
    for (auto& [key, value] : c.ints) Prefs::SetInt(key, value);
    for (auto& [key, value] : c.strings) Prefs::SetString(key, value);
    SceneManager::LoadScene(c.scene);
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, c.scene);
    Step(c.seconds);
    Compare(c.file, DumpAll());
  }

  void Compare(const std::string& name, const std::string& got) {
    const std::filesystem::path file = kDumps / name;
    if (const char* write = std::getenv("KICKSTAND_WRITE_DUMPS"); write && *write == '1') {
      std::filesystem::create_directories(kDumps);
      std::ofstream(file) << got;
      return;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing (KICKSTAND_WRITE_DUMPS=1 writes it)";
    const std::string want = ReadFile(file);
    EXPECT_TRUE(want == got) << name << " differs at " << FirstDifference(want, got)
                             << "\n(a meant change is written back with KICKSTAND_WRITE_DUMPS=1)";
  }
};

}  // namespace

TEST_F(ComponentDumps, EveryMenuAndShellScene) {
  const Case cases[] = {
      {"splash_consent.txt", "Splash", {}, {}, 0.5f},
      {"splash_loading.txt", "Splash", {{"Consent", 1}}, {}, 1.0f},
      {"main_menu.txt", "MainMenu", {{"Consent", 1}, {"ProfileCreated", 1}}, {}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Check(c);
  }
}

TEST_F(ComponentDumps, EveryRidingScene) {
  const Case cases[] = {
      {"test_ground.txt", "TestGround", {{"Consent", 1}}, {}, 2.0f},
      {"free_ride.txt", "Mobile Demo Scene", {{"Consent", 1}}, {}, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Check(c);
  }
}

// During the countdown: every racer is on the grid with its behaviours, and
// little of what they show hangs on how the riders ride yet.
TEST_F(ComponentDumps, EveryRaceType) {
  const Case cases[] = {
      {"race_circuit.txt", "BikeRace", {{"Consent", 1}, {"Opponents", 3}, {"Laps", 2}, {"RaceTrack", 0}},
       {{"PlayerVehicle", "Sportbike_1"}, {"RaceType", "Circuit"}}, 4.0f},
      {"race_elimination.txt", "BikeRace", {{"Consent", 1}, {"Opponents", 3}, {"Laps", 2}, {"RaceTrack", 1}},
       {{"PlayerVehicle", "Sportbike_1"}, {"RaceType", "Elimination"}}, 4.0f},
      {"race_drift.txt", "BikeRace", {{"Consent", 1}, {"Opponents", 3}, {"Laps", 2}, {"RaceTrack", 2}},
       {{"PlayerVehicle", "Sportbike_1"}, {"RaceType", "Drift"}}, 4.0f},
      {"race_time_trial.txt", "BikeRace", {{"Consent", 1}, {"Laps", 2}, {"RaceTrack", 3}},
       {{"PlayerVehicle", "Sportbike_1"}, {"RaceType", "TimeTrial"}}, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Check(c);
  }
}

// Behaviours no scene holds yet (the garage's, the replay viewer's, a ghost),
// on an inactive object so they describe their first state.
TEST_F(ComponentDumps, BehavioursOutsideTheScenes) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  auto add = [&](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetParent(&shelf->transform());
    return g;
  };
  add("BikeSelection")->AddComponent<BikeSelection>();
  add("BikeDetails")->AddComponent<BikeDetails>();
  add("BikeModificationManager")->AddComponent<BikeModificationManager>();
  add("MobileCameraController")->AddComponent<MobileCameraController>();
  add("RotateCameraMe")->AddComponent<RotateCameraMe>();
  add("BikeLookAtCamera")->AddComponent<BikeLookAtCamera>();
  add("Custom_Drag")->AddComponent<Custom_Drag>();
  add("GhostVehicle")->AddComponent<GhostVehicle>();
  add("ReplayViewer")->AddComponent<ReplayViewer>();
  Frames(1);
  Compare("outside_the_scenes.txt", DumpAll());
}
