// Shared set-up for the services tests: a fresh engine, the simulated world
// back at its defaults on a roomy device, and the ad manager object as boot makes it.
#pragma once

#include <string>
#include <thread>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/SecondAdNetwork.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "services/AdmobAdsManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesConfig.h"
#include "services/TimerClass.h"

namespace kick::test {

class ServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Services::ResetToDefaults();
    // The machine may be small; these tests want a device that shows ads unless they say otherwise.
    Set("memory-mb", "8192");
    ServicesConfig::Reload();
    mainThread = std::this_thread::get_id();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Services::ResetToDefaults();
  }

  void Set(const std::string& key, const std::string& value) { ASSERT_EQ(Services::Configure(key, value), "") << key; }

  // The boot object: ad manager, second network and app-open timer, with the loading cover.
  MaxAdsManager* MakeAds(bool started = true) {
    {
      BuildScope scope;
      auto* g = GameObject::Create("AdsManager");
      ads = g->AddComponent<MaxAdsManager>();
      admob = g->AddComponent<AdmobAdsManager>();
      timer = g->AddComponent<TimerClass>();
      timer->tickMilliseconds = 3600 * 1000;  // the tests tick it by hand
      cover = GameObject::Create("AdLoadingCover", &g->transform());
      cover->SetActive(false);
      ads->adloadingImage = cover;
      notAvailable = GameObject::Create("NoVideoScreen", &g->transform());
      notAvailable->SetActive(false);
      ads->rewardedVideoNotAvailableScreen = notAvailable;
      ads->admobAdsManager = admob;
    }
    if (started) {
      Step(2);  // initialised, everything loaded
      ads->isSplashScreen = false;
    }
    return ads;
  }

  const MaxAdIds& ids() const { return ads->maxAdIds; }

  MaxAdsManager* ads = nullptr;
  AdmobAdsManager* admob = nullptr;
  TimerClass* timer = nullptr;
  GameObject* cover = nullptr;
  GameObject* notAvailable = nullptr;
  std::thread::id mainThread;
};

// Lines that are exactly `line`.
inline int Lines(const ServiceLog::Capture& capture, const std::string& line) {
  int n = 0;
  for (auto& l : capture.Lines()) n += l == line;
  return n;
}

// Records the application pause notifications the engine delivers.
class PauseProbe : public Behaviour {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

}  // namespace kick::test
