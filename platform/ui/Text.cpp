#include "platform/ui/Text.h"

namespace kick {

std::string Text::Describe() const { return "text=\"" + text_ + "\""; }

}  // namespace kick
