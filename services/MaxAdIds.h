// MaxAdIds: the primary ad service's unit ids of one platform (read from the
// services configuration file, never written in code).
#pragma once

#include <string>

struct MaxAdIds {
  std::string max_AppOpen_AdUnitId;
  std::string max_RightBanner_AdUnitId;
  std::string max_LeftBanner_AdUnitId;
  std::string max_MrecBanner_AdUnitId;
  std::string max_Interstitial_AdUnitId;
  std::string max_BackFill_Interstitial_AdUnitId;
  std::string max_Forced_Interstitial_AdUnitId;
  std::string max_Rewarded_AdUnitId;
  std::string BackFill_max_Rewarded_AdUnitId;
};
