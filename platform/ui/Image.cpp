#include "platform/ui/Image.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"

namespace kick {

void Image::fillAmount(float value) {
  // NaN would slip past a plain clamp and leave the bar undrawable.
  if (std::isnan(value)) value = 0;
  fillAmount_ = value < 0 ? 0 : (value > 1 ? 1 : value);
}

bool Image::SetNativeSize() {
  const SpriteInfo* info = sprite.empty() ? nullptr : Sprites::Find(sprite);
  if (!info) return false;
  Vector2 size{static_cast<float>(info->width), static_cast<float>(info->height)};
  if (auto* rt = GetComponent<RectTransform>()) {
    // Anchored at one point (the middle of its anchors) so the size is its own,
    // with the pivot left where it was.
    Rect parent = rt->ParentRect();
    Vector2 pivot = rt->RestPivot();
    Vector2 a = (rt->anchorMin + rt->anchorMax) * 0.5f;
    rt->anchorMin = rt->anchorMax = a;
    rt->anchoredPosition = pivot - (parent.min() + Vector2::Scale(a, parent.size()));
    rt->sizeDelta = size;
    return true;
  }
  Vector2 c = rect.center();
  rect = Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  return true;
}

std::string Image::Describe() const {
  std::string out = "fillAmount=" + FormatGeneral(fillAmount_) + " alpha=" + FormatGeneral(color.a);
  if (!sprite.empty()) out += " sprite=\"" + sprite + "\"";
  return out;
}

}  // namespace kick
