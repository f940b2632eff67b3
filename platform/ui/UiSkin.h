// UiSkin: the one look every screen wears. A palette, and the sliced
// sprites panels, buttons, text fields, bars and the keys' focus ring are
// drawn from (content/sprites/Skin*, light grey so an image's colour tints
// them; each also at 2x for large windows, see Sprites::Sharper). Dressing
// an image only sets its sprite, slicing and shadow: its colour, its
// control's state tints and everything a game reads back stay its own, so a
// screen keeps its meaning (a locked button stays grey) and gains the depth.
//
// A piece picks a variant of the palette by colour: primary for the action a
// screen is about, secondary for the rest, danger for what loses something.
#pragma once

#include <string>

#include "platform/Color.h"

namespace kick {

class Image;
class Selectable;

enum class SkinVariant { Primary, Secondary, Danger };

struct UiPalette {
  Color primary{0.96f, 0.56f, 0.1f, 1};
  Color secondary{0.24f, 0.32f, 0.48f, 1};
  Color danger{0.82f, 0.2f, 0.22f, 1};
  Color panel{0.09f, 0.12f, 0.19f, 0.96f};
  Color plate{0.03f, 0.05f, 0.09f, 0.7f};  // what HUD readouts sit on over the 3D scene
  Color highlight{1.0f, 0.82f, 0.2f, 1};   // the keys' focus ring, the player's row
  Color text{1, 1, 1, 1};
};

namespace UiSkin {

inline constexpr const char* kPanel = "SkinPanel";
inline constexpr const char* kButton = "SkinButton";
inline constexpr const char* kButtonPressed = "SkinButtonPressed";
inline constexpr const char* kField = "SkinField";
inline constexpr const char* kBar = "SkinBar";
inline constexpr const char* kShadow = "SkinShadow";
inline constexpr const char* kFocusRing = "SkinFocusRing";

// How far (canvas units) a shadow spreads round a piece, and how far down it falls.
inline constexpr float kShadowSpread = 14;
inline constexpr float kShadowDrop = 6;

const UiPalette& Palette();
Color VariantColor(SkinVariant variant);

// A panel: rounded, lit from above; `shadow` lays a soft shadow under it (a
// window over the screen, not a row inside one).
void DressPanel(Image& image, bool shadow = true);
// A button's face: raised, with a shadow; pressed, it shows the pushed-in face.
void DressButton(Image& image, Selectable& control);
// A text field sunk into its panel.
void DressField(Image& image);
// A pill: a bar's track or its fill (a filled image keeps its rounded ends as it grows).
void DressBar(Image& image);
// A readout's backing plate over the 3D scene.
void DressPlate(Image& image);
// The same with a variant's colour.
void DressButton(Image& image, Selectable& control, SkinVariant variant);

}  // namespace UiSkin

}  // namespace kick
