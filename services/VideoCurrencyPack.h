// VideoCurrencyPack: one video-currency pack of the free-coins panel.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace kick {
class Text;
}

struct VideoCurrencyPack {
  std::string name;
  int vC_reward = 0;
  int watchvideoCount = 1;  // videos to watch for the reward
  std::string description;
  kick::Handle<kick::Text> countText;
  kick::Handle<kick::GameObject> claimed;  // the "claimed" mark
  kick::Handle<kick::GameObject> packobj;  // holds the pack's button
};
