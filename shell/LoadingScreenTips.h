// LoadingScreenTips: the rotating tips of every loading screen. While its
// object is enabled it shows a random tip every 4 seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

class LoadingScreenTips : public kick::Behaviour {
 public:
  kick::Handle<kick::Text> tipText;
  std::vector<std::string> tipsStr;

  void OnEnable() override;
  const kick::PropertyTable* Properties() const override;

 private:
  kick::Routine ShowTips();
};
