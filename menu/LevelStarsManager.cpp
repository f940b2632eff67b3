/*
 * Fills the star bar frame by frame and pays diamonds once for each full bar of stars. Start locks
 * the crate and, a second later, lets Update run the fill; when the bar reaches its target,
 * ClaimCheck compares fills reached with fills already claimed and opens the crate button if one
 * is due. The stored claim count, not the button's state, decides whether a click pays.
 */
#include "menu/LevelStarsManager.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

int LevelStarsManager::FillsReached() const {
  if (totalStars <= 0) return 1;
  // Whole fills only: 65 stars at 30 a fill give 2. The test above also keeps a zero total out of
  // the division.
  return starsCollected / totalStars;
}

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
  float v = starSlider->value() + fillSpeed * Time::deltaTime();
  // The bar ends at its maximum: more stars than it holds fill it to the end.
  const float target = std::min(static_cast<float>(starsCollected), starSlider->maxValue());
  if (v >= target) {
    startStarFill = false;
    starSlider->value(target);
    ClaimCheck();
    return;
  }
  starSlider->value(v);
}

void LevelStarsManager::ClaimCheck() {
  const int claimed = Prefs::GetInt(kFillsClaimedKey, 0), reached = FillsReached();
  // With no fill reached the status stays 0 and the crate stays locked; with 2 reached and 1
  // claimed the crate becomes claimable.
  rewardStatus = reached > 0 && claimed >= reached ? 1 : 0;
  if (rewardStatus == 1) {
    if (crateCloseImage) crateCloseImage->sprite = crateOpenSprite;
    return;
  }
  if (claimed < reached) {
    if (shineIcon) shineIcon->SetActive(true);
    if (crateBtn) crateBtn->interactable(true);
  }
}

void LevelStarsManager::OnStarCrateBtnClick() {
  bool paid = false;
  PlayerPrefHandler::RunInTransaction([&] {
    // The count is read again inside the transaction, so a repeated click finds the fill claimed
    // and pays nothing. Claim and diamonds are stored together, one fill per click.
    int claimed = Prefs::GetInt(kFillsClaimedKey, 0);
    if (claimed >= FillsReached()) return;
    Prefs::SetInt(kFillsClaimedKey, claimed + 1);
    PlayerPrefHandler::AddTotalDiamonds(kRewardDiamonds);
    paid = true;
  });
  rewardStatus = 1;
  if (!paid) {
    if (crateBtn) crateBtn->interactable(false);
    if (shineIcon) shineIcon->SetActive(false);
    return;
  }
  if (rewardPanel) rewardPanel->SetActive(true);
  if (diamondRewardImage) diamondRewardImage->SetActive(true);
  if (crateCloseImage) crateCloseImage->sprite = crateOpenSprite;
  if (shineIcon) shineIcon->SetActive(false);
  if (crateBtn) crateBtn->interactable(false);
  if (descriptionText) descriptionText->text("Congratulations! You Got 50 Diamonds");
}

std::string LevelStarsManager::Describe() const {
  return "starsCollected=" + std::to_string(starsCollected) + " rewardStatus=" + std::to_string(rewardStatus) +
         " claimable=" + (crateBtn && crateBtn->interactable() ? "true" : "false");
}
