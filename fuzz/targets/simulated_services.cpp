// The data folder's simulated_services.json, the simulated world a run starts
// in: read at start as a list of service settings, a bad entry logged and
// skipped, a file that is not a JSON object said and ignored; the services
// then run a few seconds on what was read.
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/AdTypes.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Services.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& engine = fuzz::FreshEngine();
  Services::ResetToDefaults();
  auto folder = fuzz::FreshFolder("data");
  fuzz::WriteFile(folder / "simulated_services.json", fuzz::Bytes(data, size));
  Services::LoadConfiguration(folder);
  auto& ads = Services::Ads();
  ads.Initialize("fuzz", [&ads] {
    ads.Load(AdFormat::Interstitial, "fuzz-interstitial");
    ads.Load(AdFormat::Rewarded, "fuzz-rewarded");
  });
  engine.StepSeconds(3, 20);
  if (ads.IsReady("fuzz-interstitial")) ads.Show("fuzz-interstitial");
  engine.StepSeconds(2, 20);
  FUZZ_EXPECT(Services::Memory().SystemMemorySizeMB() >= 0);
  Services::ResetToDefaults();
  return 0;
}
