// Image: a picture (by sprite name, see Sprites.h) or a plain coloured
// rectangle, tinted by its colour. Simple stretches the sprite over the box
// (or fits it in with `preserveAspect`); Sliced keeps the sprite's borders
// at their size and stretches the rest (a frame of any size from one small
// picture). A filled image shows only `fillAmount` of itself: a horizontal or
// vertical bar growing from its origin side, or a radial sweep from its
// origin point. A sprite that cannot be found draws the plain rectangle.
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
  bool fillCenter = true;  // sliced: false leaves the middle out (a frame)
  // Sliced: borders are drawn this many times their pixel size.
  float pixelsPerUnitMultiplier = 1;
  // A soft drop shadow under the image, spreading this many canvas units
  // round it (0: none); drawn just before it, so it falls on what lies behind.
  float shadow = 0;

  float fillAmount() const { return fillAmount_; }
  void fillAmount(float value);  // clamped to [0, 1]

  // Sizes the image to its sprite's pixels (one pixel a canvas unit), about
  // its centre, or its RectTransform's pivot. False when there is no sprite to measure.
  bool SetNativeSize();

  std::string Describe() const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace kick
