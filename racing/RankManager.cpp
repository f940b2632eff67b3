#include "racing/RankManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "racing/DriftPointController.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

Handle<RankManager> RankManager::instance;

void RankManager::Awake() { instance = this; }

void RankManager::Start() {
  clock_ = 0;
  nextHandOut_ = 0.1f;
}

void RankManager::FixedUpdate() {
  OrderStandings();
  clock_ += Time::fixedDeltaTime();
  if (clock_ + 1e-4f >= nextHandOut_) {
    nextHandOut_ += 0.5f;
    SetRanks();
  }
}

void RankManager::RefreshRacerCount() {
  auto racers = FindObjectsOfType<Statistics>();
  totalRacers = static_cast<int>(racers.size());
  for (Statistics* s : racers) {
    auto* tracker = s->GetComponent<ProgressTracker>();
    if (!tracker) continue;
    auto it = std::find_if(racerStats.begin(), racerStats.end(), [&](const Handle<ProgressTracker>& h) { return h.get() == tracker; });
    if (s->knockedOut) {
      if (it != racerStats.end()) {
        racerStats.erase(it);
        knockedOut_.push_back(&s->gameObject());
      }
    } else if (it == racerStats.end()) {
      racerStats.push_back(tracker);
    }
  }
  if (static_cast<int>(racerRanks.size()) > totalRacers) racerRanks.resize(size_t(totalRacers));
  currentRacers = static_cast<int>(racerStats.size());
}

void RankManager::OrderStandings() {
  RaceManager* race = RaceManager::instance.get();
  // Trackers of destroyed racers drop out of the standings.
  racerStats.erase(std::remove_if(racerStats.begin(), racerStats.end(), [](const Handle<ProgressTracker>& h) { return !h; }),
                   racerStats.end());
  currentRacers = static_cast<int>(racerStats.size());
  for (int j = 0; j < currentRacers && j < static_cast<int>(racerRanks.size()); ++j) {
    ProgressTracker* tracker = racerStats[size_t(j)].get();
    Statistics* stats = tracker->_statistics.get();
    Ranker& r = racerRanks[size_t(j)];
    r.racer = &tracker->gameObject();
    r.raceCompletion = tracker->raceCompletion - (stats ? float(stats->rank) / 10000.0f : 0);
    r.speedRecord = stats ? stats->speedRecord : 0;
    r.finished = stats && stats->finishedRace;
    r.finishTime = stats ? stats->finishTime : 0;
  }
  // Behind the racers still in: those knocked out, the last to go first; the
  // rest of the table is empty.
  size_t row = size_t(std::max(currentRacers, 0));
  for (auto it = knockedOut_.rbegin(); it != knockedOut_.rend() && row < racerRanks.size(); ++it)
    if (GameObject* g = it->get()) racerRanks[row++] = Ranker{g, -1, 0, false, 0};
  for (; row < racerRanks.size(); ++row) racerRanks[row] = Ranker{};
  bool bySpeed = race && race->rules().standing == RaceRules::Standing::BySpeedRecord;
  // Ascending and then reversed, as the standings have always been built:
  // equal keys keep the order the reverse gives them. Outside a speed trap a
  // racer who has finished is ahead of every racer still riding and of those
  // who finished after it: every finisher shows 100 % completion, which
  // cannot tell them apart.
  auto live = racerRanks.begin() + std::min<long>(currentRacers, long(racerRanks.size()));
  std::stable_sort(racerRanks.begin(), live, [&](const Ranker& a, const Ranker& b) {
    if (bySpeed) return a.speedRecord < b.speedRecord;
    if (a.finished != b.finished) return b.finished;
    if (a.finished) return a.finishTime > b.finishTime;
    return a.raceCompletion < b.raceCompletion;
  });
  std::reverse(racerRanks.begin(), live);
}

void RankManager::RefreshStandings() {
  OrderStandings();
  SetRanks();
}

void RankManager::SetRanks() {
  RaceManager* race = RaceManager::instance.get();
  // Finished racers keep their places (they are ordered by finishing time),
  // so the ranks go on being handed out after the player's finish: the
  // results show the riders still coming in at their real places.
  if (currentRacers == 0) return;
  for (int j = 0; j < currentRacers && j < static_cast<int>(racerRanks.size()); ++j) {
    GameObject* racer = racerRanks[size_t(j)].racer.get();
    if (!racer) continue;
    auto* stats = racer->GetComponent<Statistics>();
    if (!stats) continue;
    if (race && race->rules().standing == RaceRules::Standing::ByDriftMedal) {
      auto* drift = racer->GetComponent<DriftPointController>();
      float p = drift ? drift->totalDriftPoints : 0;
      stats->rank = p >= race->goldDriftPoints ? 1 : p >= race->silverDriftPoints ? 2 : p >= race->bronzeDriftPoints ? 3 : 4;
    } else {
      stats->rank = j + 1;
    }
  }
}

std::string RankManager::Describe() const {
  return "totalRacers=" + std::to_string(totalRacers) + " currentRacers=" + std::to_string(currentRacers);
}
