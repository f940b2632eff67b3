// TextAlpha: makes a text blink, once a second at the default speed.
#pragma once

#include "platform/Behaviour.h"

namespace kick {
class Text;
}

class TextAlpha : public kick::Behaviour {
 public:
  float fadeSpeed = 2;
  kick::Handle<kick::Text> text;

  void Update() override;
};
