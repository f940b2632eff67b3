// LevelStarsManager: the star crate. A bar fills toward the stars collected;
// each time they reach another `totalStars` (a fill) the crate can be opened
// once for 50 diamonds. The fills claimed are stored ("StarCrateFillsClaimed"),
// so a claimed fill stays claimed on the next start; the claim and its
// payment are one store transaction.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class Button;
class Image;
class Slider;
class Text;
}  // namespace kick

class LevelStarsManager : public kick::Behaviour {
 public:
  kick::Handle<kick::Button> crateBtn;
  kick::Handle<kick::GameObject> shineIcon;
  kick::Handle<kick::Image> crateCloseImage;
  std::string crateOpenSprite;
  kick::Handle<kick::Slider> starSlider;
  kick::Handle<kick::Text> starsCollectedText;
  kick::Handle<kick::GameObject> rewardPanel;
  kick::Handle<kick::Text> descriptionText;
  kick::Handle<kick::GameObject> diamondRewardImage;
  int totalStars = 30;
  float fillSpeed = 5;
  bool startStarFill = false;
  int starsCollected = 0;
  int rewardStatus = 0;  // 0 not claimed, 1 claimed
  static constexpr const char* kFillsClaimedKey = "StarCrateFillsClaimed";
  static constexpr int kRewardDiamonds = 50;

  // Fills the stars collected have reached (with no stars to collect, one).
  int FillsReached() const;

  void Start() override;
  void Update() override;
  void OnStarCrateBtnClick();

  std::string Describe() const override;

 private:
  void ClaimCheck();
};
