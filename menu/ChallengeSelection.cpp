/*
 * Shows the challenge buttons and keeps the player's pick in the save record. Start makes sure the
 * record exists and has an entry for each button, copies the unlock flags onto the buttons and
 * replays the saved pick through SelectChallenge. Look does the painting, from the button's
 * isUnlocked flag and whether it is selected.
 */
#include "menu/ChallengeSelection.h"

#include "platform/Properties.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;

// Selected wins over unlocked, and unlocked over locked. The index is used as is, so callers check
// it first.
void ChallengeSelection::Look(size_t i, bool selected) {
  auto& b = challengeButtons[i];
  if (b.lvlButtonImage)
    b.lvlButtonImage->sprite = selected ? selectedLevelSprite : b.isUnlocked ? unlockLevelSprite : lockLevelSprite;
  if (b.bikeIcon) b.bikeIcon->sprite = selected ? selectedBikeIcon : b.isUnlocked ? unlockedBikeIcon : lockedBikedIcon;
}

void ChallengeSelection::Start() {
  if (!SaveData::Instance) {
    SaveData::Instance = std::make_shared<SaveData>();
    GPDataBase::LoadProgress();
  }
  auto& data = SaveData::Instance->challengesData;
  bool appended = false;
  while (data.size() < challengeButtons.size()) {
    ChallengeLevels entry;
    // Only the first entry of an empty save starts unlocked; entries added later for new buttons
    // start locked.
    entry.isUnlocked = data.empty();
    data.push_back(entry);
    appended = true;
  }
  if (appended) GPDataBase::SaveProgress();
  int last = SaveData::Instance->LastSelectedLevel;
  for (size_t i = 0; i < challengeButtons.size(); ++i) {
    challengeButtons[i].isUnlocked = data[i].isUnlocked;
    Look(i, static_cast<int>(i) == last);
  }
  SelectChallenge(last);
}

void ChallengeSelection::SelectChallenge(int i) {
  // Repaints every other button as not selected; button i waits for its unlock check. An index out
  // of range leaves none selected.
  for (size_t j = 0; j < challengeButtons.size(); ++j)
    if (static_cast<int>(j) != i) Look(j, false);
  if (i < 0 || i >= static_cast<int>(challengeButtons.size())) return;
  auto& b = challengeButtons[static_cast<size_t>(i)];
  if (!b.isUnlocked) {
    // A locked pick changes nothing: the previous one keeps its look.
    int last = SaveData::Instance ? SaveData::Instance->LastSelectedLevel : 0;
    if (last >= 0 && last < static_cast<int>(challengeButtons.size())) Look(static_cast<size_t>(last), true);
    return;
  }
  Look(static_cast<size_t>(i), true);
  currentSelectedChallenge = i;
  // The pick is part of the save record: write it, or the next start forgets it.
  if (SaveData::Instance && SaveData::Instance->LastSelectedLevel != i) {
    // Skipped when the pick is unchanged, so Start's replay of the saved pick writes nothing.
    SaveData::Instance->LastSelectedLevel = i;
    GPDataBase::SaveProgress();
  }
  if (challengeDescription) challengeDescription->text(b.challengeDescription);
}

void ChallengeSelection::OnClickBack() {
  if (modeSelectionPanel) modeSelectionPanel->SetActive(true);
  gameObject().SetActive(false);
}

const kick::PropertyTable* ChallengeSelection::Properties() const {
  using F = kick::Fields<ChallengeSelection>;
  // Static because the caller gets its address; it is built on the first call and shared by all
  // instances.
  static const kick::PropertyTable table = kick::PropertyTable::Of<ChallengeSelection>({
      F::Field("currentSelectedChallenge", &ChallengeSelection::currentSelectedChallenge),
  });
  return &table;
}
