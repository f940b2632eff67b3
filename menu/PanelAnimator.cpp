/*
 * Turns a list of settings into one sequence of local moves, each inserted at its own delay.
 * Enabling the panel and closing it both go through Play, which kills the previous sequence first.
 */
#include "menu/PanelAnimator.h"

#include "platform/ui/Tween.h"

using namespace kick;

Sequence PanelAnimator::Play(const std::vector<AnimationSetting>& group) {
  playing_.Kill();
  Sequence s = Sequence::Create(this);
  for (auto& setting : group) {
    if (!setting.target) {
      // A setting whose target is gone still takes its time in the group.
      s.InsertCallback(setting.delay + setting.duration, [] {});
      continue;
    }
    Transform* t = &setting.target->transform();
    Tween::KillAll(t);
    s.Insert(setting.delay, DOLocalMove(t, setting.endValue, setting.duration));
  }
  playing_ = s;
  return s;
}

void PanelAnimator::OnEnable() { Play(animationsOnEnable); }

void PanelAnimator::ClosePanel() {
  // The panel may be destroyed before the exit ends, so the callback checks a handle.
  Handle<GameObject> panel(&gameObject());
  Play(animationsOnDisable).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}
