// Appear: a panel's entrance. Each time it is enabled it fades in from clear
// over `duration` seconds of real time, so a pause panel fades in while the
// game stands still (the transition every popup and screen panel of the skin
// makes; see UiSkin). Only what is drawn changes: where the panel lies and
// what a tap hits are final from its first frame, so a player (or a script)
// can act on it at once.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class Appear : public Behaviour {
 public:
  float duration = 0.18f;

  ~Appear() override { Finish(); }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // How far in the object's entering panels are, multiplied (1: all shown).
  static float AlphaFor(const GameObject& object);
  std::string Describe() const override;

 private:
  void Finish();
  float elapsed_ = 0;
  bool fading_ = false;
};

}  // namespace kick
