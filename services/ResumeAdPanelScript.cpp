/*
 * Runs the panel as coroutines: Fill drives the bar for both the opening and the reward case, and
 * in the reward case starts CoinAnimation beside it, which pays, launches the coins and finally
 * switches the panel off. Disabling the panel stops whatever is still running.
 */
#include "services/ResumeAdPanelScript.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"
#include "services/CoinFlight.h"
#include "services/MaxAdsManager.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

void ResumeAdPanelScript::OnEnable() { StartCoroutine(Fill(true)); }

void ResumeAdPanelScript::OnDisable() { StopAllCoroutines(); }

void ResumeAdPanelScript::RewardAfterAd() { StartCoroutine(Fill(false)); }

Routine ResumeAdPanelScript::Fill(bool starting) {
  if (Filler) Filler->fillAmount(0);
  if (StartingText) StartingText->SetActive(starting);
  if (GettingText) GettingText->SetActive(!starting);
  co_await WaitForSeconds(1);
  if (!starting) StartCoroutine(CoinAnimation());
  float fill = 0;
  while (fill < 1) {
    co_await WaitForFixedUpdate();
    // Half the bar per second of fixed time, so a full bar takes about two seconds; a 0.02 s step
    // adds 0.01.
    fill += 0.5f * Time::fixedDeltaTime();
    if (Filler) Filler->fillAmount(fill);
  }
  if (starting) {
    if (auto* ads = MaxAdsManager::instance; ads && ads->CanShowMenuInter) ads->ShowInterstitial();
  }
}

Routine ResumeAdPanelScript::CoinAnimation() {
  if (CoinsObject) CoinsObject->SetActive(true);
  // Paid before the first wait, so closing the panel during the flight does not lose the coins.
  PlayerPrefHandler::AddTotalCoins(1000);
  for (size_t i = 0; i < coins.size(); ++i) {
    StartCoroutine(MoveCoin(coins[i]));
    if (i + 1 < coins.size()) co_await WaitForSeconds(0.1f);
  }
  co_await WaitForSeconds(1);
  if (CoinsObject) CoinsObject->SetActive(false);
  gameObject().SetActive(false);
}

Routine ResumeAdPanelScript::MoveCoin(Handle<GameObject> coin) { return FlyCoin(coin, TargetPos, OrigionPos, animationDuration); }
