// PanelAnimator: a panel's scripted entrance and exit. When enabled, each
// setting's target moves to its end position over its duration, starting
// its delay into one timed group; ClosePanel plays the exit group and
// deactivates the panel when that group ends. A new group stops the one
// still playing.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Sequence.h"

struct AnimationSetting {
  kick::Handle<kick::GameObject> target;
  float delay = 0;
  kick::Vector3 endValue;  // local position
  float duration = 0.3f;
};

class PanelAnimator : public kick::Behaviour {
 public:
  std::vector<AnimationSetting> animationsOnEnable;
  std::vector<AnimationSetting> animationsOnDisable;

  void OnEnable() override;
  void ClosePanel();

 private:
  kick::Sequence Play(const std::vector<AnimationSetting>& group);
  kick::Sequence playing_;
};
