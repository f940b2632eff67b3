/*
 * Shows the stored sound, picture and key settings in the options controls and writes changes back
 * as they happen. Open wires the listeners once, then Refresh copies the settings into the
 * controls; from then on a slider or toggle goes to GameSettings and any stepper goes through
 * ApplyPicture. Key changes span frames: ListenFor starts a capture, Update picks up the pressed
 * key and binds it. A non-empty listening_ marks a capture as pending, and whatever leaves that
 * state also clears it.
 */
#include "menu/OptionsScreen.h"

#include <cmath>

#include "platform/DisplaySettings.h"
#include "platform/GameObject.h"
#include "platform/KeyBindings.h"
#include "platform/Properties.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameKeys.h"
#include "shell/GameSettings.h"

using namespace kick;

namespace {

// Rounds instead of truncating, so a float that falls just short, such as 0.6999, shows as 70% and
// not 69%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

int NearestIndex(const std::vector<float>& list, float v) {
  int best = 0;
  for (size_t i = 1; i < list.size(); ++i)
    if (std::fabs(list[i] - v) < std::fabs(list[static_cast<size_t>(best)] - v)) best = static_cast<int>(i);
  return best;
}

}  // namespace

const std::vector<std::string>& OptionsScreen::QualityNames() {
  static const std::vector<std::string> names = {"Auto", "Low", "Medium", "High"};
  return names;
}

const std::vector<float>& OptionsScreen::RenderScales() {
  static const std::vector<float> scales = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  return scales;
}

const std::vector<int>& OptionsScreen::FrameCaps() {
  // 0 means no cap. Refresh builds the stepper's options in this order and ApplyPicture uses the
  // stepper's index here, so the two must stay in step; the same holds for RenderScales.
  static const std::vector<int> caps = {30, 60, 120, 144, 240, 0};
  return caps;
}

// The controls are handed over by the builder after the screen is added, so
// they are wired on the first opening.
void OptionsScreen::EnsureWired() {
  // Runs once per screen; wiring again on a later opening would add a second listener to each
  // control.
  if (wired_) return;
  wired_ = true;
  WireSound();
  WirePicture();
}

void OptionsScreen::WireSound() {
  Handle<OptionsScreen> self(this);
  auto volume = [self](Handle<Slider>& slider, GameSettings::Volume which, Handle<Text> shown) {
    if (!slider) return;
    slider->onValueChanged.AddListener([which, shown](float v) {
      GameSettings::SetVolume(which, v);
      // The label reads the volume back instead of printing v, so it shows what GameSettings
      // actually holds.
      if (shown) shown->text(Percent(GameSettings::GetVolume(which)));
    });
  };
  volume(gameVolume, GameSettings::Volume::Game, gameVolumeText);
  volume(musicVolume, GameSettings::Volume::Music, musicVolumeText);
  volume(effectsVolume, GameSettings::Volume::Effects, effectsVolumeText);
  if (sound)
    sound->onValueChanged.AddListener([self](bool on) {
      GameSettings::SetUseSound(on);
      if (self && self->soundText) self->soundText->text(on ? "ON" : "OFF");
    });
}

void OptionsScreen::WirePicture() {
  Handle<OptionsScreen> self(this);
  // All six steppers share one listener that ignores the new value, because ApplyPicture reads
  // every control itself.
  for (Handle<Stepper>* s : {&quality, &renderScale, &display, &resolution, &vsync, &frameCap})
    if (*s)
      (*s)->onValueChanged.AddListener([self](int) {
        if (self) self->ApplyPicture();
      });
}

void OptionsScreen::ApplyPicture() {
  // Starts from the stored settings, so a control that is not there, or a resolution text that
  // does not parse, leaves its setting unchanged.
  DisplaySettings s = DisplaySettings::Load();
  if (quality) {
    const int q = quality->value();
    // Index 0, Auto, takes the last branch; Refresh in turn maps any name other than these three
    // back to index 0.
    s.quality = q == 1 ? "low" : q == 2 ? "medium" : q == 3 ? "high" : "";
  }
  if (renderScale) s.renderScale = RenderScales()[static_cast<size_t>(renderScale->value())];
  if (display) s.fullscreen = display->value() == 1;
  if (resolution) {
    Resolution r;
    if (DisplaySettings::ParseResolution(resolution->valueText(), r)) s.resolution = r;
  }
  if (vsync) s.vsync = vsync->value() == 1;
  if (frameCap) s.maxFps = FrameCaps()[static_cast<size_t>(frameCap->value())];
  DisplaySettings::Apply(s);
}

void OptionsScreen::Refresh() {
  auto volume = [](Handle<Slider>& slider, Handle<Text>& shown, GameSettings::Volume which) {
    const float v = GameSettings::GetVolume(which);
    // Through the slider's own change, so its bar fills to match; setting the
    // volume it already has changes nothing.
    if (slider) slider->value(v);
    if (shown) shown->text(Percent(v));
  };
  volume(gameVolume, gameVolumeText, GameSettings::Volume::Game);
  volume(musicVolume, musicVolumeText, GameSettings::Volume::Music);
  volume(effectsVolume, effectsVolumeText, GameSettings::Volume::Effects);
  // The toggle and the steppers are set without notifying. A notification here would run
  // ApplyPicture halfway through, while later steppers still held old values, and write those over
  // the stored settings.
  if (sound) sound->SetIsOnWithoutNotify(GameSettings::UseSound());
  if (soundText) soundText->text(GameSettings::UseSound() ? "ON" : "OFF");

  const DisplaySettings s = DisplaySettings::Load();
  if (quality) {
    quality->options = QualityNames();
    quality->SetValueWithoutNotify(s.quality == "low" ? 1 : s.quality == "medium" ? 2 : s.quality == "high" ? 3 : 0);
  }
  if (renderScale) {
    renderScale->options.clear();
    for (float f : RenderScales()) renderScale->options.push_back(Percent(f));
    renderScale->SetValueWithoutNotify(NearestIndex(RenderScales(), s.renderScale));
  }
  if (display) {
    display->options = {"Window", "Full screen"};
    display->SetValueWithoutNotify(s.fullscreen ? 1 : 0);
  }
  if (resolution) {
    resolution->options.clear();
    int at = -1;
    for (const Resolution& r : DisplaySettings::Resolutions()) {
      if (r == s.resolution) at = static_cast<int>(resolution->options.size());
      resolution->options.push_back(DisplaySettings::ResolutionName(r));
    }
    // A stored size missing from the list, such as a custom one, is appended so that it can be
    // shown. The index is taken before the push, so it points at the new entry.
    if (at < 0) {
      at = static_cast<int>(resolution->options.size());
      resolution->options.push_back(DisplaySettings::ResolutionName(s.resolution));
    }
    resolution->SetValueWithoutNotify(at);
  }
  if (vsync) {
    vsync->options = {"Off", "On"};
    vsync->SetValueWithoutNotify(s.vsync ? 1 : 0);
  }
  if (frameCap) {
    frameCap->options.clear();
    // Begins at the last entry, "No cap", which is what shows when the stored cap matches none of
    // the list, for example 75.
    int at = static_cast<int>(FrameCaps().size()) - 1;
    for (size_t i = 0; i < FrameCaps().size(); ++i) {
      const int cap = FrameCaps()[i];
      frameCap->options.push_back(cap == 0 ? "No cap" : std::to_string(cap) + " fps");
      if (cap == s.maxFps) at = static_cast<int>(i);
    }
    frameCap->SetValueWithoutNotify(at);
  }
  ShowKeys();
  ShowHelp();
}

void OptionsScreen::ShowKeys() {
  for (auto& row : keyRows) {
    if (!row.keyText) continue;
    row.keyText->text(row.action == listening_ ? "press a key" : KeyBindings::BoundLabel(row.action));
  }
}

void OptionsScreen::ShowHelp() {
  const auto& modes = gamekeys::Modes();
  // Column m shows mode m; the loop stops at the shorter of the two lists.
  for (size_t m = 0; m < modes.size() && m < helpColumns.size(); ++m) {
    if (!helpColumns[m]) continue;
    std::string text;
    for (const KeyAction* a : KeyBindings::InMode(modes[m].name)) {
      // The column says the mode already: "Camera (race)" reads "Camera" there.
      const std::string label = a->label.substr(0, a->label.find(" ("));
      text += label + ": " + KeyBindings::BoundLabel(a->name) + "\n";
    }
    text += "\nGamepad\n";
    for (const auto& line : gamekeys::PadLayout(modes[m].name)) text += std::string(line.button) + ": " + line.does + "\n";
    helpColumns[m]->text(text);
  }
}

void OptionsScreen::Update() {
  if (listening_.empty()) return;
  auto pressed = KeyBindings::TakeCaptured();
  if (!pressed) {
    if (!KeyBindings::capturing()) KeyBindings::BeginCapture();  // someone else took it: listen again
    return;
  }
  const std::string action = listening_;
  // Cleared before the result is handled, so the ShowKeys calls below print the key's label again
  // and not "press a key".
  listening_.clear();
  const KeyAction* a = KeyBindings::Find(action);
  // Escape cancels and so cannot be bound from this screen.
  if (pressed->name == KeyCode::Escape || !a) {
    if (keyStatus) keyStatus->text("Unchanged");
    ShowKeys();
    return;
  }
  const KeyCode key = KeyBindings::KeyFor(action, *pressed);
  // Bind answers with an empty string on success, otherwise with "reserved", "not a key" or the
  // name of the action that already holds the key. That name is looked up to show its label.
  const std::string conflict = KeyBindings::Bind(action, key);
  std::string status;
  if (conflict.empty()) {
    status = a->label + ": " + KeyBindings::BoundLabel(action);
  } else if (conflict == "reserved") {
    status = KeyBindings::KeyLabel(key, a->byPlace) + " is kept for the game window; pick another key";
  } else if (conflict == "not a key") {
    status = "That cannot be bound; pick a key";
  } else {
    const KeyAction* other = KeyBindings::Find(conflict);
    status = KeyBindings::KeyLabel(key, a->byPlace) + " is already " + (other ? other->label : conflict) +
             "; pick another key";
  }
  if (keyStatus) keyStatus->text(status);
  // A full refresh, because the new key appears in the help columns as well as in its row.
  Refresh();
}

void OptionsScreen::OnDisable() {
  // Covers the screen being hidden without Close. The capture is cancelled only when this screen
  // is waiting for one, as others can use the capture too.
  if (!listening_.empty()) KeyBindings::CancelCapture();
  listening_.clear();
  GameSettings::Save();
}

void OptionsScreen::Open() {
  // Wiring comes before Refresh, whose slider changes rely on the listeners.
  EnsureWired();
  if (returnTo) returnTo->SetActive(false);
  if (panel) panel->SetActive(true);
  Refresh();
  ShowPage(0);
}

void OptionsScreen::Close() {
  if (!listening_.empty()) KeyBindings::CancelCapture();
  listening_.clear();
  GameSettings::Save();
  if (panel) panel->SetActive(false);
  if (returnTo) returnTo->SetActive(true);
  // Called last, when the settings are saved and the previous panel is back.
  if (onClose) onClose();
}

void OptionsScreen::ShowPage(int index) {
  // An index with no page leaves the current page and any pending capture as they are.
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  shownPage_ = index;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
    if (i < tabFrames.size() && tabFrames[i]) tabFrames[i]->SetActive(static_cast<int>(i) == index);
  }
  // Changing tabs drops a pending key change; otherwise a key pressed on another page would still
  // be bound.
  if (!listening_.empty()) KeyBindings::CancelCapture();
  listening_.clear();
  if (keyStatus) keyStatus->text("Pick an action, then press its new key");
  ShowKeys();
}

void OptionsScreen::ListenFor(const std::string& action) {
  if (!KeyBindings::Find(action)) return;
  // Set before ShowKeys, which compares each row with it to decide where the prompt goes. Choosing
  // another action while waiting moves the prompt there.
  listening_ = action;
  KeyBindings::BeginCapture();
  if (keyStatus) {
    const KeyAction* a = KeyBindings::Find(action);
    keyStatus->text("Press the new key for " + a->label + " (Escape keeps it)");
  }
  ShowKeys();
}

void OptionsScreen::ResetKeys() {
  // A pending capture is dropped first, so that a late key press cannot alter the defaults just
  // restored.
  if (!listening_.empty()) KeyBindings::CancelCapture();
  listening_.clear();
  KeyBindings::ResetToDefaults();
  if (keyStatus) keyStatus->text("Every key is back on its default");
  Refresh();
}

const kick::PropertyTable* OptionsScreen::Properties() const {
  using F = kick::Fields<OptionsScreen>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<OptionsScreen>({
      F::Field("page", &OptionsScreen::shownPage_),
      F::Field("listening", &OptionsScreen::listening_).OrDash(),
  });
  return &table;
}
