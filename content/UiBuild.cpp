/*
 * Builds canvases, panels, labels, buttons and bars as game objects with their components already
 * set up. Panels, labels, buttons and bars come in two forms, one placed by a RectLayout and one
 * by a fixed Rect. The two forms share AddLabel and AddBar and differ in how they place the parts.
 * Buttons and bars start from a panel, which gives them their background, and get their caption or
 * fill as a child object.
 */
#include "content/UiBuild.h"

#include "platform/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace content {

namespace {

GameObject* Laid(const std::string& name, Transform* parent, const RectLayout& at) {
  auto* g = GameObject::Create(name, parent);
  SetLayout(*g, at);
  return g;
}

Text* AddLabel(GameObject& g, const std::string& text, int fontSize, Color color) {
  auto* label = g.AddComponent<Text>(text);
  label->fontSize = fontSize;
  label->color = color;
  // Keeps the text from catching the pointer, so a tap on a button's caption reaches the button
  // behind it.
  label->raycastTarget = false;
  return label;
}

// Adds the slider to g and its fill image as a child. The fill is handed back through the
// reference because it is not placed here: each form of Bar does that in its own way.
Slider* AddBar(GameObject& g, const std::string& name, float maxValue, Image*& fill) {
  auto* slider = g.AddComponent<Slider>();
  slider->maxValue(maxValue);
  // The bar only displays a value; it is moved by code, not by the player.
  slider->interactable(false);
  fill = GameObject::Create(name + "Fill", &g.transform())->AddComponent<Image>();
  fill->color = Color{0.95f, 0.6f, 0.1f, 1};
  fill->type = Image::Type::Filled;
  fill->raycastTarget = false;
  // Set by hand because the listener below runs only when the value changes, so a new bar would
  // otherwise have no defined start.
  fill->fillAmount(0);
  // The fill follows the bar's value.
  Handle<Image> fillHandle(fill);
  // The image wants a fraction, so the listener ignores the raw value it is passed and asks the
  // slider for the normalized one. On a bar from 0 to 100, a value of 25 fills a quarter.
  slider->onValueChanged.AddListener([fillHandle, slider = Handle<Slider>(slider)](float) {
    if (fillHandle && slider) fillHandle->fillAmount(slider->normalizedValue());
  });
  return slider;
}

}  // namespace

GameObject* Canvas(const std::string& name, int sortingOrder) {
  auto* g = GameObject::Create(name);
  g->layer(LayerMask::NameToLayer("UI"));
  // The kick:: prefix is needed because inside this namespace the plain name means the function.
  // The same holds for Button.
  auto* canvas = g->AddComponent<kick::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  return g;
}

GameObject* Group(const std::string& name, Transform* parent, const RectLayout& at) { return Laid(name, parent, at); }

GameObject* Panel(const std::string& name, Transform* parent, const RectLayout& at, Color color) {
  auto* g = Laid(name, parent, at);
  g->AddComponent<Image>()->color = color;
  return g;
}

Text* Label(const std::string& name, Transform* parent, const RectLayout& at, const std::string& text, int fontSize,
            Color color) {
  return AddLabel(*Laid(name, parent, at), text, fontSize, color);
}

kick::Button* Button(const std::string& name, Transform* parent, const RectLayout& at, const std::string& caption,
                     Color color) {
  auto* g = Panel(name, parent, at, color);
  auto* button = g->AddComponent<kick::Button>();
  Label(name + "Text", &g->transform(), Spread(), caption, 32);
  return button;
}

Slider* Bar(const std::string& name, Transform* parent, const RectLayout& at, float maxValue) {
  auto* g = Panel(name, parent, at, Color{0.2f, 0.2f, 0.2f, 1});
  Image* fill = nullptr;
  Slider* slider = AddBar(*g, name, maxValue, fill);
  // The fill image spans the whole bar at all times; progress shows through its fill amount, not
  // its size.
  SetLayout(fill->gameObject(), Spread());
  return slider;
}

// Here the rectangle is set on the image component and the object gets no layout.
GameObject* Panel(const std::string& name, Transform* parent, Rect rect, Color color) {
  auto* g = GameObject::Create(name, parent);
  auto* image = g->AddComponent<Image>();
  image->rect = rect;
  image->color = color;
  return g;
}

Text* Label(const std::string& name, Transform* parent, Rect rect, const std::string& text, int fontSize, Color color) {
  auto* label = AddLabel(*GameObject::Create(name, parent), text, fontSize, color);
  label->rect = rect;
  return label;
}

kick::Button* Button(const std::string& name, Transform* parent, Rect rect, const std::string& caption, Color color) {
  auto* g = Panel(name, parent, rect, color);
  auto* button = g->AddComponent<kick::Button>();
  // The button has a rectangle of its own besides the one on its image, so both are set to the
  // same area. The caption below gets that same rectangle too, not one measured from the button's
  // corner.
  button->rect = rect;
  Label(name + "Text", &g->transform(), rect, caption, 32);
  return button;
}

Slider* Bar(const std::string& name, Transform* parent, Rect rect, float maxValue) {
  auto* g = Panel(name, parent, rect, Color{0.2f, 0.2f, 0.2f, 1});
  Image* fill = nullptr;
  Slider* slider = AddBar(*g, name, maxValue, fill);
  // Panel has placed only the background, so the slider and the fill need the rectangle as well
  // for all three to coincide.
  slider->rect = rect;
  fill->rect = rect;
  return slider;
}

}  // namespace content
