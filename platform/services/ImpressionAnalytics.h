// ImpressionAnalytics: the second analytics service, which receives the ad
// revenue of every impression.
#pragma once

#include <string>

namespace kick {

struct ImpressionRecord {
  std::string adPlatform;
  std::string mediationPlatform;
  std::string adAppId;
  std::string adId;
  int adType = 0;  // app-open 0, rewarded 1, interstitial 3, banner 5, MREC 10
  double ecpm = 0;
  std::string currency;
  bool rendered = false;
};

struct ImpressionConfig {
  bool debugMode = false;
  bool logEnabled = true;
  // Consent, region, child protection, attribution wait and callbacks: all off.
  bool gdprConsent = false;
  bool coppaApplies = false;
  bool kidsApp = false;
  bool ccpaDoNotSell = false;
  bool waitForAttribution = false;
  bool deferredDeeplink = false;
};

class ImpressionAnalytics {
 public:
  virtual ~ImpressionAnalytics() = default;
  virtual void PreInit(const std::string& appKey) = 0;
  virtual void Init(const std::string& appKey, const std::string& userId, const ImpressionConfig& config) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string DistinctId() const = 0;
  // False with `error` set when the report was refused.
  virtual bool TrackAdImpression(const ImpressionRecord& record, std::string& error) = 0;
};

}  // namespace kick
