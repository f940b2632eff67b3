// SplashScreen: the timed status steps between launch and the main menu,
// the app-open ad offered once on the way, and the consent panel.
//
// Whenever its object is enabled it runs the splash sequence (17 s in all)
// over a filling progress bar, then loads "MainMenu" in the background,
// holding activation until loading reaches 0.9.
#pragma once

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SplashScreen : public kick::Behaviour {
 public:
  kick::Handle<kick::Slider> loadingSlider;
  kick::Handle<kick::Text> loadingText;
  float fillerSpeed = 1;  // bar units per second
  kick::Handle<kick::GameObject> consentPanel;
  bool startLoading = false;  // true while the bar fills

  // The background load of "MainMenu", once started.
  std::shared_ptr<kick::AsyncOperation> loadingOperation;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  const kick::PropertyTable* Properties() const override;

  void OnConsentOkClick();
  void OnPrivacyBtnClick();

 private:
  kick::Routine SplashSequence();
  kick::Routine LoadScene(std::string sceneName);
  void SetStatus(const std::string& text);
};
