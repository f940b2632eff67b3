// NativeBannerAdSCript: an MREC placeholder. While it is enabled the MREC
// shows in place of the banner it would cover. Marked `isMenu`, it follows
// the menu interstitial flag.
#pragma once

#include "platform/Behaviour.h"

class NativeBannerAdSCript : public kick::Behaviour {
 public:
  bool isMenu = false;

  void OnEnable() override;
  void OnDisable() override;
};
