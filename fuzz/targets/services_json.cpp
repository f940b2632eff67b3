// content/services.json, the outside services' configuration: a file that
// is not a JSON object leaves every value empty; any other is read.
#include "fuzz/FuzzSupport.h"
#include "services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool read = ServicesConfig::LoadFromText(std::string(kick::fuzz::Bytes(data, size)));
  const ServicesConfig& c = ServicesConfig::Get();
  if (!read) {
    FUZZ_EXPECT(c.androidPackage.empty() && c.maxSdkKey.empty() && c.privacyUrl.empty());
    FUZZ_EXPECT(c.leaderboardBomb.empty() && c.socialAppId.empty() && c.impressionsUserCode.empty());
  }
  return 0;
}
