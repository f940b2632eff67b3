/*
 * Defines the shared tint, starting at alpha 0, so inactive.
 */
#include "platform/render/ScreenTint.h"

namespace kick {

Color ScreenTint::color{0, 0, 0, 0};

}  // namespace kick
