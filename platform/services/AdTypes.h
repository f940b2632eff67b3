// AdTypes: the records the ad services report with, and the screen state of
// the ads (what a player would see) for the desktop front end.
#pragma once

#include <string>
#include <vector>

namespace kick {

enum class AdFormat { AppOpen, Banner, Mrec, Interstitial, Rewarded };

// "app-open", "banner", "mrec", "interstitial", "rewarded"
const char* AdFormatName(AdFormat format);
bool ParseAdFormat(const std::string& text, AdFormat& out);

// Error codes the ad services report with.
namespace AdErrorCode {
constexpr int Unspecified = -1;
constexpr int NoFill = 204;
constexpr int NetworkError = -1000;
constexpr int NetworkTimeout = -1001;
constexpr int NoNetwork = -1009;
constexpr int AlreadyShowing = -23;
constexpr int NotReady = -24;
constexpr int DisplayFailed = -4205;
}  // namespace AdErrorCode

// "NoFill", "NoNetwork"... ("Unspecified" for codes we do not know).
std::string AdErrorCodeName(int code);

struct AdError {
  int code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdInfo {
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string networkPlacement;
  double revenue = 0;  // USD per impression
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// A second-network paid report: value in millionths of the currency.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

// What the ads look like on screen right now.
struct AdScreenState {
  struct FullScreen {
    bool showing = false;
    std::string network;  // "primary" or "second"
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float secondsLeft = 0;  // until it closes by itself
  };
  struct Strip {
    std::string network;  // "primary" or "second"
    AdFormat format = AdFormat::Banner;  // Banner or Mrec
    std::string unitId;
    int position = 7;  // 0 top left .. 7 bottom centre, 8 bottom right
  };
  FullScreen fullScreen;
  std::vector<Strip> strips;  // visible banners and MRECs
};

}  // namespace kick
