// Shared set-up for the race tests: the engine with the race content, race
// bikes on flat ground, and a whole race on a small oval built from track
// data, with the race manager configured by the test.
#pragma once

#include <cmath>
#include <functional>

#include "Fixture.h"
#include "content/BikeContent.h"
#include "content/Content.h"
#include "content/RaceContent.h"
#include "content/RaceTrackBuilder.h"
#include "content/RaceTrackFile.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "racing/Motorbike_Controller.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"
#include "racing/RaceManager.h"
#include "racing/RankManager.h"
#include "racing/Statistics.h"
#include "racing/Vexa_InputManager.h"

namespace kick::test {

class RaceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetSettings();
    RegisterContent();
  }

  // A race bike from its template on flat ground, settled for a second.
  Motorbike_Controller* BikeOnFlat(const std::string& templ = "PlayerVehicles/Sportbike_1", Vector3 at = {0, 0.4f, 0}) {
    testground::FlatGround(1500, 50);
    GameObject* g = Instantiate(Templates::Find(templ), at, Quaternion::Identity());
    auto* bike = g->GetComponent<Motorbike_Controller>();
    if (auto* p = g->GetComponent<PlayerControl>()) p->enabled(false);
    Step(1);
    return bike;
  }

  // An oval about 700 units round with `spawns` grid slots.
  static TrackData Oval(int spawns = 10) {
    TrackData t;
    t.file = "oval";
    t.name = "Oval";
    t.roadWidth = 16;
    for (int i = 0; i < 24; ++i) {
      float a = 2 * 3.14159265f * float(i) / 24;
      t.nodes.push_back({{160 * std::sin(a), 0, 80 * std::cos(a) - 80}, 0, 0});
    }
    auto marker = [](float distance, float offset, const char* type = "") {
      TrackMarker m;
      m.distance = distance;
      m.offset = offset;
      m.type = type;
      return m;
    };
    for (int i = 0; i < spawns; ++i) t.spawnPoints.push_back(marker(-12.0f - 8.0f * float(i / 2), i % 2 ? 3.5f : -3.5f));
    t.checkpoints.push_back(marker(150, 0, "TimeCheckpoint"));
    t.checkpoints.push_back(marker(300, 0, "Speedtrap"));
    return t;
  }

  // The race objects of the host scene on `track`, configured by `set`
  // before the race manager wakes; the player's bike on autopilot.
  RaceManager* Race(const TrackData& track, const std::function<void(RaceManager&)>& set, bool autopilot = true) {
    {
      BuildScope scope;
      BuildRaceTrack(track);
      GameObject::Create("Input")->AddComponent<Vexa_InputManager>();
      GameObject::Create("Ranks")->AddComponent<RankManager>();
      auto* race = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
      race->playerCar = Templates::Find("PlayerVehicles/Sportbike_1");
      race->opponentCars = AiBikeTemplates();
      race->countdownDelay = 0;
      set(*race);
    }
    Frames(2);
    if (autopilot)
      if (Statistics* p = Player()) p->AIMode();
    return RaceManager::instance.get();
  }

  static Statistics* Player() {
    for (Statistics* s : FindObjectsOfType<Statistics>())
      if (s->IsPlayer()) return s;
    return nullptr;
  }
  static std::vector<Statistics*> Racers() { return FindObjectsOfType<Statistics>(); }
};

}  // namespace kick::test
