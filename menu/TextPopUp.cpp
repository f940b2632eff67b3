/*
 * Compares the label's text each frame and starts a hop when it differs, always returning to the
 * position read in Start. Text changed during a hop is compared only after landing, so several
 * quick changes give one further hop.
 */
#include "menu/TextPopUp.h"

#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"

using namespace kick;

void TextPopUp::Start() {
  start_ = transform().localPosition();
  if (auto* label = gameObject().GetComponent<Text>()) currentText = label->text();
}

void TextPopUp::Update() {
  auto* label = gameObject().GetComponent<Text>();
  if (isAnimating || !label || label->text() == currentText) return;
  currentText = label->text();
  isAnimating = true;
  Handle<TextPopUp> self(this);
  DOLocalMove(&transform(), start_ + Vector3{0, popUpDistance, 0}, popUpDuration)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        self->transform().localPosition(self->start_);
        self->isAnimating = false;
      });
}
