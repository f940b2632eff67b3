// LevelStarsManager: the star crate. A bar fills toward the stars collected;
// once it reaches `totalStars` the crate can be opened once for 50 diamonds.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class Button;
class Image;
class Slider;
class Text;
}  // namespace kick

class MainMenuManager;

class LevelStarsManager : public kick::Behaviour {
 public:
  kick::Handle<MainMenuManager> mainMenuManager;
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

  void Start() override;
  void Update() override;
  void OnStarCrateBtnClick();

  std::string Describe() const override;

 private:
  void ClaimCheck();
};
