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
// place by absolute canvas rectangle as before (no anchors, no stretching).
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace kick {
class Text;
class Image;
class Button;
class Slider;
}  // namespace kick

namespace content {

// A canvas that scales the 1920x1080 reference to fit the window (Expand).
kick::GameObject* Canvas(const std::string& name, int sortingOrder = 0);

// An empty object laid out in its parent: a group to place other pieces in.
kick::GameObject* Group(const std::string& name, kick::Transform* parent, const kick::RectLayout& at);
kick::GameObject* Panel(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, kick::Color color);
kick::Text* Label(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, const std::string& text,
                  int fontSize = 36, kick::Color color = kick::Color::White());
kick::Button* Button(const std::string& name, kick::Transform* parent, const kick::RectLayout& at,
                     const std::string& caption, kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
kick::Slider* Bar(const std::string& name, kick::Transform* parent, const kick::RectLayout& at, float maxValue);

kick::GameObject* Panel(const std::string& name, kick::Transform* parent, kick::Rect rect, kick::Color color);
kick::Text* Label(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& text,
                  int fontSize = 36, kick::Color color = kick::Color::White());
kick::Button* Button(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& caption,
                     kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
kick::Slider* Bar(const std::string& name, kick::Transform* parent, kick::Rect rect, float maxValue);

}  // namespace content
