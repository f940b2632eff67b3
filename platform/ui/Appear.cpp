#include "platform/ui/Appear.h"

#include <algorithm>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace kick {

namespace {
// Panels fading in now: while none is, a graphic's colour costs no walk up its parents.
int fadingNow = 0;
}  // namespace

void Appear::OnEnable() {
  elapsed_ = 0;
  if (!fading_ && duration > 0) {
    fading_ = true;
    ++fadingNow;
  }
}

void Appear::Update() {
  if (!fading_) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ >= duration) Finish();
}

void Appear::OnDisable() { Finish(); }

void Appear::Finish() {
  if (!fading_) return;
  fading_ = false;
  --fadingNow;
}

float Appear::AlphaFor(const GameObject& object) {
  if (fadingNow == 0) return 1;
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto* a : t->gameObject().GetComponents<Appear>())
      if (a->fading_ && a->isActiveAndEnabled()) {
        float f = std::clamp(a->elapsed_ / a->duration, 0.0f, 1.0f);
        alpha *= f * (2 - f);  // eases out: most of the way in at once, settling gently
      }
  return alpha;
}

std::string Appear::Describe() const {
  return std::string("fading=") + (fading_ ? "true" : "false") + " elapsed=" + FormatGeneral(elapsed_);
}

}  // namespace kick
