// VideoCurrency_Handler: video-currency packs paid for rewarded videos. A
// pack of N videos pays on the N-th completed video and stays claimed.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "services/VideoCurrencyPack.h"

class VideoCurrency_Handler : public kick::Behaviour {
 public:
  std::vector<VideoCurrencyPack> allPacks;
  kick::Handle<kick::GameObject> freeCoinsPanel;
  kick::Handle<kick::GameObject> v_CurrencySuccessPanel;
  kick::Handle<kick::Text> desciption_SuccessPanel;
  int packindex = 0;
  int adcount = 0;

  void Start() override;

  void WatchAd_forVC(int index);
  void UpdatePacks();  // labels, claimed marks and buttons from the settings store

  static std::string AdCountKey(int index);  // "PackAdcount" + index
  static std::string ClaimedKey(int index);  // "PackAClaimed" + index

 private:
  void PackReward(int index, int count);
};
