/*
 * Gives images their skin: the Dress functions pass through Sliced for the shared set-up, then set
 * the shadow, and buttons also get a pressed sprite. Only DressPlate and the DressButton overload
 * with a variant write the image's colour.
 */
#include "platform/ui/UiSkin.h"

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace kick::UiSkin {

const UiPalette& Palette() {
  static const UiPalette palette;
  return palette;
}

Color VariantColor(SkinVariant variant) {
  const UiPalette& p = Palette();
  switch (variant) {
    case SkinVariant::Primary: return p.primary;
    case SkinVariant::Danger: return p.danger;
    // Secondary leaves the switch to share the return below, which also catches a value outside
    // the enum.
    case SkinVariant::Secondary: break;
  }
  return p.secondary;
}

namespace {
void Sliced(Image& image, const char* sprite) {
  image.sprite = sprite;
  // A Filled image keeps its type, since turning it Sliced would lose its partial fill.
  if (image.type != Image::Type::Filled) image.type = Image::Type::Sliced;
  image.fillCenter = true;
  image.pixelsPerUnitMultiplier = 1;
}
}  // namespace

void DressPanel(Image& image, bool shadow) {
  Sliced(image, kPanel);
  image.shadow = shadow ? kShadowSpread : 0;
}

void DressButton(Image& image, Selectable& control) {
  Sliced(image, kButton);
  image.shadow = kShadowSpread * 0.6f;
  control.pressedSprite = kButtonPressed;
}

void DressButton(Image& image, Selectable& control, SkinVariant variant) {
  DressButton(image, control);
  image.color = VariantColor(variant);
}

void DressField(Image& image) {
  Sliced(image, kField);
  image.shadow = 0;
}

void DressBar(Image& image) {
  Sliced(image, kBar);
  image.shadow = 0;
}

void DressPlate(Image& image) {
  Sliced(image, kPanel);
  image.color = Palette().plate;
  image.shadow = 0;
}

}  // namespace kick::UiSkin
