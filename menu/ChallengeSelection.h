// ChallengeSelection: the challenge grid. Which challenges are unlocked and
// the last one picked live in the save record; a locked challenge cannot be
// picked.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Image;
class Text;
}  // namespace kick

struct ChallengeButtons {
  bool isUnlocked = false;
  kick::Handle<kick::Image> lvlButtonImage, bikeIcon;
  kick::Handle<kick::GameObject> unlockStars;
  std::string challengeDescription;
};

class ChallengeSelection : public kick::Behaviour {
 public:
  kick::Handle<kick::Text> challengeDescription;
  std::vector<ChallengeButtons> challengeButtons;
  std::string selectedLevelSprite, unlockLevelSprite, lockLevelSprite;
  std::string selectedBikeIcon, unlockedBikeIcon, lockedBikedIcon;
  kick::Handle<kick::GameObject> modeSelectionPanel;
  int currentSelectedChallenge = 0;

  void Start() override;
  void SelectChallenge(int i);
  void OnClickBack();
  void OnClickNext() {}

  const kick::PropertyTable* Properties() const override;

 private:
  void Look(size_t i, bool selected);
};
