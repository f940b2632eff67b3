// OptionsScreen: the player's settings on four pages: sound (volumes and
// mute, heard at once), picture (quality, render scale, window or full
// screen, resolution, vsync, frame cap), keys (every riding and menu action:
// pick one, press a key; a key another action of the same mode holds is
// refused and said so; reset to defaults) and the controls help (what every
// key and pad button does in each mode, as bound now). It opens over a panel
// of its scene (the main menu, a pause panel) and goes back to it.
//
// Sound is kept in the save record when the screen closes; the picture and
// the keys are kept as they change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Slider;
class Stepper;
class Text;
class Toggle;
}  // namespace kick

class OptionsScreen : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> panel;     // shown while the screen is open
  kick::Handle<kick::GameObject> returnTo;  // the panel it opened over
  std::vector<kick::Handle<kick::GameObject>> pages;
  std::vector<kick::Handle<kick::GameObject>> tabFrames;  // one per page, on the shown page's tab

  kick::Handle<kick::Slider> gameVolume, musicVolume, effectsVolume;
  kick::Handle<kick::Text> gameVolumeText, musicVolumeText, effectsVolumeText;
  kick::Handle<kick::Toggle> sound;
  kick::Handle<kick::Text> soundText;

  kick::Handle<kick::Stepper> quality, renderScale, display, resolution, vsync, frameCap;

  struct KeyRow {
    std::string action;
    kick::Handle<kick::Text> keyText;
  };
  std::vector<KeyRow> keyRows;
  kick::Handle<kick::Text> keyStatus;
  std::vector<kick::Handle<kick::Text>> helpColumns;  // one per mode

  // Runs when the screen closes (after it went back to `returnTo`).
  std::function<void()> onClose;

  void Update() override;
  void OnDisable() override;

  void Open();
  void Close();
  void ShowPage(int index);
  int shownPage() const { return shownPage_; }
  // Waits for the next key to put `action` on.
  void ListenFor(const std::string& action);
  void ResetKeys();

  // The screen's controls as the stores hold them now.
  void Refresh();

  const kick::PropertyTable* Properties() const override;

  // The choices the picture page steps through.
  static const std::vector<std::string>& QualityNames();  // "Auto", "Low", "Medium", "High"
  static const std::vector<float>& RenderScales();
  static const std::vector<int>& FrameCaps();  // 0 = none

 private:
  void EnsureWired();
  void WireSound();
  void WirePicture();
  void ApplyPicture();
  void ShowKeys();
  void ShowHelp();
  std::string listening_;
  int shownPage_ = 0;
  bool wired_ = false;
};
