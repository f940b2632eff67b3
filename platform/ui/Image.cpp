#include "platform/ui/Image.h"

#include <cmath>

#include "platform/Format.h"

namespace kick {

void Image::fillAmount(float value) {
  // NaN would slip past a plain clamp and leave the bar undrawable.
  if (std::isnan(value)) value = 0;
  fillAmount_ = value < 0 ? 0 : (value > 1 ? 1 : value);
}

std::string Image::Describe() const {
  std::string out = "fillAmount=" + FormatGeneral(fillAmount_) + " alpha=" + FormatGeneral(color.a);
  if (!sprite.empty()) out += " sprite=\"" + sprite + "\"";
  return out;
}

}  // namespace kick
