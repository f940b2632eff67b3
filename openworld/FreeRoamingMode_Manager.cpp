#include "openworld/FreeRoamingMode_Manager.h"

#include <string>

#include "bike/ResetBike.h"
#include "platform/JobQueue.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"
#include "services/TimerAd_GamePlay.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

FreeRoamingMode_Manager* FreeRoamingMode_Manager::instance = nullptr;

namespace {
bool ActiveInScene(const Handle<GameObject>& g) { return g && g->activeInHierarchy(); }
void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void FreeRoamingMode_Manager::Awake() {
  if (!instance) instance = this;
}

FreeRoamingMode_Manager::~FreeRoamingMode_Manager() {
  if (instance == this) instance = nullptr;
}

bool FreeRoamingMode_Manager::IsGamePaused() {
  return TimerAd_GamePlay::instance && TimerAd_GamePlay::instance->IsGamePaused;
}

void FreeRoamingMode_Manager::SetGamePaused(bool paused) {
  if (auto* timer = TimerAd_GamePlay::instance) timer->IsGamePaused = paused;
}

void FreeRoamingMode_Manager::Update() {
  if (!startLoading || !loadingBar) return;
  Slider* bar = loadingBar.get();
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
  if (offer != ActiveInScene(ClaimBtn)) Show(ClaimBtn, offer);
}

void FreeRoamingMode_Manager::WatchVideotoClaimCoins() {
  if (StarCounter < 1 || converting_) {
    ShowClaimButton();
    return;
  }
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
    if (!self || self->converting_) return;
    self->converting_ = true;
    self->ShowClaimButton();
    self->StartCoroutine(self->ConvertStars(3));
  });
}

Routine FreeRoamingMode_Manager::ConvertStars(float duration) {
  // The stars the counter showed when the video paid; stars taken during the
  // conversion stay counted for the next claim.
  const int32_t claimed = StarCounter;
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
  StarCounter -= claimed;
  if (auto* t = CoinsCollectorText.get()) t->text(std::to_string(StarCounter));
  Show(ClaimSuccessPanel, true);
  Show(claimLoadingPanel, false);
  co_await WaitForSeconds{1};
  // Every star taken so far can be collected again.
  for (auto& star : CollectedStarObject) Show(star, true);
  converting_ = false;
  ShowClaimButton();
  SetGamePaused(false);
}

// --- water, crashes, revive ------------------------------------------------------

void FreeRoamingMode_Manager::BikeHit() {
  Invoke("ShowRevivePanel", 3, [this] {
    if (!ActiveInScene(ReviviePanel)) ++reviveOffers;
    Show(ReviviePanel, true);
  });
}

void FreeRoamingMode_Manager::WaterEntered() {
  if (ActiveInScene(ReviviePanel)) return;
  ++reviveOffers;
  Show(ReviviePanel, true);
}

void FreeRoamingMode_Manager::ReviveBtnClick() { Show(ReviviePanel, true); }

void FreeRoamingMode_Manager::WatchVideoToRevive() {
  Show(ReviviePanel, false);
  MaxAdsManager* ads = MaxAdsManager::instance;
  if (!ads || !ads->isRewardedVideoAvailable()) {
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
  if (auto* ads = MaxAdsManager::instance; ads && ads->CanShowPauseInter) ads->ShowInterstitial();
}

void FreeRoamingMode_Manager::Restart() {
  Time::timeScale(1);
  if (auto* ads = MaxAdsManager::instance) ads->ShowInterstitial();
  StartCoroutine(LoadScene(SceneManager::GetActiveScene().name));
}

void FreeRoamingMode_Manager::Home_Btn() {
  Time::timeScale(1);
  if (auto* ads = MaxAdsManager::instance) ads->ShowInterstitial();
  StartCoroutine(LoadScene("MainMenu"));
}

Routine FreeRoamingMode_Manager::LoadScene(std::string name) {
  Show(LoadingPanel, true);
  startLoading = true;
  isLoadingComplete = false;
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
