#include "menu/PanelAnimator.h"

#include <algorithm>

#include "platform/ui/Tween.h"

using namespace kick;

float PanelAnimator::Play(const std::vector<AnimationSetting>& group) {
  float length = 0;
  for (auto& s : group) {
    length = std::max(length, s.delay + s.duration);
    if (!s.target) continue;
    Transform* t = &s.target->transform();
    Tween::KillAll(t);
    DOLocalMove(t, s.endValue, s.duration).SetDelay(s.delay);
  }
  return length;
}

void PanelAnimator::OnEnable() { Play(animationsOnEnable); }

void PanelAnimator::ClosePanel() {
  float length = Play(animationsOnDisable);
  Handle<GameObject> panel(&gameObject());
  Tween::DelayedCall(this, length, [panel] {
    if (panel) panel->SetActive(false);
  });
}
