// The app-open pacing timer (its background worker) and the forced gameplay interstitial.
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "ServicesFixture.h"
#include "services/TimerAd_GamePlay.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;
using namespace kick::test;

namespace {

class Timers : public ServicesTest {
 protected:
  TimerAd_GamePlay* MakeGameplayTimer() {
    BuildScope b;
    auto* g = GameObject::Create("GamePlayTimer");
    gameplay = g->AddComponent<TimerAd_GamePlay>();
    adBreak = GameObject::Create("AdBreak", &g->transform());
    adBreak->SetActive(false);
    gameplay->adBreak = adBreak;
    return gameplay;
  }
  TimerAd_GamePlay* gameplay = nullptr;
  GameObject* adBreak = nullptr;
};

// Waits in real time for a worker to get somewhere (never a timing assertion: only a bound).
template <class F>
bool WaitFor(F done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

TEST_F(Timers, AppOpenTimer_WorkerCountsWhileTheMainLoopResets_AndReopensAfterAdsTimer) {
  TimerClass* t;
  {
    BuildScope b;
    t = GameObject::Create("Timer")->AddComponent<TimerClass>();
    t->tickMilliseconds = 1;
    t->AdsTimer = 5;
  }
  EXPECT_TRUE(t->canShowAd());  // open from the start
  Frames(1);                  // the worker starts before the first frame
  for (int round = 0; round < 20; ++round) {
    t->ResetTimer();  // races the worker on purpose: both sides touch only atomics
    Frames(1);
  }
  t->ResetTimer();
  EXPECT_FALSE(t->canShowAd() && t->elapsedTime() < 5);
  ASSERT_TRUE(WaitFor([&] { return t->canShowAd(); }));
  EXPECT_GE(t->elapsedTime(), 5);
}

TEST_F(Timers, AppOpenTimer_IsCancelledAndJoinedWhenDestroyed_EvenMidSleep) {
  TimerClass* t;
  {
    BuildScope b;
    t = GameObject::Create("Timer")->AddComponent<TimerClass>();
    t->tickMilliseconds = 60 * 60 * 1000;
  }
  Frames(1);
  Destroy(&t->gameObject());
  Frames(1);  // returns: the hour-long sleep was cut short
  EXPECT_EQ(TimerClass::instance, nullptr);

  // And a timer still alive when the engine goes is joined by its destructor.
  {
    BuildScope b;
    GameObject::Create("Timer2")->AddComponent<TimerClass>()->tickMilliseconds = 60 * 60 * 1000;
  }
  Frames(1);
  engine.reset();
  EXPECT_EQ(TimerClass::instance, nullptr);
  engine = std::make_unique<Engine>();
}

TEST_F(Timers, Tick_OpensOnlyOnceElapsedReachesAdsTimer) {
  TimerClass* t;
  {
    BuildScope b;
    t = GameObject::Create("Timer")->AddComponent<TimerClass>();
    t->tickMilliseconds = 60 * 60 * 1000;
  }
  t->ResetTimer();
  for (int i = 1; i < 30; ++i) {
    t->Tick();
    EXPECT_FALSE(t->canShowAd()) << i;
  }
  t->Tick();
  EXPECT_TRUE(t->canShowAd());
}

TEST_F(Timers, ForcedInterstitial_NoticeAt57SecondsShowAt60_PausingStopsTheCount) {
  MakeAds();
  timer->GamePlayAdInterval = 60;
  ServiceLog::Capture service;
  MakeGameplayTimer();
  Frames(1);
  EXPECT_EQ(gameplay->AdAfterTime, 60);

  Step(30.5f);
  gameplay->IsGamePaused = true;
  Step(100);
  EXPECT_EQ(gameplay->elapsedTime, 30);  // paused play does not count
  gameplay->IsGamePaused = false;

  Step(26);
  EXPECT_EQ(gameplay->elapsedTime, 56);
  EXPECT_FALSE(adBreak->activeSelf());
  Step(1);
  EXPECT_TRUE(adBreak->activeSelf());  // three-second warning at 57
  EXPECT_EQ(service.Count("service ads show interstitial and-inter-forced"), 0);
  Step(2);
  EXPECT_EQ(service.Count("service ads show interstitial and-inter-forced"), 0);
  Step(1);
  EXPECT_EQ(service.Count("service ads show interstitial and-inter-forced"), 1);
  EXPECT_EQ(gameplay->elapsedTime, 0);
  EXPECT_EQ(ads->appOpenAdCounter, 1);
  EXPECT_TRUE(cover->activeSelf());
  Step(6);  // closed: notice gone, both timers back to zero
  EXPECT_FALSE(adBreak->activeSelf());
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(timer->canShowAd());
  EXPECT_LT(gameplay->elapsedTime, 3);
}

TEST_F(Timers, ForcedInterstitial_NonPositiveIntervalTurnsItOff) {
  for (int interval : {0, -5}) {
    SCOPED_TRACE(interval);
    Services::ResetToDefaults();
    engine.reset();
    engine = std::make_unique<Engine>();
    Set("memory-mb", "8192");
    MakeAds();
    timer->GamePlayAdInterval = interval;
    ServiceLog::Capture service;
    MakeGameplayTimer();
    Step(60);
    EXPECT_EQ(service.Count("service ads show"), 0);
    EXPECT_FALSE(adBreak->activeSelf());
  }
}

TEST_F(Timers, AppOpenTimer_AResetRacingATickIsNeverLost) {
  // A tick that read the state before a reset must not write "open" over it.
  TimerClass* t;
  {
    BuildScope b;
    t = GameObject::Create("Timer")->AddComponent<TimerClass>();
    t->tickMilliseconds = 60 * 60 * 1000;
    t->AdsTimer = 2;
  }
  std::atomic<bool> done{false};
  std::atomic<long> ticks{0};
  std::thread ticker([&] {
    while (!done.load()) {
      t->Tick();
      ticks.fetch_add(1);
    }
  });
  while (ticks.load() == 0) std::this_thread::yield();
  // Resets for as long as the worker ticks 200 000 times beside them.
  const long until = ticks.load() + 200000;
  int lost = 0;
  while (ticks.load() < until) {
    t->ResetTimer();
    // Only this thread resets, so the elapsed time read after the flag can
    // only have grown: an open timer always has two ticks behind it.
    bool open = t->canShowAd();
    if (open && t->elapsedTime() < 2) ++lost;
  }
  done = true;
  ticker.join();
  EXPECT_EQ(lost, 0);
}

TEST_F(Timers, AppOpenTimer_OnAGivenClockCountsItsSecondsInStepWithTheFrames) {
  double now = 0;
  TimerClass::UseClock([&now] { return now; });
  TimerClass* t;
  {
    BuildScope b;
    t = GameObject::Create("Timer")->AddComponent<TimerClass>();
    t->AdsTimer = 30;
  }
  Frames(1);
  t->ResetTimer();  // an ad just closed
  struct Step {
    double at;
    int elapsed;
    bool open;
  };
  for (Step s : {Step{0.99, 0, false}, Step{1.0, 1, false}, Step{10.0, 10, false}, Step{29.5, 29, false},
                 Step{30.0, 30, true}, Step{95.25, 95, true}}) {
    SCOPED_TRACE(s.at);
    // Frames of 1/60 s up to the step's time: the worker has counted every
    // whole second of it by the end of each frame.
    while (now + 1.0 / 60 <= s.at + 1e-9) {
      now += 1.0 / 60;
      Frames(1);
    }
    now = s.at;
    Frames(1);
    EXPECT_EQ(t->elapsedTime(), s.elapsed);
    EXPECT_EQ(t->canShowAd(), s.open);
  }
  Destroy(&t->gameObject());
  Frames(1);
  TimerClass::UseClock(nullptr);
}

TEST_F(Timers, ForcedInterstitialNotReady_ShowsNoNoticeAndNoAd_AndCountsOn) {
  Set("ads.fill.unit.and-inter-forced", "false");
  MakeAds();
  timer->GamePlayAdInterval = 10;
  ServiceLog::Capture service;
  MakeGameplayTimer();
  Step(10.5f);
  EXPECT_FALSE(adBreak->activeSelf());
  EXPECT_EQ(service.Count("service ads show"), 0);
  EXPECT_EQ(gameplay->elapsedTime, 0);  // a new interval starts all the same
}

TEST_F(Timers, ForcedInterstitialOffline_IsSkippedSilently_NoNoticeLeftStanding) {
  MakeAds();  // the forced interstitial loaded while online
  timer->GamePlayAdInterval = 10;
  Set("online", "false");
  ServiceLog::Capture service;
  MakeGameplayTimer();
  Step(10.5f);
  EXPECT_FALSE(adBreak->activeSelf());
  EXPECT_EQ(service.Count("service ads show"), 0);
  EXPECT_EQ(gameplay->elapsedTime, 0);
}

TEST_F(Timers, ForcedInterstitialFailingToDisplay_TakesItsNoticeDownAllTheSame) {
  Set("ads.display.interstitial", "fail");
  MakeAds();
  timer->GamePlayAdInterval = 10;
  ServiceLog::Capture service;
  MakeGameplayTimer();
  Step(8.5f);
  EXPECT_TRUE(adBreak->activeSelf());
  Step(2);
  EXPECT_TRUE(service.Contains("service ads display failed interstitial and-inter-forced"));
  EXPECT_FALSE(adBreak->activeSelf());  // not left standing for the whole next interval
  EXPECT_LT(gameplay->elapsedTime, 3);
}

TEST_F(Timers, ForcedTimerWithoutAdManager_Uses120SecondsAndResets) {
  MakeGameplayTimer();
  Frames(1);
  EXPECT_EQ(gameplay->AdAfterTime, 120);
  Step(120.5f);
  EXPECT_EQ(gameplay->elapsedTime, 0);
  EXPECT_FALSE(adBreak->activeSelf());
}

TEST_F(Timers, ForcedTimer_StopsWhenItsObjectIsDisabled) {
  MakeGameplayTimer();
  Step(5.5f);
  gameplay->gameObject().SetActive(false);
  Step(10);
  gameplay->gameObject().SetActive(true);
  Step(10);
  EXPECT_EQ(gameplay->elapsedTime, 5);
}

TEST_F(Timers, Reward_Pays500Coins_FliesTheCoins_ThenHidesAndResets) {
  MakeGameplayTimer();
  auto* coinsObject = GameObject::Create("Coins");
  coinsObject->SetActive(false);
  gameplay->CoinsObject = coinsObject;
  gameplay->TargetPos = {100, 50, 0};
  gameplay->OrigionPos = {0, 0, 0};
  std::vector<GameObject*> coins;
  for (int i = 0; i < 3; ++i) {
    coins.push_back(GameObject::Create("Coin" + std::to_string(i), &coinsObject->transform()));
    coins.back()->SetActive(false);
    gameplay->coins.push_back(coins.back());
  }
  Step(20.5f);
  adBreak->SetActive(true);
  int before = PlayerPrefHandler::GetTotalCoins();
  gameplay->Reward();
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), before + 500);
  EXPECT_TRUE(coinsObject->activeSelf());
  Step(0.5f);
  EXPECT_TRUE(coins[0]->activeSelf());
  Vector3 mid = coins[0]->transform().position();
  EXPECT_GT(mid.x, 0);
  EXPECT_LT(mid.x, 100);
  Step(1.2f);
  EXPECT_FALSE(coins[0]->activeSelf());
  EXPECT_EQ(coins[0]->transform().position(), (Vector3{0, 0, 0}));
  Step(0.5f);
  EXPECT_FALSE(coinsObject->activeSelf());
  EXPECT_FALSE(adBreak->activeSelf());
  EXPECT_LT(gameplay->elapsedTime, 3);

  gameplay->NoReward = true;
  gameplay->Reward();
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), before + 500);

  // A balance near the limit stays there rather than wrapping negative.
  gameplay->NoReward = false;
  PlayerPrefHandler::SetTotalCoins(std::numeric_limits<int>::max() - 100);
  gameplay->Reward();
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), std::numeric_limits<int>::max());
}
