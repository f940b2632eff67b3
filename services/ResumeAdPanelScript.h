// ResumeAdPanelScript: the resume-ad panel. Enabled, it fills its bar and
// then shows a menu interstitial; after a rewarded ad (`RewardAfterAd`) it
// fills again while 1000 coins fly to the counter.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Vector.h"

namespace kick {
class Image;
}

class ResumeAdPanelScript : public kick::Behaviour {
 public:
  kick::Handle<kick::Image> Filler;
  kick::Handle<kick::GameObject> StartingText;
  kick::Handle<kick::GameObject> GettingText;
  kick::Handle<kick::GameObject> CoinsObject;
  std::vector<kick::Handle<kick::GameObject>> coins;
  float animationDuration = 1;
  kick::Vector3 TargetPos;
  kick::Vector3 OrigionPos;

  void OnEnable() override;
  void OnDisable() override;

  void RewardAfterAd();

 private:
  kick::Routine Fill(bool starting);
  kick::Routine CoinAnimation();
  kick::Routine MoveCoin(kick::Handle<kick::GameObject> coin);
};
