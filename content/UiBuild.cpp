#include "content/UiBuild.h"

#include "platform/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace content {

GameObject* Canvas(const std::string& name, int sortingOrder) {
  auto* g = GameObject::Create(name);
  g->layer(LayerMask::NameToLayer("UI"));
  g->AddComponent<kick::Canvas>()->sortingOrder = sortingOrder;
  return g;
}

GameObject* Panel(const std::string& name, Transform* parent, Rect rect, Color color) {
  auto* g = GameObject::Create(name, parent);
  auto* image = g->AddComponent<Image>();
  image->rect = rect;
  image->color = color;
  return g;
}

Text* Label(const std::string& name, Transform* parent, Rect rect, const std::string& text, int fontSize, Color color) {
  auto* g = GameObject::Create(name, parent);
  auto* label = g->AddComponent<Text>(text);
  label->rect = rect;
  label->fontSize = fontSize;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

kick::Button* Button(const std::string& name, Transform* parent, Rect rect, const std::string& caption, Color color) {
  auto* g = Panel(name, parent, rect, color);
  auto* button = g->AddComponent<kick::Button>();
  button->rect = rect;
  Label(name + "Text", &g->transform(), rect, caption, 32);
  return button;
}

Slider* Bar(const std::string& name, Transform* parent, Rect rect, float maxValue) {
  auto* g = Panel(name, parent, rect, Color{0.2f, 0.2f, 0.2f, 1});
  auto* slider = g->AddComponent<Slider>();
  slider->rect = rect;
  slider->maxValue(maxValue);
  slider->interactable(false);
  auto* fill = GameObject::Create(name + "Fill", &g->transform())->AddComponent<Image>();
  fill->rect = rect;
  fill->color = Color{0.95f, 0.6f, 0.1f, 1};
  fill->type = Image::Type::Filled;
  fill->raycastTarget = false;
  fill->fillAmount(0);
  // The fill follows the bar's value.
  Handle<Image> fillHandle(fill);
  slider->onValueChanged.AddListener([fillHandle, slider = Handle<Slider>(slider)](float) {
    if (fillHandle && slider) fillHandle->fillAmount(slider->normalizedValue());
  });
  return slider;
}

}  // namespace content
