/*
 * Animates the star bar and hands out the crate reward. Start locks the crate button and, after a
 * delay of 1, a callback sets the target and raises `startStarFill`; from then on Update advances
 * the slider until it meets the target and calls ClaimCheck.
 */
#include "menu/LevelStarsManager.h"

#include "menu/MainMenuManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

void LevelStarsManager::Start() {
  rewardStatus = 0;
  if (crateBtn) crateBtn->interactable(false);
  Invoke("StartFill", 1, [this] {
    starsCollected = 0;
    if (starsCollectedText) starsCollectedText->text(std::to_string(starsCollected) + " / 30");
    startStarFill = true;
  });
}

void LevelStarsManager::Update() {
  if (!startStarFill || !starSlider) return;
  // Scaling by frame time makes the speed independent of the frame rate: at 5 per second, a frame
  // of 0.02 s adds 0.1.
  float v = starSlider->value() + fillSpeed * Time::deltaTime();
  if (v >= static_cast<float>(starsCollected)) {
    // Dropping the flag first makes ClaimCheck run once per fill, and the slider is set to the
    // exact target in case the step overshot.
    startStarFill = false;
    starSlider->value(static_cast<float>(starsCollected));
    ClaimCheck();
    return;
  }
  starSlider->value(v);
}

void LevelStarsManager::ClaimCheck() {
  if (rewardStatus == 1) {
    if (crateCloseImage) crateCloseImage->sprite = crateOpenSprite;
    return;
  }
  if (starSlider && starSlider->value() >= static_cast<float>(totalStars)) {
    if (shineIcon) shineIcon->SetActive(true);
    if (crateBtn) crateBtn->interactable(true);
  }
}

void LevelStarsManager::OnStarCrateBtnClick() {
  if (rewardPanel) rewardPanel->SetActive(true);
  if (diamondRewardImage) diamondRewardImage->SetActive(true);
  if (crateCloseImage) crateCloseImage->sprite = crateOpenSprite;
  if (shineIcon) shineIcon->SetActive(false);
  if (crateBtn) crateBtn->interactable(false);
  if (descriptionText) descriptionText->text("Congratulations! You Got 50 Diamonds");
  PlayerPrefHandler::AddTotalDiamonds(50);
  // UpdateDiamonds reads the stored total, so the diamonds must be added before it.
  if (mainMenuManager) mainMenuManager->UpdateDiamonds();
}

std::string LevelStarsManager::Describe() const {
  return "starsCollected=" + std::to_string(starsCollected) + " rewardStatus=" + std::to_string(rewardStatus) +
         " claimable=" + (crateBtn && crateBtn->interactable() ? "true" : "false");
}
