#include "racing/RaceUI.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "racing/Motorbike_Controller.h"
#include "racing/RaceManager.h"
#include "racing/RankManager.h"
#include "racing/Statistics.h"

using namespace kick;

Handle<RaceUI> RaceUI::instance;

void RaceUI::Awake() { instance = this; }

void RaceUI::Set(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text(value);
}

void RaceUI::Start() {
  for (auto* t : {&racingUI.countdown, &racingUI.raceInfo, &racingUI.finishedText, &rewardTexts.rewardCurrency,
                  &rewardTexts.rewardVehicle, &rewardTexts.rewardTrack})
    Set(*t, "");
  UpdateUIPanels();
}

void RaceUI::Update() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  if (!player) {
    for (Statistics* s : race->Racers())
      if (s->IsPlayer()) player = s;
  }
  Statistics* p = player.get();
  if (!p) return;
  RankManager* ranks = RankManager::instance.get();
  int total = ranks ? ranks->totalRacers : 1;
  if (race->_raceType == RaceType::Drift) Set(racingUI.rank, "Medal " + std::to_string(p->rank));
  else Set(racingUI.rank, "Pos " + std::to_string(p->rank) + "/" + std::to_string(total));
  if (race->_raceType == RaceType::TimeTrial) Set(racingUI.lap, "Lap " + std::to_string(p->lap));
  else Set(racingUI.lap, "Lap " + std::to_string(std::min(p->lap, race->totalLaps)) + "/" + std::to_string(race->totalLaps));
  if (race->_raceType == RaceType::Elimination) Set(racingUI.currentLapTime, RaceManager::FormatTime(race->eliminationCounter));
  else Set(racingUI.currentLapTime, p->currentLapTime);
  Set(racingUI.totalTime, p->totalRaceTime);
  if (auto* bike = p->GetComponent<Motorbike_Controller>())
    Set(racingUI.speed, FormatGeneral(bike->currentSpeed) + (bike->_speedUnit == SpeedUnit::MPH ? " mph" : " km/h"));
  Set(racingUI.wrongwayText, p->goingWrongway ? "WRONG WAY" : "");
  // The result list is rebuilt four times a second while the others ride in.
  resultAge_ += Time::unscaledDeltaTime();
  if ((race->raceCompleted || race->_raceState == RaceManager::RaceState::Complete ||
       race->_raceState == RaceManager::RaceState::KnockedOut) &&
      resultAge_ >= 0.25f) {
    resultAge_ = 0;
    Set(resultText, ResultLines());
  }
}

std::string RaceUI::ResultLines() const {
  RankManager* ranks = RankManager::instance.get();
  RaceManager* race = RaceManager::instance.get();
  if (!ranks || !race) return "";
  std::vector<Statistics*> racers = race->Racers();
  std::sort(racers.begin(), racers.end(), [](Statistics* a, Statistics* b) { return a->rank < b->rank; });
  std::string out;
  for (Statistics* s : racers) {
    std::string state = s->knockedOut ? "out" : s->finishedRace ? s->totalRaceTime : "racing";
    out += std::to_string(s->rank) + ". " + s->racerDetails.racerName + "  " + state + "\n";
  }
  return out;
}

void RaceUI::UpdateUIPanels() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  using S = RaceManager::RaceState;
  S state = race->_raceState;
  auto show = [](const Handle<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
  };
  show(racePanel, state == S::Racing);
  show(pausePanel, state == S::Paused);
  show(failRacePanel, state == S::KnockedOut);
  show(raceCompletePanel, state == S::Complete);
}

void RaceUI::RefreshInRaceStandings() {}

void RaceUI::SetCountDownText(const std::string& text) { Set(racingUI.countdown, text); }

void RaceUI::SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock) {
  Set(rewardTexts.rewardCurrency, currency.empty() ? "" : "+" + currency);
  Set(rewardTexts.rewardVehicle, vehicleUnlock);
  Set(rewardTexts.rewardTrack, trackUnlock);
}

void RaceUI::SetFailRace(const std::string& title, const std::string& reason) {
  Set(failTitle, title);
  Set(failReason, reason);
}

void RaceUI::SetFinishedText(const std::string& text) { Set(racingUI.finishedText, text); }

void RaceUI::DisableRacePanelChildren() {
  GameObject* panel = racePanel.get();
  if (!panel) return;
  Transform* keep = racingUI.finishedText ? &racingUI.finishedText->transform() : nullptr;
  for (int i = 0; i < panel->transform().childCount(); ++i) {
    Transform* child = panel->transform().GetChild(i);
    bool holdsFinished = keep && (keep == child || keep->IsChildOf(*child));
    child->gameObject().SetActive(holdsFinished);
  }
}

void RaceUI::ShowRaceInfo(const std::string& text, float seconds, Color color) { StartCoroutine(RaceInfo(text, seconds, color)); }

Routine RaceUI::RaceInfo(std::string text, float seconds, Color color) {
  Set(racingUI.raceInfo, text);
  co_await WaitForSeconds(seconds);
  if (racingUI.raceInfo && racingUI.raceInfo->text() == text) Set(racingUI.raceInfo, "");
}

void RaceUI::PauseResume() {
  if (RaceManager* race = RaceManager::instance.get()) race->PauseRace();
}

void RaceUI::Exit() {
  Time::timeScale(1);
  SceneManager::LoadScene(menuScene);
}

void RaceUI::Restart() {
  Time::timeScale(1);
  SceneManager::LoadScene("BikeRace");
}

std::string RaceUI::Describe() const {
  auto read = [](const Handle<Text>& t) { return t ? t->text() : std::string(); };
  return "countdown=\"" + read(racingUI.countdown) + "\" rank=\"" + read(racingUI.rank) + "\" lap=\"" + read(racingUI.lap) +
         "\" info=\"" + read(racingUI.raceInfo) + "\"";
}
