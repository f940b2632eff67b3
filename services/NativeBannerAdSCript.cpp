/*
 * Swaps the banner for the MREC while this object is enabled and swaps them back when it is
 * disabled. The adaptive-banner flag decides which of the two banners gives way, and both
 * directions must pick the same one.
 */
#include "services/NativeBannerAdSCript.h"

#include "services/AdmobAdsManager.h"
#include "services/MaxAdsManager.h"

namespace {

bool Adaptive(MaxAdsManager& ads) { return ads.admobAdsManager && ads.admobAdsManager->isShowAdaptiveBannerAd; }

}  // namespace

void NativeBannerAdSCript::OnEnable() {
  auto* ads = MaxAdsManager::instance;
  if (!ads || (isMenu && !ads->CanShowMenuInter)) return;
  ads->isMrecBannerActive = true;
  if (Adaptive(*ads))
    ads->HideBanner();
  else
    ads->Hide_SecBanner();
  ads->ShowMRec();
}

void NativeBannerAdSCript::OnDisable() {
  auto* ads = MaxAdsManager::instance;
  if (!ads || (isMenu && !ads->CanShowMenuInter)) return;
  ads->isMrecBannerActive = false;
  ads->HideMRec();
  if (Adaptive(*ads))
    ads->ShowBanner();
  else
    ads->Show_SecBanner();
}
