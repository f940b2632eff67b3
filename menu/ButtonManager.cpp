/*
 * Edits the layout on one set of controls and mirrors it onto the live set by matching index.
 * Start records the scene's positions, then LoadLayout applies the stored ones, and the buttons
 * and slider are wired up. SelectButton picks the control that the slider resizes. SaveLayout
 * stores the layout and copies it across at once, while ResetLayout and CancelLayout run MoveAll
 * to glide the controls back. isTransitioning keeps a second glide from starting, and isCanceling
 * remembers a Cancel pressed during one.
 */
#include "menu/ButtonManager.h"

#include <cmath>
#include <cstdio>

#include "menu/DraggableButton.h"
#include "menu/PanelAnimator.h"
#include "platform/Mathf.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace kick;

ButtonManager* ButtonManager::instance = nullptr;

ButtonManager::~ButtonManager() {
  if (instance == this) instance = nullptr;
}

void ButtonManager::Awake() {
  if (!instance) instance = this;
}

void ButtonManager::Start() {
  // Must be read before LoadLayout moves anything, or Reset would return to the saved layout
  // instead of the scene's. A missing control still gets a slot, so that indices match allButtons.
  initialPositions.clear();
  for (auto& b : allButtons) initialPositions.push_back(b ? b->transform().localPosition() : Vector3{});
  LoadLayout();
  Handle<ButtonManager> self(this);
  if (sizeSlider) {
    sizeSlider->onValueChanged.AddListener([self](float v) {
      if (self) self->OnSliderChanged(v);
    });
    sizeSlider->SetValueWithoutNotify(1);
  }
  auto bind = [&](const Handle<Button>& b, void (ButtonManager::*fn)()) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (self) (self.get()->*fn)();
      });
  };
  bind(resetButton, &ButtonManager::ResetLayout);
  bind(saveButton, &ButtonManager::SaveLayout);
  bind(cancelButton, &ButtonManager::CancelLayout);
  Ui_CustomPanel(false);
}

// The live control takes position and scale from the editor copy with the same index; a gap in
// either list skips the pair.
void ButtonManager::CopyToLive(size_t i) {
  if (i >= allButtons.size() || i >= allButtons_Clone.size() || !allButtons[i] || !allButtons_Clone[i]) return;
  allButtons_Clone[i]->transform().localPosition(allButtons[i]->transform().localPosition());
  allButtons_Clone[i]->transform().localScale(allButtons[i]->transform().localScale());
}

void ButtonManager::LoadLayout() {
  for (size_t i = 0; i < allButtons.size(); ++i) {
    std::string n = std::to_string(i);
    // NAN marks an absent coordinate. Both must be stored, so a lone x falls back to the whole
    // scene position; a missing scale reads as 1.
    float x = Prefs::HasKey(Horizontal_pos + n) ? Prefs::GetFloat(Horizontal_pos + n) : NAN;
    float y = Prefs::HasKey(Verticle_pos + n) ? Prefs::GetFloat(Verticle_pos + n) : NAN;
    float s = Prefs::GetFloat(targetScale + n, 1);
    Vector3 at = std::isnan(x) || std::isnan(y) ? initialPositions[i] : Vector3{x, y, 0};
    auto& b = allButtons[i];
    if (b && b->gameObject().activeSelf()) b->transform().localPosition(at);
    if (b) b->transform().localScale(Vector3{s, s, s});
    if (i < allButtons_Clone.size() && allButtons_Clone[i]) {
      allButtons_Clone[i]->transform().localPosition(at);
      allButtons_Clone[i]->transform().localScale(Vector3{s, s, s});
    }
  }
}

void ButtonManager::Ui_CustomPanel(bool open) {
  if (!UiCusomization_panel) return;
  auto* panel = UiCusomization_panel.get();
  auto* animator = panel->gameObject().GetComponent<PanelAnimator>();
  if (open) {
    // The intro is shown on the first opening only; the stored 1 keeps it away afterwards.
    if (intro && Prefs::GetInt("intero", 0) != 1) {
      intro->SetActive(true);
      Prefs::SetInt("intero", 1);
    }
    // Closing leaves HidePanel pending for a second; without this, reopening within that time
    // would end with the panel hidden.
    CancelInvoke("HidePanel");
    CancelInvoke("ShowPopUp");
    panel->gameObject().SetActive(true);
    if (popUp) popUp->SetActive(false);
    Invoke("ShowPopUp", 2, [this] { ShowPopUp(); });
    panel->alpha(1);
    panel->interactable = true;
    panel->blocksRaycasts = true;
    if (animator) {
      animator->enabled(false);
      animator->enabled(true);
    }
  } else {
    // Input stops at once, but the object stays active for another second before it is hidden. The
    // timer holds a handle because the panel may be destroyed by then.
    panel->interactable = false;
    panel->blocksRaycasts = false;
    Handle<CanvasGroup> h(panel);
    Invoke("HidePanel", 1, [h] {
      if (!h) return;
      h->alpha(0);
      h->gameObject().SetActive(false);  // faded out: out of the draw and the taps too
    });
  }
}

void ButtonManager::ShowPopUp() {
  if (popUp && !popUp->activeSelf()) popUp->SetActive(true);
}

void ButtonManager::ShowSize(float scale) {
  if (!Button_size) return;
  char buf[32];
  // A scale of 1.237 becomes 123.7, rounds to 124 and shows as 1.24.
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(Mathf::Round(scale * 100) / 100));
  Button_size->text(buf);
}

void ButtonManager::SelectButton(DraggableButton* button) {
  if (!button) return;
  // The old highlight goes off before the new one comes on, so picking the same control again
  // leaves it lit.
  if (selectedButton && selectedButton->Highlighter) selectedButton->Highlighter->SetActive(false);
  selectedButton = button;
  float scale = button->transform().localScale().x;
  // Moves the slider to the control's scale without notifying, so that merely selecting a control
  // does not run OnSliderChanged and resize it.
  if (sizeSlider) sizeSlider->SetValueWithoutNotify(scale);
  ShowSize(scale);
  if (button->Highlighter) button->Highlighter->SetActive(true);
  selectedButton_Highligghter = button->Highlighter;
  if (Slider_HighLighter) {
    Slider_HighLighter->SetActive(false);
    Slider_HighLighter->SetActive(true);
  }
}

void ButtonManager::OnSliderChanged(float value) {
  if (!selectedButton) return;
  selectedButton->transform().localScale(Vector3{value, value, value});
  ShowSize(value);
}

void ButtonManager::SaveLayout() {
  if (sound && sound_btn) sound->PlayOneShot(sound_btn);
  // One scale value is enough because the slider scales all axes alike, and z is not kept because
  // LoadLayout places controls at z 0.
  Prefs::RunInTransaction([&] {
    for (size_t i = 0; i < allButtons.size(); ++i) {
      if (!allButtons[i]) continue;
      std::string n = std::to_string(i);
      Vector3 p = allButtons[i]->transform().localPosition();
      Prefs::SetFloat(Horizontal_pos + n, p.x);
      Prefs::SetFloat(Verticle_pos + n, p.y);
      Prefs::SetFloat(targetScale + n, allButtons[i]->transform().localScale().x);
      CopyToLive(i);
    }
  });
  Prefs::Save();
}

void ButtonManager::ResetLayout() {
  if (isTransitioning) return;
  // Scales jump to 1 at once while positions glide; the live controls follow when MoveAll ends.
  // Nothing is stored until Save.
  for (auto& b : allButtons)
    if (b) b->transform().localScale(Vector3::One());
  StartCoroutine(MoveAll(initialPositions, false));
}

void ButtonManager::CancelLayout() {
  // Set before the early return: MoveAll checks it when it finishes, and that is how a Cancel
  // pressed during a Reset still takes effect.
  isCanceling = true;
  if (isTransitioning) return;  // the running transition closes the editor when it ends
  std::vector<Vector3> to;
  for (size_t i = 0; i < allButtons.size(); ++i) {
    std::string n = std::to_string(i);
    bool stored = Prefs::HasKey(Horizontal_pos + n) && Prefs::HasKey(Verticle_pos + n);
    to.push_back(stored ? Vector3{Prefs::GetFloat(Horizontal_pos + n), Prefs::GetFloat(Verticle_pos + n), 0}
                        : initialPositions[i]);
    float s = Prefs::GetFloat(targetScale + n, 1);
    if (allButtons[i]) allButtons[i]->transform().localScale(Vector3{s, s, s});
    if (i < allButtons_Clone.size() && allButtons_Clone[i]) allButtons_Clone[i]->transform().localScale(Vector3{s, s, s});
  }
  StartCoroutine(MoveAll(to, true));
}

Routine ButtonManager::MoveAll(std::vector<Vector3> to, bool closeOnFirst) {
  isTransitioning = true;
  std::vector<Vector3> from;
  // Start positions are taken once, so t blends over a fixed distance and the glide keeps an even
  // speed.
  for (auto& b : allButtons) from.push_back(b ? b->transform().localPosition() : Vector3{});
  float elapsed = 0;
  while (elapsed < transitionTime) {
    elapsed += Time::deltaTime();
    float t = transitionTime > 0 ? Mathf::Clamp01(elapsed / transitionTime) : 1;
    for (size_t i = 0; i < allButtons.size() && i < to.size(); ++i)
      if (allButtons[i]) allButtons[i]->transform().localPosition(Vector3::Lerp(from[i], to[i], t));
    if (t >= 1) break;
    co_await NextFrame();
  }
  // Lands exactly on the targets, also when transitionTime is 0 and the loop never ran, and only
  // now updates the live controls.
  for (size_t i = 0; i < allButtons.size() && i < to.size(); ++i) {
    if (allButtons[i]) allButtons[i]->transform().localPosition(to[i]);
    CopyToLive(i);
  }
  // Cleared before the CancelLayout call below, which would otherwise return early and leave the
  // editor open.
  isTransitioning = false;
  if (closeOnFirst) {
    isCanceling = false;
    Ui_CustomPanel(false);
  } else if (isCanceling) {
    // Cancel came during a Reset: the unsaved layout the Reset left must not
    // stay; go back to the saved one, then close.
    CancelLayout();
  }
}

std::string ButtonManager::ButtonPlaces() const {
  std::string out;
  for (size_t i = 0; i < allButtons.size(); ++i) {
    // The printed numbers are list indices, so a missing control leaves a gap: button0 is then
    // followed by button2.
    if (!allButtons[i]) continue;
    Vector3 p = allButtons[i]->transform().localPosition();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%sbutton%zu=(%.1f,%.1f,%.2f)", out.empty() ? "" : " ", i, static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(allButtons[i]->transform().localScale().x));
    out += buf;
  }
  return out;
}

const kick::PropertyTable* ButtonManager::Properties() const {
  using F = kick::Fields<ButtonManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<ButtonManager>({
      F::Field("isTransitioning", &ButtonManager::isTransitioning),
      F::Show("open", [](const ButtonManager& c) { return c.UiCusomization_panel && c.UiCusomization_panel->interactable; }),
      // Each control's place and scale, "button0=(x,y,scale) button1=...".
      F::When(F::Show("", [](const ButtonManager& c) { return c.ButtonPlaces(); }),
              [](const ButtonManager& c) { return !c.ButtonPlaces().empty(); }),
  });
  return &table;
}
