// UiBuild: small helpers the scene builders use to lay out canvases.
//
// Screens are laid out with anchors (platform/ui/RectTransform.h): each piece
// is placed in its parent, in canvas units of the 1920x1080 reference, and
// the canvas scales so the reference always fits the window:
//
//   auto* root = &content::Canvas("MenuCanvas")->transform();
//   content::Panel("Background", root, Spread(), kBlue);                        // the whole screen
//   content::Label("Coins", root, At(Anchors::TopRight, {-40, -30}, {380, 80}), "0");
//   content::Button("Play", root, At(Anchors::Bottom, {0, 60}, {500, 140}), "Play");
//
// A child's layout is relative to its parent's rectangle. The Rect overloads
// take a rectangle drawn on the 1920x1080 reference: directly under a canvas,
// or under a piece placed so too, it is pinned by Within (the whole parent
// stretches, the rest keeps its corner); elsewhere it stays an absolute
// canvas rectangle.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlayerPrefHandler.h"

namespace kick {
class Text;
class Image;
class Button;
class Slider;
}  // namespace kick

namespace content {

// A rectangle drawn on the 1920x1080 reference (canvas units), as a layout
// inside `parent` (its own rectangle on that reference): the whole parent
// stretches with it; anything else is pinned to the point of the parent it
// lies nearest (a corner, an edge's middle or the centre, by thirds), so it
// keeps its size and its corner at every window shape.
kick::RectLayout Within(kick::Rect rect, kick::Rect parent = {0, 0, 1920, 1080});

// The same, pinned to the parent's centre whatever its place (the pieces of
// a centred dialog keep together).
kick::RectLayout Centred(kick::Rect rect, kick::Rect parent = {0, 0, 1920, 1080});

// A canvas that scales the 1920x1080 reference to fit the window (Expand).
kick::GameObject* Canvas(const std::string& name, int sortingOrder = 0);

// An empty object over the whole of its parent, whose Rect-drawn children
// are placed as if they were the parent's (a panel that only groups).
kick::GameObject* Layer(const std::string& name, kick::Transform* parent);

// An empty object laid out in its parent: a group to place other pieces in.
kick::GameObject* Group(const std::string& name, kick::Transform* parent, const kick::RectLayout& at);
kick::GameObject* Panel(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, kick::Color color);
kick::Text* Label(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, const std::string& text,
                  int fontSize = 36, kick::Color color = kick::Color::White());
kick::Button* Button(const std::string& name, kick::Transform* parent, const kick::RectLayout& at,
                     const std::string& caption, kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
kick::Slider* Bar(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, float maxValue);
// A picture (a sprite, kept to its own shape) laid out in its parent; it takes no taps.
kick::Image* Icon(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, const std::string& sprite);

kick::GameObject* Panel(const std::string& name, kick::Transform* parent, kick::Rect rect, kick::Color color);
kick::Text* Label(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& text,
                  int fontSize = 36, kick::Color color = kick::Color::White());
kick::Button* Button(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& caption,
                     kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
kick::Slider* Bar(const std::string& name, kick::Transform* parent, kick::Rect rect, float maxValue);

// The label shows one of the player's balances and follows it (BalanceLabel):
// prefix, the number (thousands separated when grouped), suffix.
void ShowBalance(kick::Text* label, Balance balance, const std::string& prefix = "", const std::string& suffix = "",
                 bool grouped = false);

}  // namespace content
