// CustomNItroScriptArcade: the nitro button of free ride. While held it
// raises the live bike's top speed by 50 and triples its acceleration, holds
// the throttle down, shows the nitro particles and sound, tints the screen,
// and drains the gauge (which refills once empty).
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class BikeSwitcher;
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

  void onButtonDown();
  void onButtonUp();
  void BlurFocus(bool status);
  std::string Describe() const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ScreenEffect(bool on);
  float boostedMaxSpeed_ = 0;  // what the bike had before the boost, for the dump
};
