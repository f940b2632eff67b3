// AdmobAdsManager: the second ad network. Remote configuration can hand it
// the app-open ad, the main banner and the MREC; it also serves one extra
// interstitial (the spin wheel's back button). Its network reports on the
// main loop.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "services/AdmobAdIds.h"

namespace kick {
class SecondNetworkAd;
class SecondNetworkBannerView;
struct AdValue;
struct AdError;
enum class AdFormat;
}  // namespace kick

class AdmobAdsManager : public kick::Behaviour {
 public:
  int selectedPlatform = 0;  // 0 Android, 1 iOS
  AdmobAdIds admobAdIds;
  AdmobAdIds admobAndroidIDs;
  AdmobAdIds admobIosIDs;
  int admob_Right_BannerAdPostion = 2;
  int admob_Left_BannerAdPostion = 0;
  int admob_Mrec_BannerAdPostion = 6;
  bool enableTestAds = false;

  // Routing flags: false until remote configuration arrives.
  bool isShowAdmobAppOpenAd = false;
  bool isShowAdaptiveBannerAd = false;
  bool isShowAdmobMrecBannerAd = false;
  bool can_show_admob_inter = true;

  bool isAdmobSdkInit = false;
  int lowMemoryThreshold = 2048;
  int systemMemory = 0;

  std::shared_ptr<kick::SecondNetworkAd> interstitialAd;
  std::shared_ptr<kick::SecondNetworkAd> appOpenAd;
  std::shared_ptr<kick::SecondNetworkBannerView> _rightBannerView;
  std::shared_ptr<kick::SecondNetworkBannerView> _bannerView_Medium;

  AdmobAdsManager();
  void Start() override;

  void ShowAdmobAppOpenAd();
  void ShowAdmobRightBannerAd();
  void HideAdmobRightBannerAd();
  void ShowAdmobMediumBannerAd();
  void HideAdmobMediumBannerAd();
  void ShowAdmobInterstitial();

  void LoadAppOpenAd();
  void LoadInterstitialAd();

  const kick::PropertyTable* Properties() const override;

 private:
  bool LowMemory() const { return systemMemory < lowMemoryThreshold; }
  bool Online() const;
  const std::string& AppId() const;
  void SetCover(bool visible);
  void MarkOwnAd();
  void ResetAppOpenTimer();
  void ForgetOwnAd(const kick::AdError& error);
  void ReportPaid(kick::AdFormat format, const std::string& unitId, const kick::AdValue& value);
  std::shared_ptr<kick::SecondNetworkBannerView> CreateView(kick::AdFormat format, const std::string& unitId, int position);
};
