// LevelSelectionManager: the numbered level grid, with a career track and an
// off-road track. Levels up to the stored completed count are playable; the
// next one carries a watch-video marker (which unlocks nothing). A pick is
// recorded in `selectedLevelIndex` and shows the track's Next control.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Button;
class Text;
}  // namespace kick

class LevelSelectionManager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::Button>> cmLevelButtons, OffRoadLevelButtons;
  std::vector<kick::Handle<kick::GameObject>> cmLockedImages, OffRoadLockedImages;
  std::vector<kick::Handle<kick::GameObject>> cmLevelHighlighters, OffRoadHighlighters;
  std::vector<kick::Handle<kick::Text>> cmLevelHeadings;  // the selected one pulses
  kick::Handle<kick::GameObject> cmLevel_watchVideo, offRoadLevel_watchVideo;
  std::vector<kick::Handle<kick::Text>> OffRoadHeadings;
  kick::Handle<kick::GameObject> videonotavailable_Panel;
  kick::Handle<kick::GameObject> nextBtn, nxtBtn_offroad;
  int cmLevelsCompleted = 0, offRoadLevelsCompleted = 0;

  static LevelSelectionManager* instance;
  static int selectedLevelIndex;

  ~LevelSelectionManager() override;
  void Awake() override;
  void Start() override;

  void OnLevelClick(int i);
  void OnOffRoadLevelClick(int i);
  void watchVideo_forLevel() {}
  void watchVideo_OffRoadLevel() {}
  void UnlockLevel_onAd() {}
  void UnlockOffRoadLevel_onAd() {}

  const kick::PropertyTable* Properties() const override;

 private:
  void Unlock(int completed, const std::vector<kick::Handle<kick::Button>>& buttons,
              const std::vector<kick::Handle<kick::GameObject>>& locks, const kick::Handle<kick::GameObject>& marker);
  void Pulse(int i, bool on);
  int pulsing_ = -1;
};
