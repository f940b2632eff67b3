/*
 * Renders a scope's kind and its linked objects as key=value text.
 */
#include "platform/ui/FocusScope.h"

#include "platform/GameObject.h"

namespace kick {

std::string FocusScope::Describe() const {
  const char* k = kind == Kind::Modal ? "Modal" : kind == Kind::Hud ? "Hud" : "Panel";
  std::string out = std::string("kind=") + k;
  // The handle tests null once its object is destroyed, so the part is left out.
  if (back) out += " back=\"" + back->name() + "\"";
  if (first) out += " first=\"" + first->name() + "\"";
  return out;
}

}  // namespace kick
