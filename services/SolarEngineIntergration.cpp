/*
 * Copies the service's keys from the configuration on construction and starts the service from a
 * delayed routine. PreInit comes before Init, and both get the same AppId, so Awake must have set
 * it by then.
 */
#include "services/SolarEngineIntergration.h"

#include "platform/Log.h"
#include "platform/services/ImpressionAnalytics.h"
#include "platform/services/Services.h"
#include "services/ServicesConfig.h"

using namespace kick;

SolarEngineIntergration::SolarEngineIntergration() {
  auto& c = ServicesConfig::Get();
  AppId_Android = c.impressionsAppIdAndroid;
  AppId_iOS = c.impressionsAppIdIos;
  UserCode = c.impressionsUserCode;
}

void SolarEngineIntergration::Awake() { AppId = AppId_Android; }

void SolarEngineIntergration::Start() { StartCoroutine(Initialise()); }

Routine SolarEngineIntergration::Initialise() {
  co_await WaitForSeconds(2);
  auto& service = Services::Impressions();
  service.PreInit(AppId);
  ImpressionConfig config;
  config.debugMode = IsDebugAble;
  config.logEnabled = true;
  service.Init(AppId, UserCode, config);
  co_await WaitForSeconds(1);
  // The id is asked for a second after Init, and only in debug mode.
  if (IsDebugAble) Log::Info("SolarEngine distinct id: " + service.DistinctId());
}
