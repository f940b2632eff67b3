// The small widgets the main menu's panels share.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSkin.h"

using namespace kick;

namespace menucontent::mainmenu {

// A highlighter around a chosen control: a sliced frame, open in the middle.
GameObject* Frame(const std::string& name, Transform* parent, Rect r) {
  auto* g = content::Panel(name, parent, {r.x - 8, r.y - 8, r.width + 16, r.height + 16}, Color::White());
  auto* image = g->GetComponent<Image>();
  image->raycastTarget = false;
  image->sprite = "FrameSelected";
  image->type = Image::Type::Sliced;
  image->fillCenter = false;
  image->pixelsPerUnitMultiplier = 1.5f;
  g->transform().SetAsFirstSibling();
  g->SetActive(false);
  return g;
}

Image* Fill(const std::string& name, Transform* parent, Rect r, Color c) {
  content::Panel(name + "Back", parent, r, Color{0.2f, 0.2f, 0.22f, 1})->GetComponent<Image>()->raycastTarget = false;
  auto* img = content::Panel(name, parent, r, c)->GetComponent<Image>();
  img->type = Image::Type::Filled;
  img->raycastTarget = false;
  img->fillAmount(0);
  return img;
}

void LockMark(Image& image) {
  image.sprite = "IconLock";
  image.type = Image::Type::Simple;
  image.preserveAspect = true;
  image.shadow = 0;
  image.raycastTarget = false;
}

InputField* Field(const std::string& name, Transform* parent, Rect r, const std::string& hint) {
  auto* g = content::Panel(name, parent, r, Color{0.95f, 0.95f, 0.95f, 1});
  UiSkin::DressField(*g->GetComponent<Image>());
  auto* field = g->AddComponent<InputField>();
  field->rect = r;
  field->textComponent = content::Label(name + "Text", &g->transform(), r, "", 36, Color::Black());
  auto* hintText = content::Label(name + "Placeholder", &g->transform(), r, hint, 36, Color{0.5f, 0.5f, 0.5f, 1});
  field->placeholder = hintText;
  // The text and the hint share the box; only one of them shows at a time.
  Handle<Text> shown(field->textComponent.get());
  shown->enabled(false);
  field->onValueChanged.AddListener([shown](const std::string& text) {
    if (shown) shown->enabled(!text.empty());
  });
  return field;
}

// A button's own caption, renamed as the field it serves.
Text* Caption(Button* b, const std::string& name, Color color) {
  auto* t = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
  t->gameObject().name(name);
  t->fontSize = 40;
  t->color = color;
  return t;
}

// An object of the scene being built by name, active or not.
GameObject* Named(const std::string& name) {
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* SelectionPanel(Built& m, const std::string& name, const std::string& title) {
  auto* panel = menucontent::Panel(name, m.root, {0, 0, 1920, 1080}, Color{0.05f, 0.07f, 0.12f, 0.85f});
  content::Label(name + "Title", &panel->transform(), {460, 920, 1000, 110}, title, 64, kGold);
  return panel;
}

}  // namespace menucontent::mainmenu
