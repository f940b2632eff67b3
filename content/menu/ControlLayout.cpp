// The menu's control-layout editor: copies of the riding controls to drag
// and resize, the boundaries they keep clear of, and the save/cancel bar.
#include "content/menu/MenuBuild.h"
#include "menu/Boundry.h"
#include "menu/ButtonManager.h"
#include "menu/DraggableButton.h"
#include "menu/MainMenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent {

// Needs a non-null menu, and the main menu's OpenControlLayout button must already exist, since it
// is looked up by name at the end; without it the editor is built but nothing here opens it. Rects
// of children are in the same screen coordinates as those of their parents.
void BuildControlLayout(Transform* canvasRoot, MainMenuManager* menu) {
  auto* panel = content::Panel("UiCusomization_panel", canvasRoot, {0, 0, 1920, 1080}, Color{0.1f, 0.12f, 0.15f, 0.97f});
  auto* group = panel->AddComponent<CanvasGroup>();
  // Closed until opened: out of sight and out of the way of taps.
  group->alpha(0);
  group->interactable = false;
  group->blocksRaycasts = false;
  Transform* p = &panel->transform();
  // The manager sits on its own object beside the panel, not on it, so it stays active while the
  // panel is switched off.
  auto* manager = GameObject::Create("ButtonManager", canvasRoot)->AddComponent<ButtonManager>();
  manager->UiCusomization_panel = group;
  manager->sound = menu->buttonClickAS;
  manager->sound_btn = menu->buttonClickClip;
  content::Label("ControlLayoutTitle", p, {560, 960, 800, 90}, "LAY OUT YOUR CONTROLS", 52, Color{0.95f, 0.6f, 0.1f, 1});

  // The live controls the layout applies to (the riding HUD's, kept hidden here).
  auto* live = GameObject::Create("LiveControls", canvasRoot);
  // Switching off the parent hides all the clones at once, whatever their own state.
  live->SetActive(false);
  const struct {
    const char* name;
    const char* caption;  // what the player reads on it
    Rect rect;
  } kControls[] = {{"Accelerate", "Throttle", {1640, 80, 200, 200}}, {"Brake", "Brake", {1400, 80, 200, 200}},
                   {"SteerLeft", "Steer left", {80, 80, 200, 200}},  {"SteerRight", "Steer right", {320, 80, 200, 200}},
                   {"Nitro", "Nitro", {1640, 320, 160, 160}}};
  // One index ties a draggable copy to its clone: allButtons[i] and allButtons_Clone[i] are the
  // same control. Both lists must be filled in the same pass and the same order.
  for (size_t i = 0; i < std::size(kControls); ++i) {
    auto& c = kControls[i];
    auto* copy = content::Panel(std::string("allButtons") + std::to_string(i), p, c.rect, Color{0.2f, 0.5f, 0.9f, 0.9f});
    content::Label(std::string(c.name) + "Label", &copy->transform(), c.rect, c.caption, 28);
    auto* drag = copy->AddComponent<DraggableButton>();
    // The draggable keeps its own rect, which has to start out equal to the one the panel was
    // drawn with.
    drag->rect = c.rect;
    drag->manager = manager;
    // Six units wider on every side, so it shows as a rim. Accelerate at 1640, 80 with size 200
    // gets a highlighter at 1634, 74 with size 212.
    drag->Highlighter = content::Panel(std::string(c.name) + "Highlighter", &copy->transform(),
                                       {c.rect.x - 6, c.rect.y - 6, c.rect.width + 12, c.rect.height + 12},
                                       Color{1, 0.9f, 0.2f, 0.35f});
    // It covers the whole control, so as a raycast target it would take the touches meant for
    // dragging.
    drag->Highlighter->GetComponent<Image>()->raycastTarget = false;
    drag->Highlighter->SetActive(false);
    // Each copy is a boundary too, so the controls keep clear of one another and not just of the
    // middle.
    copy->AddComponent<Boundry>();
    manager->allButtons.push_back(drag);
    manager->allButtons_Clone.push_back(content::Panel(std::string("allButtons_Clone") + std::to_string(i),
                                                       &live->transform(), c.rect, Color{0.2f, 0.5f, 0.9f, 1}));
  }
  // The middle of the screen stays clear for the road.
  auto* keepClear = content::Panel("Boundry", p, {760, 300, 400, 300}, Color{1, 0.3f, 0.3f, 0.2f});
  keepClear->AddComponent<Boundry>();
  // The zone is for the eye and for the boundary test; touches pass through it.
  keepClear->GetComponent<Image>()->raycastTarget = false;

  // Sizes run from 0.5 to 1.5, with the label starting at 1.00. The same helper makes plain
  // progress bars elsewhere, so dragging is switched on explicitly.
  manager->sizeSlider = content::Bar("sizeSlider", p, {660, 820, 600, 40}, 1.5f);
  manager->sizeSlider->minValue(0.5f);
  manager->sizeSlider->interactable(true);
  manager->Button_size = content::Label("Button_size", p, {1280, 810, 160, 60}, "1.00", 34);
  // Ten units larger than the slider on each side, and closed to raycasts so that the slider
  // beneath still gets the drag.
  manager->Slider_HighLighter = content::Panel("Slider_HighLighter", p, {650, 810, 620, 60}, Color{1, 1, 1, 0.15f});
  manager->Slider_HighLighter->GetComponent<Image>()->raycastTarget = false;
  manager->intro = menucontent::Panel("intro", p, {560, 640, 800, 120}, Color{0, 0, 0, 0.7f});
  // The text ends at x 1260, leaving room for the X button at 1280 to 1350 inside a panel that
  // ends at 1360.
  content::Label("introText", &manager->intro->transform(), {570, 640, 690, 120}, "Drag a control to move it; the slider sizes it.", 30);
  Btn("introClose", &manager->intro->transform(), {1280, 660, 70, 70}, "X",
      [h = Handle<GameObject>(manager->intro.get())] {
        if (h) h->SetActive(false);
      });
  auto* bar = menucontent::Panel("popUp", p, {560, 60, 800, 120}, Color{0, 0, 0, 0.6f});
  manager->popUp = bar;
  // Save, cancel and reset are made with no click handler; the manager is given the buttons
  // instead. They sit 25 apart with a margin of 30 at either end of the bar.
  manager->saveButton = Btn("saveButton", &bar->transform(), {590, 75, 230, 90}, "SAVE", nullptr, Color{0.15f, 0.65f, 0.3f, 1});
  manager->cancelButton = Btn("cancelButton", &bar->transform(), {845, 75, 230, 90}, "CANCEL", nullptr, Color{0.7f, 0.2f, 0.2f, 1});
  manager->resetButton = Btn("resetButton", &bar->transform(), {1100, 75, 230, 90}, "RESET", nullptr, Color{0.3f, 0.3f, 0.35f, 1});
  manager->saveButton->gameObject().name("ButtonManager.saveButton");
  manager->cancelButton->gameObject().name("ButtonManager.cancelButton");
  manager->resetButton->gameObject().name("ButtonManager.resetButton");
  Btn("ButtonManager.Ui_CustomPanel0", p, {60, 960, 200, 90}, "DONE",
      [h = Handle<ButtonManager>(manager), m = Handle<MainMenuManager>(menu)] {
        // The manager closes the editor before the menu returns. The two Handles are tested
        // separately, so the main menu comes back even if the manager is gone.
        if (h) h->Ui_CustomPanel(false);
        if (m && m->mainMenuPanel) m->mainMenuPanel->SetActive(true);
      },
      Color{0.3f, 0.3f, 0.35f, 1});
  panel->SetActive(false);
  // Opened from the main menu's Controls button.
  if (auto* open = GameObject::Find("OpenControlLayout"))
    open->GetComponent<Button>()->onClick.AddListener([h = Handle<ButtonManager>(manager), m = Handle<MainMenuManager>(menu)] {
      // The sound is played by hand because this listener is added straight to an existing button.
      if (m) m->PlayButtonClicksfx();
      // The editor takes the screen; the main menu comes back with Done.
      if (m && m->mainMenuPanel) m->mainMenuPanel->SetActive(false);
      if (h) h->Ui_CustomPanel(true);
    });
}


}  // namespace menucontent
