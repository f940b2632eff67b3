// TextPopUp: a label that hops when its text changes: it rises by
// `popUpDistance` over `popUpDuration` seconds, then snaps back.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class TextPopUp : public kick::Behaviour {
 public:
  float popUpDuration = 1;
  float popUpDistance = 50;
  std::string currentText;
  bool isAnimating = false;

  void Start() override;
  void Update() override;

 private:
  kick::Vector3 start_;
};
