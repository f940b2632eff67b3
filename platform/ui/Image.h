// Image: a picture (by sprite name) or a plain coloured rectangle. A filled
// image shows only `fillAmount` of itself: a horizontal or vertical bar
// growing from its origin side, or a radial sweep from its origin point.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace kick {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;  // empty = a plain rectangle of `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void fillAmount(float value);  // clamped to [0, 1]

  std::string Describe() const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace kick
