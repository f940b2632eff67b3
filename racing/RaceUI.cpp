/*
 * Drives the race screen from the race manager's state, the rank manager's table and the player's
 * Statistics. Start blanks the texts and sets up the layout for the race type; after that Update
 * looks for the player, rewrites the common texts, fills the view that belongs to the current
 * state and finishes with the bike's gauges. Switching panels is not part of Update, so a state
 * change after Start shows only once UpdateUIPanels is called. Messages, fades and scene changes
 * run as coroutines beside Update, and a scene change also depends on Update to move the loading
 * bar and report it full.
 */
#include "racing/RaceUI.h"

#include <algorithm>
#include <cmath>

#include "bike/DragSteering.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "racing/DriftPointController.h"
#include "racing/Motorbike_Controller.h"
#include "racing/PlayerControl.h"
#include "racing/RaceManager.h"
#include "racing/RankManager.h"
#include "racing/ReplayManager.h"
#include "racing/Statistics.h"
#include "services/MaxAdsManager.h"

using namespace kick;

Handle<RaceUI> RaceUI::instance;

namespace {

using State = RaceManager::RaceState;

// The helpers below skip a handle with nothing behind it, so a scene may leave a text or image
// unwired without every caller having to check.
void Set(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text(value);
}

std::string TextOf(const Handle<Text>& text) { return text ? text->text() : std::string(); }

void Show(const Handle<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

void Tint(const Handle<Text>& text, Color c) {
  if (Text* t = text.get()) t->color = c;
}

void Paint(const Handle<Image>& image, Color c) {
  if (Image* i = image.get()) i->color = c;
}

void ShowImage(const Handle<Image>& image, bool on) {
  if (Image* i = image.get()) i->gameObject().SetActive(on);
}

// The racers in standings order (the leader first), stopping at the first
// entry that holds no racer.
std::vector<Statistics*> Standings() {
  std::vector<Statistics*> out;
  RankManager* ranks = RankManager::instance.get();
  if (!ranks) return out;
  // The count and the table can differ in length: RefreshRacerCount trims a table that is too long
  // but does not lengthen a short one, so both bounds are needed.
  for (int i = 0; i < ranks->totalRacers && i < static_cast<int>(ranks->racerRanks.size()); ++i) {
    GameObject* g = ranks->racerRanks[size_t(i)].racer.get();
    Statistics* s = g ? g->GetComponent<Statistics>() : nullptr;
    if (!s) break;
    out.push_back(s);
  }
  return out;
}

std::string LapTimeOf(const Statistics& s) { return s.currentLapTime; }

}  // namespace

void RaceUI::Awake() { instance = this; }

void RaceUI::Start() {
  if (fadeOnStart && screenFade) ScreenFadeOut(fadeSpeed);
  // Clearing has to come before RefreshInRaceStandings: it hides every standings row, and the
  // refresh then shows the rows that have a racer. In the opposite order the rows would stay
  // hidden until another refresh.
  ClearTexts();
  ConfigureForRaceType();
  // The race may have spawned its racers already.
  RefreshInRaceStandings();
  UpdateUIPanels();
}

void RaceUI::ClearTexts() {
  for (RacerInfoUI& row : startingGrid) {
    Set(row.position, "");
    Set(row.name, "");
    Set(row.vehicleName, "");
  }
  for (size_t i = 0; i < racingUI.inRaceStandings.size(); ++i) {
    RacerInfoUI& row = racingUI.inRaceStandings[i];
    // The place number is written only here. FillStandings changes the names and colours but not
    // this text, so row 0 reads 1 for the whole race, whoever holds it.
    Set(row.position, std::to_string(i + 1));
    if (Text* t = row.position.get())
      if (Transform* parent = t->transform().parent()) parent->gameObject().SetActive(false);
  }
  for (RacerInfoUI& row : raceResults) {
    for (auto* t : {&row.position, &row.name, &row.vehicleName, &row.bestLapTime, &row.totalTime}) Set(*t, "");
    ShowImage(row.plate, false);  // until a racer fills the row
  }
  for (auto* t : {&racingUI.raceInfo, &racingUI.countdown, &racingUI.finishedText, &rewardTexts.rewardCurrency,
                  &rewardTexts.rewardVehicle, &rewardTexts.rewardTrack})
    Set(*t, "");
  // Hides the object around the countdown, unless that is the race panel itself: switching it off
  // would take all the in-race texts with it. SetCountDownText makes the same distinction.
  if (Text* c = racingUI.countdown.get())
    if (Transform* parent = c->transform().parent(); parent && parent != &racePanel->transform())
      parent->gameObject().SetActive(false);
}

void RaceUI::ConfigureForRaceType() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  bool drift = race->rules().scoresDrift;
  Show(driftUI.driftPanel, drift);
  // The drift points sit where the standings do.
  if (!racingUI.inRaceStandings.empty())
    if (Text* t = racingUI.inRaceStandings[0].position.get())
      if (Transform* row = t->transform().parent())
        if (Transform* standings = row->parent()) standings->gameObject().SetActive(!drift);
  // Exactly one of the two results panels is on, chosen by the same rule that later makes Update
  // call FillDriftResults or FillRaceResults. Keep the two choices in step, or results are written
  // to a hidden panel.
  Show(driftResultsPanel, drift);
  Show(raceResultsPanel, !drift);
  if (drift) {
    // The medal thresholds are written once, at Start; a later change to them in the race manager
    // would not reach these texts.
    Set(driftUI.goldPoints, FormatN0(race->goldDriftPoints));
    Set(driftUI.silverPoints, FormatN0(race->silverDriftPoints));
    Set(driftUI.bronzePoints, FormatN0(race->bronzeDriftPoints));
  }
}

void RaceUI::RefreshInRaceStandings() {
  RankManager* ranks = RankManager::instance.get();
  int racers = ranks ? ranks->totalRacers : 0;
  // With fewer than two racers there is nothing to rank and the rows are left as they are, which
  // after ClearTexts means hidden. With 3 racers and 5 rows, rows 0 to 2 are shown and 3 and 4
  // hidden. Knocked-out racers count too, since totalRacers includes them.
  if (racers < 2) return;
  for (size_t i = 0; i < racingUI.inRaceStandings.size(); ++i) {
    Text* t = racingUI.inRaceStandings[i].position.get();
    if (!t) continue;
    if (Transform* parent = t->transform().parent()) parent->gameObject().SetActive(static_cast<int>(i) < racers);
  }
}

// Each panel is tested against the one current state, so at most one of these six is on, and a
// state not named here turns them all off.
void RaceUI::UpdateUIPanels() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  State state = race->_raceState;
  Show(startingGridPanel, state == State::StartingGrid);
  Show(racePanel, state == State::Racing);
  Show(pausePanel, state == State::Paused);
  Show(failRacePanel, state == State::KnockedOut);
  Show(raceCompletePanel, state == State::Complete);
  Show(replayPanel, state == State::Replay);
}

void RaceUI::Update() {
  // The bar is a timer and does not measure loading: it gains 0.2 a second, so a slider from 0 to
  // 1 takes 5 seconds. This block stands before the early returns below so that it also runs
  // without a race manager or a player.
  if (startLoading) {
    if (Slider* bar = loadingBar.get()) {
      bar->value(bar->value() + 0.2f * Time::deltaTime());
      if (bar->value() >= bar->maxValue()) {
        startLoading = false;
        isLoadingComplete = true;
      }
    } else {
      // With no slider the loading counts as complete at once; otherwise LoadScene would wait
      // forever for isLoadingComplete.
      startLoading = false;
      isLoadingComplete = true;
    }
  }
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  // The player may appear after this screen does, so the search is repeated every frame until an
  // object tagged Player with a Statistics is found. The return also covers the frame that finds
  // it, which lets everything below use player without a check.
  if (!player) {
    if (GameObject* g = GameObject::FindWithTag("Player")) {
      player = g->GetComponent<Statistics>();
      driftpointcontroller = g->GetComponent<DriftPointController>();
    }
    return;
  }
  UpdateRaceTexts();
  switch (race->_raceState) {
    case State::StartingGrid: FillStartingGrid(); break;
    case State::Racing:
      FillStandings();
      Set(racingUI.wrongwayText, player->goingWrongway ? "Wrong Way!" : "");
      if (Image* img = racingUI.wrongwayImage.get()) img->enabled(player->goingWrongway);
      break;
    case State::Complete:
      if (race->rules().scoresDrift) FillDriftResults();
      else FillRaceResults();
      break;
    case State::Replay:
      if (Image* bar = progressBar.get())
        if (ReplayManager* replay = ReplayManager::instance.get()) bar->fillAmount(replay->ReplayPercent);
      break;
    default: break;
  }
  UpdateVehicleGauges();
}

void RaceUI::UpdateRaceTexts() {
  RaceManager* race = RaceManager::instance.get();
  Statistics& p = *player;
  RankManager* ranks = RankManager::instance.get();
  // Counts the racers still in, so after a knock-out in a field of 6 the text goes from "/6" to
  // "/5". Without a rank manager the player is taken to ride alone.
  int active = ranks ? ranks->currentRacers : 1;
  std::string laps = "Lap " + std::to_string(p.lap) + "/" + std::to_string(race->totalLaps);
  std::string last = "Last " + (p.prevLapTime.empty() ? std::string("--:--:--") : p.prevLapTime);
  std::string scene = SceneManager::GetActiveScene().name;
  // The stored best time is kept per scene, under "BestTime" followed by the active scene's name.
  // The track scene therefore has to be the active one for its own record to be found.
  std::string stored = Prefs::GetString("BestTime" + scene, "");
  std::string best = "Best " + (stored.empty() ? std::string("--:--:--") : stored);
  std::string total = "Total " + p.totalRaceTime;
  std::string rank = "Pos " + std::to_string(p.rank) + "/" + std::to_string(active);
  const RaceRules& rules = race->rules();
  Set(racingUI.rank, rules.showsRank ? rank : "");
  switch (rules.lapText) {
    case RaceRules::LapText::LapOfLaps: Set(racingUI.lap, laps); break;
    case RaceRules::LapText::LapOnly: Set(racingUI.lap, "Lap " + std::to_string(p.lap)); break;
    case RaceRules::LapText::CheckpointsOfAll: {
      int perLap = static_cast<int>(p.checkpoints.size());
      // The total covers the whole race: 8 checkpoints a lap over 3 laps reads "/24".
      Set(racingUI.lap, "CP " + std::to_string(p.checkpoint) + "/" + std::to_string(perLap * race->totalLaps));
      break;
    }
  }
  // In a race that shows elimination time, this line carries the race manager's elimination
  // counter in place of the player's lap time; the label in front comes from the same rules.
  std::string time = rules.showsEliminationTime ? RaceManager::FormatTime(race->eliminationCounter) : LapTimeOf(p);
  Set(racingUI.currentLapTime, rules.timeLabel + time);
  Set(racingUI.totalTime, rules.showsTotalAndLastLap ? total : "");
  Set(racingUI.previousLapTime, rules.showsTotalAndLastLap ? last : "");
  Set(racingUI.bestLapTime, best);
  if (rules.scoresDrift) {
    if (DriftPointController* d = driftpointcontroller.get()) {
      Set(driftUI.totalDriftPoints, FormatN0(d->totalDriftPoints) + " Pts");
      // A blank text hides the line: the running points show only above zero, and the multiplier
      // below only from 2 up.
      Set(driftUI.currentDriftPoints, d->currentDriftPoints > 0 ? "+ " + FormatN0(d->currentDriftPoints) + " Pts" : "");
      Set(driftUI.driftMultiplier, d->driftMultiplier >= 2 ? "x " + std::to_string(d->driftMultiplier) : "");
    } else {
      Set(driftUI.totalDriftPoints, "0 Pts");
    }
  }
}

void RaceUI::UpdateVehicleGauges() {
  Motorbike_Controller* bike = player ? player->GetComponent<Motorbike_Controller>() : nullptr;
  if (!bike) return;
  std::string speed = std::to_string(static_cast<int>(bike->currentSpeed)) + (bike->_speedUnit == SpeedUnit::MPH ? "MPH" : "KPH");
  std::string gear = std::to_string(bike->currentGear);
  Set(vehicleUI.currentSpeed, speed);
  Set(vehicleUI.currentGear, gear);
  VehicleUI& v = vehicleUI;
  // The largest angle also serves as the speed scale. With the default values, speed 110 gives 110
  // / 220 * 0.85 = 0.425, and -20 + 240 * 0.425 = 82 degrees, applied below as -82 about z. The
  // clamp holds the needle at 220 from a speed of about 259 upwards.
  v.needleRotation = v.minNeedleAngle + (v.maxNeedleAngle - v.minNeedleAngle) *
                                            Mathf::Clamp01(bike->currentSpeed / v.maxNeedleAngle * v.rotationMultiplier);
  if (Transform* needle = v.needle.get()) {
    Vector3 e = needle->localEulerAngles();
    needle->localEulerAngles({e.x, e.y, -v.needleRotation});
  }
  if (Image* nitro = v.nitroBar.get()) nitro->fillAmount(bike->nitroCapacity);
  if (!looked3DTexts_) {
    // Set before the search and whatever it finds, so the lookup by name runs once and not every
    // frame. A 3D text created later is not picked up.
    looked3DTexts_ = true;
    if (GameObject* g = GameObject::Find("3DSpeedText")) v.speedText3D = g->GetComponent<TextMesh>();
    if (GameObject* g = GameObject::Find("3DGearText")) v.gearText3D = g->GetComponent<TextMesh>();
  }
  if (TextMesh* t = v.speedText3D.get()) t->text = speed;
  if (TextMesh* t = v.gearText3D.get()) t->text = gear;
}

// Shared by the live standings and the race results so that a racer reads the same in both; the
// starting grid uses the bare name.
std::string RaceUI::RacerRowName(Statistics& racer) const {
  RaceManager* race = RaceManager::instance.get();
  std::string name = racer.racerDetails.racerName;
  if (race && race->rules().speedInStandings) name += " [" + FormatGeneral(racer.speedRecord) + " mph]";
  return name;
}

void RaceUI::FillStartingGrid() {
  std::vector<Statistics*> order = Standings();
  for (size_t i = 0; i < order.size() && i < startingGrid.size(); ++i) {
    // Prints the racer's own rank, not the row number: in a race ranked by drift medal several
    // racers can hold the same rank.
    Set(startingGrid[i].position, std::to_string(order[i]->rank));
    Set(startingGrid[i].name, order[i]->racerDetails.racerName);
    Set(startingGrid[i].vehicleName, order[i]->racerDetails.vehicleName);
  }
}

void RaceUI::FillStandings() {
  std::vector<Statistics*> order = Standings();
  if (order.size() < 2) return;
  for (size_t i = 0; i < order.size() && i < racingUI.inRaceStandings.size(); ++i) {
    RacerInfoUI& row = racingUI.inRaceStandings[i];
    Set(row.name, RacerRowName(*order[i]));
    const bool mine = order[i] == player.get();
    // On its lit plate the player's row reads in white; green is for a row with no plate.
    Color c = mine ? (row.plate ? Color{1, 1, 1, 1} : racingUI.playerColor) : racingUI.normalColor;
    // Colours are set again on every pass because the player moves between rows; the row just left
    // has to go back to the normal colours.
    Tint(row.position, c);
    Tint(row.name, c);
    Paint(row.plate, mine ? racingUI.playerRowColor : racingUI.rowColor);
  }
}

// Runs every frame while the race is complete, so "Running..." gives way to a time as each rider
// comes in, and rows change places with the standings.
void RaceUI::FillRaceResults() {
  std::vector<Statistics*> order = Standings();
  for (size_t i = 0; i < order.size() && i < raceResults.size(); ++i) {
    Statistics& s = *order[i];
    RacerInfoUI& row = raceResults[i];
    Set(row.position, std::to_string(s.rank));
    Set(row.name, RacerRowName(s));
    // A knock-out is tested first and so wins over a finish.
    Set(row.totalTime, s.knockedOut ? "Knocked Out" : s.finishedRace ? RaceManager::FormatTime(s.totalTimeCounter) : "Running...");
    Set(row.bestLapTime, s.bestLapTime.empty() ? "--:--:--" : s.bestLapTime);
    Set(row.vehicleName, s.racerDetails.vehicleName);
    Paint(row.plate, &s == player.get() ? racingUI.playerRowColor : racingUI.rowColor);
    ShowImage(row.plate, true);
  }
}

void RaceUI::FillDriftResults() {
  // Without a drift controller the figures read as zero, and the screen is still filled.
  DriftPointController* d = driftpointcontroller.get();
  float total = d ? d->totalDriftPoints : 0, bestDrift = d ? d->bestDrift : 0, longest = d ? d->longestDrift : 0;
  Set(driftResults.totalPoints, "Total Points : " + FormatN0(total));
  Set(driftResults.driftRaceTime, "Time : " + player->totalRaceTime);
  Set(driftResults.bestDrift, "Best Drift : " + FormatN0(bestDrift) + " pts");
  Set(driftResults.longestDrift, "Longest Drift : " + FormatFixed(longest, 2) + " s");
  int rank = player->rank;
  ShowImage(driftResults.gold, rank == 1);
  ShowImage(driftResults.silver, rank == 2);
  ShowImage(driftResults.bronze, rank > 2);
}

// An empty text also switches off the object around the countdown, and any other text switches it
// back on. If that object is the race panel it is left alone, as UpdateUIPanels decides its state.
void RaceUI::SetCountDownText(const std::string& text) {
  Set(racingUI.countdown, text);
  if (Text* t = racingUI.countdown.get())
    if (Transform* parent = t->transform().parent(); parent && racePanel && parent != &racePanel->transform())
      parent->gameObject().SetActive(!text.empty());
}

// An empty argument leaves its line untouched, so rewards can be reported in separate calls
// without wiping each other.
void RaceUI::SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock) {
  if (!currency.empty()) Set(rewardTexts.rewardCurrency, "You won : " + currency + " Cr");
  if (!vehicleUnlock.empty()) Set(rewardTexts.rewardVehicle, "You Unlocked : " + vehicleUnlock);
  if (!trackUnlock.empty()) Set(rewardTexts.rewardTrack, "You Unlocked : " + trackUnlock);
}

void RaceUI::SetFailRace(const std::string& title, const std::string& reason) {
  Set(failTitle, title);
  Set(failReason, reason);
}

void RaceUI::SetFinishedText(const std::string& text) { Set(racingUI.finishedText, text); }

// Leaves on only the direct child that is the finished text or holds it at any depth; with no
// finished text every child goes off. UpdateUIPanels switches the panel itself and does not bring
// these children back.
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

void RaceUI::ShowRaceInfo(const std::string& text, float seconds, Color color) {
  StartCoroutine(RaceInfo(text, seconds, color));
}

// One message at a time; those raised meanwhile wait and come back newest
// first, two seconds each.
Routine RaceUI::RaceInfo(std::string text, float seconds, Color color) {
  Text* t = racingUI.raceInfo.get();
  if (!t) co_return;
  // The text itself marks the slot as taken: while it is not empty, another message is showing or
  // fading. Only the words are queued, so a waiting message loses its own duration and colour.
  if (!t->text().empty()) {
    raceInfos.push_back(text);
    co_return;
  }
  t->text(text);
  // Alpha is forced to 1 because the fade below ends on it; a colour passed in with alpha 0 would
  // never be seen.
  t->color = Color{color.r, color.g, color.b, 1};
  co_await WaitForSeconds(seconds);
  // The handle is read afresh each frame, as the text may be destroyed during a wait. Alpha falls
  // by 2 a second, so the fade takes half a second.
  while (racingUI.raceInfo && racingUI.raceInfo->color.a > 0) {
    Color c = racingUI.raceInfo->color;
    c.a = std::max(0.0f, c.a - 2 * Time::deltaTime());
    racingUI.raceInfo->color = c;
    co_await NextFrame{};
  }
  // Must come before the next message starts: with the old text still in place, that message would
  // find the slot taken and queue itself again.
  Set(racingUI.raceInfo, "");
  if (!raceInfos.empty()) {
    std::string next = raceInfos.back();
    raceInfos.pop_back();
    StartCoroutine(RaceInfo(next, 2, Color::White()));
  }
}

void RaceUI::ShowDriftRaceInfo(const std::string& text, Color color) {
  // A new drift message replaces the old one at once. Without the stop, a message raised 1.5
  // seconds after another would be blanked half a second later, when the first one's wait ran out.
  if (driftInfo_) StopCoroutine(driftInfo_);
  driftInfo_ = StartCoroutine(DriftInfo(text, color));
}

Routine RaceUI::DriftInfo(std::string text, Color color) {
  Set(driftUI.driftStatus, text);
  Tint(driftUI.driftStatus, color);
  co_await WaitForSeconds(2);
  Set(driftUI.driftStatus, "");
}

void RaceUI::ScreenFadeOut(float speed) {
  Image* fade = screenFade.get();
  // An image that is still partly visible means a fade is running or the screen is covered on
  // purpose elsewhere; either way no second fade is started on top.
  if (!fade || fade->color.a > 0) return;
  StartCoroutine(FadeOut(speed));
}

Routine RaceUI::FadeOut(float speed) {
  Image* fade = screenFade.get();
  fade->gameObject().SetActive(true);
  fade->color.a = 1;
  while (screenFade && screenFade->color.a > 0) {
    // Alpha drops by speed each second, so the default of 0.5 clears the screen in 2 seconds.
    screenFade->color.a = std::max(0.0f, screenFade->color.a - speed * Time::deltaTime());
    co_await NextFrame{};
  }
}

void RaceUI::StartCountDown(float time) {
  RaceManager* race = RaceManager::instance.get();
  if (!race || race->_raceState != State::StartingGrid) return;
  // The countdown is started on the race manager, so it belongs to that object and not to this
  // screen.
  race->StartCoroutine(race->Countdown(time));
}

void RaceUI::PauseResume() {
  if (RaceManager* race = RaceManager::instance.get()) race->PauseRace();
}

void RaceUI::Resume() {
  RaceManager* race = RaceManager::instance.get();
  // PauseRace both pauses and resumes, so without this check a call during a running race would
  // pause it.
  if (!race || race->_raceState != State::Paused) return;
  if (MaxAdsManager::instance && MaxAdsManager::instance->CanShowPauseInter) MaxAdsManager::instance->ShowInterstitial();
  race->PauseRace();
}

void RaceUI::Restart() {
  // The pause is lifted before loading, because the loading bar advances on Time::deltaTime and
  // needs the game clock running.
  if (RaceManager* race = RaceManager::instance.get(); race && race->_raceState == State::Paused) race->PauseRace();
  // "BikeRace" picks its track from the stored selection, so a restart brings back the same one.
  // The flag makes further presses do nothing once a load has begun.
  if (!loadingScene_) StartCoroutine(LoadScene("BikeRace"));
}

void RaceUI::Exit() {
  if (RaceManager* race = RaceManager::instance.get(); race && race->_raceState == State::Paused) race->PauseRace();
  if (!loadingScene_) StartCoroutine(LoadScene(menuScene));
}

Routine RaceUI::LoadScene(std::string scene) {
  loadingScene_ = true;
  Show(LoadingPanel, true);
  // The bar is emptied before startLoading is set: a bar left full would make the next Update
  // report completion at once.
  if (Slider* bar = loadingBar.get()) bar->value(bar->minValue());
  isLoadingComplete = false;
  startLoading = true;
  // Update sets this flag when the bar is full, and only then is the scene requested.
  co_await WaitUntil([this] { return isLoadingComplete; });
  Log::Info("Loading scene " + scene);
  // The scene replaces this one (and this sequence with it) at the frame's end.
  SceneManager::LoadScene(scene);
}

void RaceUI::ControlsChange() {
  PlayerControl* control = player ? player->GetComponent<PlayerControl>() : nullptr;
  if (!control) return;
  if (control->mobileSteerType == MobileSteerType::DragControls) {
    // Only these two steering types are swapped; with any other type the call changes nothing. The
    // buttons go with touch steering and are hidden for drag controls.
    control->mobileSteerType = MobileSteerType::TouchSteer;
    for (auto& b : ControlsBtn) Show(b, true);
  } else if (control->mobileSteerType == MobileSteerType::TouchSteer) {
    control->mobileSteerType = MobileSteerType::DragControls;
    for (auto& b : ControlsBtn) Show(b, false);
  }
}

const kick::PropertyTable* RaceUI::Properties() const {
  using F = kick::Fields<RaceUI>;
  // Built on the first call and shared by all instances; each entry reads from the component it is
  // handed.
  static const kick::PropertyTable table = kick::PropertyTable::Of<RaceUI>({
      F::Show("countdown", [](const RaceUI& c) { return TextOf(c.racingUI.countdown); }).Quoted(),
      F::Show("rank", [](const RaceUI& c) { return TextOf(c.racingUI.rank); }).Quoted(),
      F::Show("lap", [](const RaceUI& c) { return TextOf(c.racingUI.lap); }).Quoted(),
      F::Show("info", [](const RaceUI& c) { return TextOf(c.racingUI.raceInfo); }).Quoted(),
      F::Show("queued", [](const RaceUI& c) { return c.raceInfos.size(); }),
      F::Field("loading", &RaceUI::startLoading),
  });
  return &table;
}
