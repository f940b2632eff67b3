// SecondAdNetwork: the second ad network (app-open, interstitial, adaptive
// banner, medium rectangle). It delivers every notification on the main loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdTypes.h"

namespace kick {

// A loaded app-open ad or interstitial of the second network.
class SecondNetworkAd {
 public:
  virtual ~SecondNetworkAd() = default;
  // Notifications of this ad; set them after loading.
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;

  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// A banner view: an anchored adaptive banner of full width, or a medium rectangle.
class SecondNetworkBannerView {
 public:
  virtual ~SecondNetworkBannerView() = default;
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;

  virtual AdFormat format() const = 0;  // Banner or Mrec
  virtual const std::string& unitId() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class SecondAdNetwork {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<SecondNetworkAd> ad, std::optional<AdError> error)>;

  virtual ~SecondAdNetwork() = default;
  // `done` gets the initialisation status text, or nullopt when the network
  // reported none (which the caller treats as a failed start).
  virtual void Initialize(std::function<void(std::optional<std::string> status)> done) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadAppOpen(const std::string& unitId, LoadCallback done) = 0;
  virtual void LoadInterstitial(const std::string& unitId, LoadCallback done) = 0;
  // format Banner (adaptive, full width) or Mrec, at a screen-position code.
  virtual std::shared_ptr<SecondNetworkBannerView> CreateBannerView(const std::string& unitId, AdFormat format, int position) = 0;

  // The network's published test unit ids, for test builds.
  virtual std::string TestUnitId(AdFormat format) const = 0;
};

}  // namespace kick
