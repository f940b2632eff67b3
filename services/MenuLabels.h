// MenuLabels: how the ad-driven panels ask the main menu to redraw its coin
// and video-currency labels after a reward. The menu sets these while it is
// live and clears them when it goes; unset, nothing happens.
#pragma once

#include <functional>

struct MenuLabels {
  static std::function<void()> refreshCoins;
  static std::function<void()> refreshVideoCurrency;

  static void RefreshCoins() {
    if (refreshCoins) refreshCoins();
  }
  static void RefreshVideoCurrency() {
    if (refreshVideoCurrency) refreshVideoCurrency();
  }
};
