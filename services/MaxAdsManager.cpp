#include "services/MaxAdsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

MaxAdsManager* MaxAdsManager::instance = nullptr;

void MaxAdsManager::Awake() {
  if (instance && instance != this) {
    kick::Destroy(&gameObject());
    return;
  }
  instance = this;
  kick::DontDestroyOnLoad(&gameObject());
  kick::Log::SetEnabled(logsEnabled);
  isSplashScreen = true;
}

void MaxAdsManager::Start() {}

void MaxAdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MaxAdsManager::OnApplicationPause(bool) {}

void MaxAdsManager::ShowAppOpenAd(bool) { kick::Log::Info("AppOpen Adsss Show"); }

std::string MaxAdsManager::Describe() const { return ""; }
