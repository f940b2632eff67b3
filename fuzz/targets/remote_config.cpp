// The data folder's remote_config.json, the values the remote configuration
// service hands the game: the game fetches and applies them as it does at
// boot, and every value it takes is a whole number of seconds or a switch,
// whatever the file holds; a file that is not a JSON object is said, and no
// value is taken from it.
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "services/FirebaseManager.h"
#include "services/TimerClass.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& engine = fuzz::FreshEngine();
  Services::ResetToDefaults();
  Services::Configure("memory-mb", "8192");
  auto folder = fuzz::FreshFolder("data");
  fuzz::WriteFile(folder / "remote_config.json", fuzz::Bytes(data, size));
  Services::LoadConfiguration(folder);

  LogCapture log;
  TimerClass* timer = nullptr;
  {
    BuildScope scope;
    auto* g = GameObject::Create("Firebase");
    timer = g->AddComponent<TimerClass>();
    timer->tickMilliseconds = 3600 * 1000;
    g->AddComponent<FirebaseManager>();
  }
  engine.StepSeconds(2, 20);
  bool applied = log.Contains("Remote data loaded and ready for use");
  bool refused = log.Contains("Remote configuration file is not a JSON object");
  FUZZ_EXPECT(applied);
  if (refused) FUZZ_EXPECT(timer->AdsTimer == 0 && timer->GamePlayAdInterval == 0);
  Services::ResetToDefaults();
  return 0;
}
