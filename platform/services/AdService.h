// AdService: the primary ad mediation service (every format).
//
// Notifications arrive on the service's own thread, never on the main loop:
// a listener must hand any work on game state to kick::JobQueue.
// Full-screen ads send the application to the background while they show.
#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/services/AdTypes.h"

namespace kick {

// The notifications of one format; every one carries the ad unit id. Any may be empty.
struct AdCallbacks {
  std::function<void(const std::string& unitId, const AdInfo&)> loaded;
  std::function<void(const std::string& unitId, const AdError&)> loadFailed;
  std::function<void(const std::string& unitId, const AdInfo&)> displayed;
  std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unitId, const AdInfo&)> clicked;
  std::function<void(const std::string& unitId, const AdInfo&)> hidden;
  std::function<void(const std::string& unitId, const AdInfo&)> revenuePaid;
  std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> rewardReceived;  // rewarded only
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  // `initialized` runs on the service's thread once the service is ready.
  virtual void Initialize(const std::string& sdkKey, std::function<void()> initialized) = 0;
  virtual bool IsInitialized() const = 0;

  // Replaces the listeners of a format.
  virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;

  // Full-screen formats (app-open, interstitial, rewarded).
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsReady(const std::string& unitId) const = 0;
  virtual void Show(const std::string& unitId) = 0;

  // Banners and MREC: a created banner loads by itself and shows once asked to.
  virtual void CreateBanner(AdFormat format, const std::string& unitId, int position) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;
  virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerWidth(const std::string& unitId, float width) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  // Device queries.
  virtual bool IsTablet() const = 0;
  virtual float ScreenDensity() const = 0;
};

}  // namespace kick
