// MenuFocus: the menu played with the keyboard or a gamepad. The arrows (or
// the d-pad, or the left stick) move a visible frame between the controls of
// the panel on show, Enter (or A) presses the framed control, Escape (or B)
// presses the shown panel's Back. An open popup takes the focus before the
// panels; its Back is its "no" or close button.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Image;
class Selectable;
}  // namespace kick

class MenuFocus : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> panels;  // first active one is on show
  std::vector<std::string> backButtons;                // per panel: the control Back presses
  std::vector<kick::Handle<kick::GameObject>> popups;  // over the panels when active

  void Awake() override;
  void Update() override;

  // The framed control, if any.
  kick::GameObject* focused() const;
  // What the keys do, callable by tests: move by (dx, dy) in screen terms,
  // press the framed control, go back.
  void Move(int dx, int dy);
  void Activate();
  void Back();

  std::string Describe() const override;

 private:
  kick::GameObject* ShownRoot(int* panelIndex) const;
  std::vector<kick::Selectable*> Controls() const;
  void Place();
  kick::Handle<kick::GameObject> focused_;
  kick::Handle<kick::GameObject> root_;
  kick::Handle<kick::Image> frame_;
  bool stickHeld_ = false;
};
