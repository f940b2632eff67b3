/*
 * Swaps the mode panel for the one the chosen mode needs and marks one environment button as
 * selected. Modes 0 and 1 open the environment panel and 2 the challenge panel; any other value
 * switches no panel but is still written to the save record.
 */
#include "menu/ModeSelection.h"

#include <memory>

#include "platform/ui/Image.h"
#include "shell/SaveData.h"

using namespace kick;

void ModeSelection::OnClickNext() {
  if (currentMode == 0 || currentMode == 1) {
    if (modeSelection) modeSelection->SetActive(false);
    if (envSelection) envSelection->SetActive(true);
  } else if (currentMode == 2) {
    if (modeSelection) modeSelection->SetActive(false);
    if (challengeSelection) challengeSelection->SetActive(true);
  }
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->mode = currentMode;
}

void EnviromentSelection::SetSelectedEnv(int no) {
  for (size_t i = 0; i < envBtnImages.size(); ++i)
    if (envBtnImages[i]) envBtnImages[i]->sprite = static_cast<int>(i) == no ? selectedSprite : unSelectedSprite;
}

void EnviromentSelection::OnClickBackButton() {
  gameObject().SetActive(false);
  if (previousPanel) previousPanel->SetActive(true);
}
