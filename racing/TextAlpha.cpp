/*
 * Fades a text in and out on unscaled time: at fadeSpeed 2, alpha climbs from 0 to 1 and falls
 * back within a second.
 */
#include "racing/TextAlpha.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/ui/Text.h"

using namespace kick;

void TextAlpha::Update() {
  Text* t = text.get();
  if (!t || !t->enabled() || t->text().empty()) return;
  float phase = std::fmod(Time::unscaledTime() * fadeSpeed, 2.0f);
  t->color.a = 1 - std::fabs(phase - 1);
}
