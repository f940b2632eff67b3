/*
 * Starts the social SDK from a delayed coroutine, or only activates it when it turns out to be
 * initialised already; below the memory threshold nothing is started.
 */
#include "services/Facebook_Init.h"

#include "platform/Log.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Services.h"
#include "platform/services/SocialSdk.h"

using namespace kick;

void Facebook_Init::Start() {
  systemMemory = Services::Memory().SystemMemorySizeMB();
  // With the default threshold a device reporting exactly 2048 MB still qualifies.
  if (systemMemory >= lowMemoryThreshold) StartCoroutine(InitSequence());
}

Routine Facebook_Init::InitSequence() {
  co_await WaitForSeconds(8);
  co_await NextFrame();
  co_await NextFrame();
  auto& social = Services::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    co_return;
  }
  social.Init([] {
    auto& sdk = Services::Social();
    if (sdk.IsInitialized())
      sdk.ActivateApp();
    else
      Log::Error("Failed to Initialize the Facebook SDK");
  });
}
