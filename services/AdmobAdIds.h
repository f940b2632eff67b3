// AdmobAdIds: the second ad network's unit ids of one platform (from the
// services configuration file).
#pragma once

#include <string>

struct AdmobAdIds {
  std::string admob_AppOpen_AdUnitId;
  std::string admob_RightBanner_AdUnitId;
  std::string admob_LeftBanner_AdUnitId;
  std::string admob_MrecBanner_AdUnitId;
  std::string admob_Interstitial_ad;
};
