// CustomNItroScriptArcade: the nitro button of free ride. While held it
// raises the live bike's top speed by 50 and triples its acceleration, holds
// the throttle down, shows the nitro particles and sound, tints the screen,
// and drains the gauge. The boost belongs to the bike it started on: it ends
// there when the button is let go, the gauge runs dry, or that bike is
// switched away or thrown. The gauge refills only while the nitro is off; once
// run dry it must refill completely before the next boost (the "NOS EMPTY"
// badge shows meanwhile, "NOS FULL" once it is full).
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class BikeSwitcher;
class RivoBikeController;
class UiButton_Rivo;

namespace kick {
class Image;
}

class CustomNItroScriptArcade : public kick::Behaviour {
 public:
  kick::Handle<BikeSwitcher> bike_switcher;
  kick::Handle<UiButton_Rivo> gas;
  std::vector<kick::Handle<kick::GameObject>> nitrousParticles;
  static bool isNitro;
  kick::Handle<kick::Image> nosFiller;
  kick::Handle<kick::GameObject> nitroBtnFull, nitroBtnEmpty, nitroNotificationPanel, NitroAudioSource;
  bool isUsingNitro = false;
  bool nitroEffect = false;  // the screen effect is on
  bool doBlackWhite = false;
  bool isTransitioning = false;
  float drainPerSecond = 0.04f;
  float refillPerSecond = 0.04f;

  void onButtonDown();
  void onButtonUp();
  void BlurFocus(bool status);
  const kick::PropertyTable* Properties() const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ScreenEffect(bool on);
  void StartBoost();
  void EndBoost();
  void ShowBadges();
  kick::Handle<RivoBikeController> boostedBike_;
  float savedMaxSpeed_ = 0, savedAcceleration_ = 0;  // the boosted bike's own values
  bool runDry_ = false;  // emptied: no boost until the gauge is full again
};
