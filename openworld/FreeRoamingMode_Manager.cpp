/*
 * Runs the free ride's star claims, revive offers, pause and scene changes, mostly by showing and
 * hiding panels. Rewarded videos report back through Reward and ReviveReward, which queue their
 * work on JobQueue; a claim then runs as the ConvertStars coroutine, a revive as a bike reset.
 * Update holds the bike while a revive or fail panel is up and fills the loading bar that
 * LoadScene waits for. The pause flag lives in TimerAd_GamePlay and is separate from the time
 * scale: only the pause button sets both.
 */
#include "openworld/FreeRoamingMode_Manager.h"

#include <algorithm>
#include <string>

#include "bike/BikeSwitcher.h"
#include "bike/RagdollActivator.h"
#include "bike/ResetBike.h"
#include "bike/RivoBikeController.h"
#include "platform/JobQueue.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"
#include "services/TimerAd_GamePlay.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

FreeRoamingMode_Manager* FreeRoamingMode_Manager::instance = nullptr;
// Static, so the choice outlives the scene that Restart reloads; -1 means no bike is asked for.
int FreeRoamingMode_Manager::restartBikeIndex = -1;

namespace {
bool ActiveInScene(const Handle<GameObject>& g) { return g && g->activeInHierarchy(); }
void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void FreeRoamingMode_Manager::Awake() {
  // The first live instance keeps the place; a second one does not replace it, and its destructor
  // leaves the pointer alone.
  if (!instance) instance = this;
}

FreeRoamingMode_Manager::~FreeRoamingMode_Manager() {
  if (instance == this) instance = nullptr;
}

// Without a TimerAd_GamePlay the game reads as not paused, and SetGamePaused does nothing.
bool FreeRoamingMode_Manager::IsGamePaused() {
  return TimerAd_GamePlay::instance && TimerAd_GamePlay::instance->IsGamePaused;
}

void FreeRoamingMode_Manager::SetGamePaused(bool paused) {
  if (auto* timer = TimerAd_GamePlay::instance) timer->IsGamePaused = paused;
}

void FreeRoamingMode_Manager::Update() {
  // Comes before the early return below, because the hold is needed when nothing is loading.
  HoldBikeUnderPanels();
  if (!startLoading || !loadingBar) return;
  Slider* bar = loadingBar.get();
  // The bar gains 0.2 a second, so one running from 0 to 1 takes five seconds. It measures time,
  // not the progress of the load, which starts only once the bar is full.
  bar->value(bar->value() + 0.2f * Time::deltaTime());
  if (bar->value() >= bar->maxValue()) {
    startLoading = false;
    isLoadingComplete = true;
  }
}

// --- stars ----------------------------------------------------------------------

void FreeRoamingMode_Manager::CoinCollected() {
  StarCounter += 1;
  ShowClaimButton();
  if (auto* t = CoinsCollectorText.get()) t->text(std::to_string(StarCounter));
}

// The claim is offered from the second star, and never while a claim is
// being turned into coins: a video for no stars, or a second video for the
// same stars, would waste the player's time or pay twice.
void FreeRoamingMode_Manager::ShowClaimButton() {
  const bool offer = StarCounter > 1 && !converting_;
  // SetActive is called only when the button's state has to change, as this runs for each star
  // collected.
  if (offer != ActiveInScene(ClaimBtn)) Show(ClaimBtn, offer);
}

void FreeRoamingMode_Manager::WatchVideotoClaimCoins() {
  // A press can still arrive when there is nothing to claim or a conversion is running; the button
  // is then put right and no video starts.
  if (StarCounter < 1 || converting_) {
    ShowClaimButton();
    return;
  }
  // Set before the video starts; after a paid claim, ConvertStars clears it at its end.
  SetGamePaused(true);
  MaxAdsManager* ads = MaxAdsManager::instance;
  if (ads && ads->isRewardedVideoAvailable()) {
    Handle<FreeRoamingMode_Manager> self(this);
    ads->ShowRewardedVideo([self] {
      if (self) self->Reward();
    });
  } else {
    SetGamePaused(false);
    Show(VideoNotAvailablePanel, true);
  }
}

void FreeRoamingMode_Manager::Reward() {
  Handle<FreeRoamingMode_Manager> self(this);
  JobQueue::Enqueue([self] {
    // Checked again inside the job: if two rewards are queued before either runs, the second finds
    // the flag set and pays nothing.
    if (!self || self->converting_) return;
    // Set before ShowClaimButton, which hides the button because of it.
    self->converting_ = true;
    self->ShowClaimButton();
    self->StartCoroutine(self->ConvertStars(3));
  });
}

Routine FreeRoamingMode_Manager::ConvertStars(float duration) {
  // The stars the counter showed when the video paid; stars taken during the
  // conversion stay counted for the next claim.
  const int32_t claimed = StarCounter;
  // The bar fills over `duration`, stays full for two seconds, and only then are the coins paid,
  // one per star.
  Show(claimLoadingPanel, true);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    if (auto* s = ConvertingSlider.get()) s->value(Mathf::Clamp01(elapsed / duration));
    co_await NextFrame{};
  }
  if (auto* s = ConvertingSlider.get()) s->value(1);
  co_await WaitForSeconds{2};
  PlayerPrefHandler::AddTotalCoins(claimed);
  // Subtracts rather than zeroing: with 5 stars claimed and 2 more taken meanwhile, the counter
  // goes from 7 to 2 and those 2 remain claimable.
  StarCounter -= claimed;
  if (auto* t = CoinsCollectorText.get()) t->text(std::to_string(StarCounter));
  Show(ClaimSuccessPanel, true);
  Show(claimLoadingPanel, false);
  co_await WaitForSeconds{1};
  // Every star taken so far can be collected again.
  for (auto& star : CollectedStarObject) Show(star, true);
  // Cleared before ShowClaimButton, which would otherwise keep the button hidden although enough
  // new stars are waiting.
  converting_ = false;
  ShowClaimButton();
  SetGamePaused(false);
}

// --- water, crashes, revive ------------------------------------------------------

void FreeRoamingMode_Manager::BikeHit() {
  // The offer comes three seconds after the crash. BikeSwitched cancels it by this name, so the
  // two strings must match.
  Invoke("ShowRevivePanel", 3, [this] {
    // A reset in the meantime has put the rider back on the bike: there is
    // nothing to revive, and refusing would end a ride that goes on.
    RivoBikeController* bike = CurrentBike();
    RagdollActivator* crash = bike ? bike->bikeReferences.ragdollActivator.get() : nullptr;
    // Only a known rider who is back on the bike stops the offer; if no bike or ragdoll is found,
    // the panel is still shown.
    if (crash && !crash->isRagdollActivated) return;
    // Counts a panel coming up, not a second crash under one already shown.
    if (!ActiveInScene(ReviviePanel)) ++reviveOffers;
    Show(ReviviePanel, true);
  });
}

void FreeRoamingMode_Manager::BikeSwitched() {
  CancelInvoke("ShowRevivePanel");
  Show(ReviviePanel, false);
}

// Looks the bike up afresh through the reset script and its switcher; null if any link is missing,
// so callers must test it.
RivoBikeController* FreeRoamingMode_Manager::CurrentBike() const {
  ResetBike* reset = _resetBikeScript.get();
  BikeSwitcher* switcher = reset ? reset->bikeSwitcher.get() : nullptr;
  return switcher ? switcher->GetCurrentBike() : nullptr;
}

// Under the revive offer and the fail panel the ride is on hold: the bike
// gets no thrust and is braked to a stop (drag raised to 10 within half a
// second) rather than riding on unseen under the panel; it is let go when
// the panels close.
void FreeRoamingMode_Manager::HoldBikeUnderPanels() {
  const bool held = ActiveInScene(ReviviePanel) || ActiveInScene(FailPanel);
  RivoBikeController* bike = held ? CurrentBike() : nullptr;
  // A bike that is switched off counts as none, so the step below lets it go if it was held.
  if (bike && !bike->gameObject().activeInHierarchy()) bike = nullptr;
  // Runs when the panels have closed and also when another bike has become current under them;
  // otherwise the old bike would keep its brakes and no thrust. The drag goes to 0, not to a
  // remembered value.
  if (heldBike_ && heldBike_.get() != bike) {
    heldBike_->canAccelerate = true;
    if (auto* rb = heldBike_->bikeReferences.BikeRb.get()) rb->drag(0);
    heldBike_ = {};
  }
  if (!bike) return;
  heldBike_ = Handle<RivoBikeController>(bike);
  bike->canAccelerate = false;
  // Climbs by 20 a second up to 10: a frame of 0.02 seconds adds 0.4, so 25 such frames reach the
  // limit from 0.
  if (auto* rb = bike->bikeReferences.BikeRb.get()) rb->drag(std::min(10.0f, rb->drag() + 20 * Time::deltaTime()));
}

void FreeRoamingMode_Manager::WaterEntered() {
  // Unlike a crash, water brings the offer at once. The early return keeps repeated entries from
  // being counted as new offers.
  if (ActiveInScene(ReviviePanel)) return;
  ++reviveOffers;
  Show(ReviviePanel, true);
}

void FreeRoamingMode_Manager::ReviveBtnClick() { Show(ReviviePanel, true); }

void FreeRoamingMode_Manager::WatchVideoToRevive() {
  // With the panel hidden, the next Update lets the bike go unless the fail panel is up.
  Show(ReviviePanel, false);
  MaxAdsManager* ads = MaxAdsManager::instance;
  if (!ads || !ads->isRewardedVideoAvailable()) {
    // With no video to watch the ride ends in the fail panel, two seconds after the offer closed.
    Invoke("ShowFailPanel", 2, [this] { Show(FailPanel, true); });
    return;
  }
  Handle<FreeRoamingMode_Manager> self(this);
  ads->ShowRewardedVideo([self] {
    if (self) self->ReviveReward();
  });
}

void FreeRoamingMode_Manager::ReviveReward() {
  Handle<FreeRoamingMode_Manager> self(this);
  JobQueue::Enqueue([self] {
    if (!self) return;
    SetGamePaused(false);
    if (auto* reset = self->_resetBikeScript.get()) reset->ResetCurrentBike();
  });
}

void FreeRoamingMode_Manager::no_ResetBtn() {
  // The time scale is left alone here, so HoldBikeUnderPanels goes on braking the bike under the
  // fail panel.
  SetGamePaused(true);
  Show(FailPanel, true);
}

// --- pause and leaving ------------------------------------------------------------

void FreeRoamingMode_Manager::PauseBtnClick() {
  SetGamePaused(true);
  Time::timeScale(0);
  Show(PausePanel, true);
}

void FreeRoamingMode_Manager::ResumeGame() {
  SetGamePaused(false);
  Time::timeScale(1);
  Show(PausePanel, false);
  // The advert is asked for only after the flag, time scale and panel are back to normal, and only
  // if the ad manager allows one on pause.
  if (auto* ads = MaxAdsManager::instance; ads && ads->CanShowPauseInter) ads->ShowInterstitial();
}

void FreeRoamingMode_Manager::Restart() {
  BikeSwitcher* switcher = _resetBikeScript ? _resetBikeScript->bikeSwitcher.get() : nullptr;
  // Read before the scene is reloaded, while the switcher still knows the bike being ridden.
  restartBikeIndex = switcher ? switcher->currentBikeIndex : -1;
  // The pause panel leaves the time scale at 0, while the loading bar advances by
  // Time::deltaTime().
  Time::timeScale(1);
  if (auto* ads = MaxAdsManager::instance) ads->ShowInterstitial();
  StartCoroutine(LoadScene(SceneManager::GetActiveScene().name));
}

void FreeRoamingMode_Manager::Home_Btn() {
  // Forgets a bike kept by an earlier Restart, so it does not carry over into a later ride.
  restartBikeIndex = -1;
  Time::timeScale(1);
  if (auto* ads = MaxAdsManager::instance) ads->ShowInterstitial();
  StartCoroutine(LoadScene("MainMenu"));
}

// The name is taken by value because the coroutine uses it after its first wait, when a caller's
// temporary string would be gone.
Routine FreeRoamingMode_Manager::LoadScene(std::string name) {
  Show(LoadingPanel, true);
  startLoading = true;
  isLoadingComplete = false;
  // Update returns early without a bar and would never set the flag, leaving the wait below
  // without an end.
  if (!loadingBar) isLoadingComplete = true;  // no bar to fill: go straight on
  co_await WaitUntil{[this] { return isLoadingComplete; }};
  auto op = SceneManager::LoadSceneAsync(name);
  while (op && !op->isDone() && !op->failed()) co_await NextFrame{};
}

const kick::PropertyTable* FreeRoamingMode_Manager::Properties() const {
  using F = kick::Fields<FreeRoamingMode_Manager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<FreeRoamingMode_Manager>({
      F::Field("StarCounter", &FreeRoamingMode_Manager::StarCounter),
      F::Show("collected", [](const FreeRoamingMode_Manager& c) { return c.CollectedStarObject.size(); }),
      F::Show("hidden",
              [](const FreeRoamingMode_Manager& c) {
                // Counts the stars in the collected list that are switched off themselves; empty
                // handles are skipped.
                int hidden = 0;
                for (auto& star : c.CollectedStarObject)
                  if (star && !star->activeSelf()) ++hidden;
                return hidden;
              }),
      F::Field("reviveOffers", &FreeRoamingMode_Manager::reviveOffers),
      // The panels up, by short name, or "none".
      F::Show("panels",
              [](const FreeRoamingMode_Manager& c) {
                std::string up;
                auto add = [&](const char* name, const Handle<GameObject>& g) {
                  // Names are joined by commas without spaces, for example "Pause,Claim"; a panel
                  // under an inactive parent is left out.
                  if (ActiveInScene(g)) up += (up.empty() ? "" : ",") + std::string(name);
                };
                add("Pause", c.PausePanel);
                add("Complete", c.CompletePanel);
                add("Fail", c.FailPanel);
                add("Loading", c.LoadingPanel);
                add("Claim", c.ClaimBtn);
                add("ClaimLoading", c.claimLoadingPanel);
                add("ClaimSuccess", c.ClaimSuccessPanel);
                add("Revive", c.ReviviePanel);
                add("VideoNotAvailable", c.VideoNotAvailablePanel);
                return up.empty() ? std::string("none") : up;
              }),
      F::Show("IsGamePaused", [](const FreeRoamingMode_Manager&) { return IsGamePaused(); }),
      F::Show("timeScale", [](const FreeRoamingMode_Manager&) { return Time::timeScale(); }).Cut(4),
  });
  return &table;
}
