/*
 * Builds the whole options screen in one go as a tree of widgets under a canvas and hands them to
 * one OptionsScreen component. BuildOptions makes the panel, the box and the component first, then
 * the tabs and four empty pages, and last lets one function per page lay out its rows and fill the
 * component's fields. Button clicks go back to the component through a Handle. Tabs and pages are
 * matched by index alone, so their order has to agree.
 */
#include "content/OptionsBuild.h"

#include <string>

#include "content/UiBuild.h"
#include "menu/OptionsScreen.h"
#include "platform/KeyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameKeys.h"

using namespace kick;

namespace content {

namespace {

const Color kBox{0.08f, 0.1f, 0.16f, 0.97f};
const Color kRow{0.16f, 0.19f, 0.27f, 1};
const Color kTab{0.22f, 0.26f, 0.36f, 1};
const Color kGold{0.95f, 0.6f, 0.1f, 1};
const Color kGrey{0.3f, 0.3f, 0.35f, 1};
const Color kLight{0.8f, 0.85f, 0.95f, 1};

// Places by the bottom-left corner inside the parent (the screen's box).
RectLayout Box(float x, float y, float w, float h) { return At(Anchors::BottomLeft, {x, y}, {w, h}); }

template <class F>
kick::Button* Action(const std::string& name, Transform* parent, const RectLayout& at, const std::string& caption, Color c,
               F click) {
  kick::Button* b = content::Button(name, parent, at, caption, c);
  b->onClick.AddListener(click);
  return b;
}

Text* RowLabel(const std::string& name, Transform* page, float y, const std::string& text) {
  Text* t = Label(name, page, Box(40, y, 420, 80), text, 38, kLight);
  t->alignment = Text::Align::Left;
  return t;
}

// valueText is the component's own field, passed by reference so that this row can fill it. The
// slider is 50 high in a row of 80, hence the offset of 15 that centres it.
Slider* VolumeSlider(const std::string& name, Transform* page, float y, Handle<Text>& valueText) {
  Slider* s = Bar(name, page, Box(480, y + 15, 600, 50), 1);
  s->interactable(true);
  s->gameObject().GetComponent<Image>()->color = Color{0.25f, 0.27f, 0.33f, 1};
  valueText = Label(name + "Value", page, Box(1110, y, 200, 80), "", 38);
  return s;
}

// The panel carries the Stepper and is the part meant to take the pointer: arrows and value have
// raycastTarget off, so a click on them lands on the panel. The value's inset of 70 leaves room
// for an arrow, 10 of margin plus 60 of width.
Stepper* Choice(const std::string& name, Transform* page, float y) {
  auto* g = Panel(name, page, Box(480, y, 560, 80), kRow);
  auto* s = g->AddComponent<Stepper>();
  Label(name + "Less", &g->transform(), At(Anchors::Left, {10, 0}, {60, 80}), "<", 44, kGold)->raycastTarget = false;
  Label(name + "More", &g->transform(), At(Anchors::Right, {-10, 0}, {60, 80}), ">", 44, kGold)->raycastTarget = false;
  s->label = Label(name + "Value", &g->transform(), Spread(Anchors::Stretch, {70, 0}, {-70, 0}), "", 38);
  s->label->raycastTarget = false;
  return s;
}

void SoundPage(OptionsScreen* o, Transform* page) {
  RowLabel("GameVolumeLabel", page, 620, "Game volume");
  o->gameVolume = VolumeSlider("GameVolumeSlider", page, 620, o->gameVolumeText);
  RowLabel("MusicVolumeLabel", page, 500, "Music");
  o->musicVolume = VolumeSlider("MusicVolumeSlider", page, 500, o->musicVolumeText);
  RowLabel("EffectsVolumeLabel", page, 380, "Effects");
  o->effectsVolume = VolumeSlider("EffectsVolumeSlider", page, 380, o->effectsVolumeText);
  RowLabel("SoundLabel", page, 260, "Sound");
  auto* g = Panel("SoundToggle", page, Box(480, 260, 220, 80), kRow);
  auto* toggle = g->AddComponent<Toggle>();
  // The mark is the toggle's graphic, inset by 6 so that the row's colour frames it. Neither it
  // nor the text takes the pointer, so clicks land on the toggle's own panel.
  auto* mark = Panel("SoundToggleOn", &g->transform(), Spread(Anchors::Stretch, {6, 6}, {-6, -6}), Color{0.15f, 0.6f, 0.3f, 1});
  mark->GetComponent<Image>()->raycastTarget = false;
  toggle->graphic = mark->GetComponent<Image>();
  o->sound = toggle;
  o->soundText = Label("SoundToggleText", &g->transform(), Spread(), "ON", 38);
  o->soundText->raycastTarget = false;
}

void PicturePage(OptionsScreen* o, Transform* page) {
  struct Row {
    const char* name;
    const char* label;
    Handle<Stepper>* into;
  } rows[] = {{"QualityChoice", "Graphics quality", &o->quality}, {"RenderScaleChoice", "Render scale", &o->renderScale},
              {"DisplayChoice", "Display", &o->display},          {"ResolutionChoice", "Window size", &o->resolution},
              {"VSyncChoice", "Vertical sync", &o->vsync},        {"FrameCapChoice", "Frame cap", &o->frameCap}};
  // Six rows at steps of 100 run from 660 down to 160. A seventh would land at 60 and cover the
  // Back button, which reaches up to 115.
  float y = 660;
  for (auto& r : rows) {
    RowLabel(std::string(r.name) + "Label", page, y, r.label);
    *r.into = Choice(r.name, page, y);
    y -= 100;
  }
  Label("PictureNote", page, Box(1060, 160, 320, 580),
        "The window settings take effect on the desktop at once. The frame cap paces frames when vertical sync is off.",
        28, Color{0.65f, 0.7f, 0.8f, 1});
}

void KeysPage(OptionsScreen* o, Transform* page) {
  const auto& actions = KeyBindings::Actions();
  // Rounded up, so an odd action goes to the left column: 15 actions give 8, and index 8 starts
  // the right column at the top, as 8 % 8 is 0. Ten rows fit, the tenth at y = 114; an eleventh at
  // 50 would run into the status line and the bottom buttons.
  const size_t perColumn = (actions.size() + 1) / 2;
  // The click handlers run after this function has returned, so they copy the handle and the
  // action name, and test the handle before use.
  Handle<OptionsScreen> h(o);
  for (size_t i = 0; i < actions.size(); ++i) {
    const float x = i < perColumn ? 40.0f : 700.0f;
    const float y = 690.0f - 64.0f * static_cast<float>(i % perColumn);
    const std::string action = actions[i].name;
    Text* label = Label("KeyLabel" + action, page, Box(x, y, 360, 58), actions[i].label, 28, kLight);
    label->alignment = Text::Align::Left;
    kick::Button* b = Action("Key" + action, page, Box(x + 370, y + 2, 260, 54), "", kRow, [h, action] {
      if (h) h->ListenFor(action);
    });
    // Relies on content::Button putting its text in the first child. keyRows keeps the caption
    // together with its action name.
    Text* caption = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
    caption->fontSize = 30;
    o->keyRows.push_back({action, caption});
  }
  o->keyStatus = Label("KeyStatus", page, Box(320, 30, 760, 80), "", 30, kGold);
  Action("ResetKeys", page, Box(1090, 25, 270, 90), "DEFAULTS", kGrey, [h] {
    if (h) h->ResetKeys();
  });
}

void HelpPage(OptionsScreen* o, Transform* page) {
  const auto& modes = gamekeys::Modes();
  for (size_t m = 0; m < modes.size(); ++m) {
    // Columns start at 40, 490 and 940, and the third ends at 1370, inside the box of 1400. A
    // fourth mode would start at 1390 and run out of it.
    const float x = 40 + 450.0f * static_cast<float>(m);
    Label(std::string("Help") + modes[m].name + "Title", page, Box(x, 700, 420, 60), modes[m].title, 40, kGold);
    Text* t = Label(std::string("Help") + modes[m].name, page, Box(x, 130, 430, 560), "", 29, kLight);
    t->alignment = Text::Align::Left;
    o->helpColumns.push_back(t);
  }
}

}  // namespace

OptionsScreen* BuildOptions(Transform* canvasRoot, GameObject* returnTo) {
  auto* panel = Panel("OptionsPanel", canvasRoot, Spread(), Color{0, 0, 0, 0.7f});
  Transform* box = &Panel("OptionsBox", &panel->transform(), At(Anchors::Center, {0, 0}, {1400, 980}), kBox)->transform();
  auto* screen = panel->AddComponent<OptionsScreen>();
  screen->panel = panel;
  screen->returnTo = returnTo;
  Label("OptionsTitle", box, Box(400, 890, 600, 80), "OPTIONS", 60, kGold);

  const char* tabs[][2] = {{"OptionsTabSound", "SOUND"}, {"OptionsTabPicture", "PICTURE"},
                           {"OptionsTabKeys", "KEYS"}, {"OptionsTabHelp", "CONTROLS"}};
  Handle<OptionsScreen> h(screen);
  // Tab i shows page i, and its underline has the same index in tabFrames. The tabs start at 40,
  // 375, 710 and 1045, so the last ends at 1360 and leaves the same margin of 40 as on the left.
  for (int i = 0; i < 4; ++i) {
    kick::Button* tab = Action(tabs[i][0], box, Box(40 + 335.0f * static_cast<float>(i), 790, 315, 80), tabs[i][1], kTab, [h, i] {
      if (h) h->ShowPage(i);
    });
    auto* underline = Panel(std::string(tabs[i][0]) + "Shown", &tab->transform(), At(Anchors::BottomStretch, {0, 0}, {0, 8}), kGold);
    underline->GetComponent<Image>()->raycastTarget = false;
    screen->tabFrames.push_back(underline);
  }
  const char* pages[] = {"OptionsSoundPage", "OptionsPicturePage", "OptionsKeysPage", "OptionsHelpPage"};
  for (const char* name : pages) {
    auto* page = Group(name, box, Spread());
    screen->pages.push_back(page);
  }
  // These indices must follow the order of the names in pages, which in turn follows the tabs.
  SoundPage(screen, &screen->pages[0]->transform());
  PicturePage(screen, &screen->pages[1]->transform());
  KeysPage(screen, &screen->pages[2]->transform());
  HelpPage(screen, &screen->pages[3]->transform());
  // Back is the screen's way out (and the one Escape presses). While it is
  // open the keys reach only the options, over whatever panel opened them.
  kick::Button* back = Action("OptionsBack", box, Box(40, 25, 260, 90), "BACK", kGrey, [h] {
    if (h) h->Close();
  });
  auto* scope = panel->AddComponent<FocusScope>();
  scope->kind = FocusScope::Kind::Modal;
  scope->back = &back->gameObject();
  panel->SetActive(false);
  return screen;
}

}  // namespace content
