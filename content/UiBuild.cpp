#include "content/UiBuild.h"

#include <cmath>
#include <optional>

#include "platform/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "shell/BalanceLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSkin.h"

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

Slider* AddBar(GameObject& g, const std::string& name, float maxValue, Image*& fill) {
  auto* slider = g.AddComponent<Slider>();
  slider->maxValue(maxValue);
  slider->interactable(false);
  if (auto* track = g.GetComponent<Image>()) UiSkin::DressBar(*track);
  fill = GameObject::Create(name + "Fill", &g.transform())->AddComponent<Image>();
  fill->color = Color{0.95f, 0.6f, 0.1f, 1};
  fill->type = Image::Type::Filled;
  UiSkin::DressBar(*fill);
  fill->raycastTarget = false;
  fill->fillAmount(0);
  // The fill follows the bar's value.
  Handle<Image> fillHandle(fill);
  slider->onValueChanged.AddListener([fillHandle, slider = Handle<Slider>(slider)](float) {
    if (fillHandle && slider) fillHandle->fillAmount(slider->normalizedValue());
  });
  return slider;
}

// Every panel wears the skin, save what covers its whole parent (a screen's
// backdrop, a dimmer: rounded corners there would only let the scene show in
// the window's corners). A window over the screen casts a shadow; the rows
// and marks inside one, and what is see-through, do not.
void Dress(Image& image, bool fillsParent, Vector2 size) {
  if (fillsParent) return;
  const bool window = size.x >= 360 && size.y >= 240 && image.color.a >= 0.8f;
  UiSkin::DressPanel(image, window);
}

bool FillsParent(const RectLayout& at) {
  return at.anchorMin == Vector2{0, 0} && at.anchorMax == Vector2{1, 1} && at.sizeDelta == Vector2{0, 0} &&
         at.anchoredPosition == Vector2{0, 0};
}

// The size a layout gives its piece, where it fixes one (0 when it stretches with the parent).
Vector2 FixedSize(const RectLayout& at) { return at.anchorMin == at.anchorMax ? at.sizeDelta : Vector2{0, 0}; }

// Marks a piece placed by a reference rectangle, so its children drawn on
// the same reference are placed inside it.
class DrawnOnReference : public Component {
 public:
  Rect rect;
};

// The reference rectangle of the parent a Rect-placed piece goes into: the
// whole reference under a canvas, the parent's own when it was Rect-placed
// too; none under anything else (the piece keeps its absolute rectangle).
std::optional<Rect> ReferenceOf(Transform* parent) {
  if (!parent) return std::nullopt;
  if (parent->gameObject().GetComponent<kick::Canvas>()) return Rect{0, 0, 1920, 1080};
  if (auto* drawn = parent->gameObject().GetComponent<DrawnOnReference>()) return drawn->rect;
  return std::nullopt;
}

// Places a Rect-drawn piece by anchors where it can (content::Within), so
// the screens drawn on the reference hold at every window shape.
void PlaceDrawn(GameObject& g, Transform* parent, Rect rect) {
  auto reference = ReferenceOf(parent);
  if (!reference) return;
  SetLayout(g, Within(rect, *reference));
  g.AddComponent<DrawnOnReference>()->rect = rect;
}

}  // namespace

RectLayout Within(Rect rect, Rect parent) {
  auto same = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
  if (same(rect.x, parent.x) && same(rect.y, parent.y) && same(rect.width, parent.width) && same(rect.height, parent.height))
    return Spread();
  // 0, 0.5 or 1 along one axis, by the third of the parent the middle lies in.
  auto side = [](float middle, float from, float span) {
    float f = span > 0 ? (middle - from) / span : 0.5f;
    return f < 1.0f / 3 ? 0.0f : f > 2.0f / 3 ? 1.0f : 0.5f;
  };
  Vector2 a{side(rect.center().x, parent.x, parent.width), side(rect.center().y, parent.y, parent.height)};
  RectLayout l;
  l.anchorMin = l.anchorMax = l.pivot = a;
  l.sizeDelta = rect.size();
  Vector2 point{parent.x + a.x * parent.width, parent.y + a.y * parent.height};
  Vector2 pivot{rect.x + a.x * rect.width, rect.y + a.y * rect.height};
  l.anchoredPosition = pivot - point;
  return l;
}

RectLayout Centred(Rect rect, Rect parent) {
  RectLayout l;
  l.sizeDelta = rect.size();
  l.anchoredPosition = rect.center() - parent.center();
  return l;
}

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

GameObject* Layer(const std::string& name, Transform* parent) {
  auto* g = GameObject::Create(name, parent);
  if (auto reference = ReferenceOf(parent)) {
    SetLayout(*g, Spread());
    g->AddComponent<DrawnOnReference>()->rect = *reference;
  }
  return g;
}

GameObject* Panel(const std::string& name, Transform* parent, const RectLayout& at, Color color) {
  auto* g = Laid(name, parent, at);
  auto* image = g->AddComponent<Image>();
  image->color = color;
  Dress(*image, FillsParent(at), FixedSize(at));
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
  UiSkin::DressButton(*g->GetComponent<Image>(), *button);
  Label(name + "Text", &g->transform(), Spread(), caption, 32);
  return button;
}

Image* Icon(const std::string& name, Transform* parent, const RectLayout& at, const std::string& sprite) {
  auto* image = Laid(name, parent, at)->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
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

GameObject* Panel(const std::string& name, Transform* parent, Rect rect, Color color) {
  auto* g = GameObject::Create(name, parent);
  PlaceDrawn(*g, parent, rect);
  auto* image = g->AddComponent<Image>();
  image->rect = rect;
  image->color = color;
  auto reference = ReferenceOf(parent);
  Dress(*image, reference && FillsParent(Within(rect, *reference)), rect.size());
  return g;
}

Text* Label(const std::string& name, Transform* parent, Rect rect, const std::string& text, int fontSize, Color color) {
  auto* g = GameObject::Create(name, parent);
  PlaceDrawn(*g, parent, rect);
  auto* label = AddLabel(*g, text, fontSize, color);
  label->rect = rect;
  return label;
}

kick::Button* Button(const std::string& name, Transform* parent, Rect rect, const std::string& caption, Color color) {
  auto* g = Panel(name, parent, rect, color);
  auto* button = g->AddComponent<kick::Button>();
  UiSkin::DressButton(*g->GetComponent<Image>(), *button);
  button->rect = rect;
  Label(name + "Text", &g->transform(), rect, caption, 32);
  return button;
}

Slider* Bar(const std::string& name, Transform* parent, Rect rect, float maxValue) {
  auto* g = Panel(name, parent, rect, Color{0.2f, 0.2f, 0.2f, 1});
  Image* fill = nullptr;
  Slider* slider = AddBar(*g, name, maxValue, fill);
  slider->rect = rect;
  fill->rect = rect;
  PlaceDrawn(fill->gameObject(), &g->transform(), rect);
  return slider;
}

void ShowBalance(kick::Text* label, Balance balance, const std::string& prefix, const std::string& suffix, bool grouped) {
  auto* shown = label->gameObject().AddComponent<BalanceLabel>();
  shown->balance = balance;
  shown->prefix = prefix;
  shown->suffix = suffix;
  shown->grouped = grouped;
  shown->ShowBalance();
}

}  // namespace content
