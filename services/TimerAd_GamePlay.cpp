/*
 * Counts unpaused seconds in one endless coroutine and tries a forced interstitial whenever the
 * interval is reached, while a separate flow pays coins and flies them. The two meet in
 * elapsedTime and adBreak: when the coin animation ends it calls ResetTimer, which hides the
 * notice and restarts the count. The handles of the coin coroutines are kept so that a new Reward
 * can cancel a flight still under way.
 */
#include "services/TimerAd_GamePlay.h"

#include "platform/Format.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/ui/Tween.h"
#include "services/CoinFlight.h"
#include "services/MaxAdsManager.h"
#include "services/TimerClass.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

TimerAd_GamePlay* TimerAd_GamePlay::instance = nullptr;

TimerAd_GamePlay::~TimerAd_GamePlay() {
  if (instance == this) instance = nullptr;
}

void TimerAd_GamePlay::Awake() { instance = this; }

void TimerAd_GamePlay::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TimerAd_GamePlay::Start() {
  AdAfterTime = TimerClass::instance ? static_cast<float>(TimerClass::instance->GamePlayAdInterval) : 120.0f;
  counter_ = StartCoroutine(Count());
}

void TimerAd_GamePlay::OnDisable() { StopAllCoroutines(); }

Routine TimerAd_GamePlay::Count() {
  for (;;) {
    co_await WaitForSeconds(1);
    // A pause keeps the seconds counted so far; the loop goes on waking and later resumes from the
    // same value.
    if (IsGamePaused) continue;
    // A non-positive interval (a remote "Force_Ad_Interval" of 0 or less)
    // would force an ad at every wake; it turns the forced interstitial off.
    if (AdAfterTime <= 0) continue;
    elapsedTime += 1;
    auto* ads = MaxAdsManager::instance;
    // With an interval of 120 this is tried from 117 on, so an ad that becomes ready at 118 still
    // gets its notice, only a shorter one.
    if (elapsedTime >= AdAfterTime - 3 && ads && ads->isForcedInterstitialReady() && adBreak) adBreak->SetActive(true);
    if (elapsedTime >= AdAfterTime) {
      elapsedTime = 0;
      // The three-second warning is over: the ad covers the screen now, or it
      // is not coming (gone offline, failed to display) and must not linger.
      if (adBreak) adBreak->SetActive(false);
      if (ads) {
        if (ads->isForcedInterstitialReady()) ads->ShowForcedInterstitial();
      } else {
        ResetTimer();
      }
    }
  }
}

void TimerAd_GamePlay::ResetTimer() {
  if (adBreak) adBreak->SetActive(false);
  elapsedTime = 0;
}

void TimerAd_GamePlay::Reward() {
  if (NoReward || coins.empty()) return;
  StopCoinAnimation();
  animation = StartCoroutine(CoinAnimation());
}

void TimerAd_GamePlay::StopCoinAnimation() {
  if (animation) StopCoroutine(animation);
  animation = {};
  // Each coin flies in a coroutine of its own, so stopping the parent alone would leave them
  // moving the coins after the reset below.
  for (auto h : coinMoves_) StopCoroutine(h);
  coinMoves_.clear();
  for (auto& coin : coins)
    if (coin) {
      coin->SetActive(false);
      coin->transform().position(OrigionPos);
    }
}

Routine TimerAd_GamePlay::CoinAnimation() {
  if (CoinsObject) CoinsObject->SetActive(true);
  PlayerPrefHandler::AddTotalCoins(500);
  for (size_t i = 0; i < coins.size(); ++i) {
    coinMoves_.push_back(StartCoroutine(MoveCoin(coins[i])));
    // No gap after the last coin: five coins take 0.4 s to launch, and with the wait below the
    // whole lasts about 1.4 s.
    if (i + 1 < coins.size()) co_await WaitForSeconds(0.1f);
  }
  co_await WaitForSeconds(1);
  if (CoinsObject) CoinsObject->SetActive(false);
  if (adBreak) adBreak->SetActive(false);
  ResetTimer();
  coinMoves_.clear();
  animation = {};
}

Routine TimerAd_GamePlay::MoveCoin(Handle<GameObject> coin) { return FlyCoin(coin, TargetPos, OrigionPos, animationDuration); }

const kick::PropertyTable* TimerAd_GamePlay::Properties() const {
  using F = kick::Fields<TimerAd_GamePlay>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<TimerAd_GamePlay>({
      F::Field("elapsedTime", &TimerAd_GamePlay::elapsedTime).General(),
      F::Field("AdAfterTime", &TimerAd_GamePlay::AdAfterTime).General(),
      F::Field("IsGamePaused", &TimerAd_GamePlay::IsGamePaused),
      F::Show("adBreak", [](const TimerAd_GamePlay& c) { return std::string(c.adBreak && c.adBreak->activeSelf() ? "shown" : "hidden"); }),
  });
  return &table;
}
