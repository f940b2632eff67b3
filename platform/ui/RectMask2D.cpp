/*
 * Describes the mask by its element's screen rectangle, read afresh at each call and written as x,
 * y, width, height.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/Format.h"
#include "platform/ui/UiElement.h"

namespace kick {

std::string RectMask2D::Describe() const {
  auto* e = GetComponent<UiElement>();
  if (!e) return "clips=nothing (no UI element)";
  Rect r = e->ScreenRect();
  return "clips=" + FormatGeneral(r.x) + "," + FormatGeneral(r.y) + "," + FormatGeneral(r.width) + "," +
         FormatGeneral(r.height);
}

}  // namespace kick
