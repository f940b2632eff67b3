/*
 * Shows the panel of the steering layout stored in the preferences, tells the player's control
 * which steering to use, and hands the on-screen buttons to the input manager. Awake stores a
 * default so that a layout is found on first use. ChangeContrils saves a new choice and runs the
 * same binding again for the last control given.
 */
#include "racing/MobileControlManager.h"

#include "platform/Prefs.h"
#include "racing/PlayerControl.h"
#include "racing/RaceUI.h"
#include "racing/UIButton.h"
#include "racing/Vexa_InputManager.h"

using namespace kick;

Handle<MobileControlManager> MobileControlManager::instance;

void MobileControlManager::Awake() {
  instance = this;
  if (!Prefs::HasKey("MobileControlType")) Prefs::SetString("MobileControlType", "Touch");
}

void MobileControlManager::UpdateControls(PlayerControl* control) {
  std::string type = Prefs::GetString("MobileControlType");
  struct Layout {
    const char* name;
    MobileSteerType steer;
  };
  // The three arrays share one order, touch, tilt, drag, and must be changed together. A stored
  // name that matches none leaves the panels and the steer type as they were.
  const Layout layouts[] = {{"Touch", MobileSteerType::TouchSteer}, {"Tilt", MobileSteerType::TiltToSteer}, {"Drag", MobileSteerType::DragControls}};
  Handle<GameObject>* panels[] = {&touchPanel, &tiltPanel, &dragPanel};
  Handle<GameObject>* marks[] = {&TouchBtnHighlighter, &TiltBtnHighlighter, &DragBtnHighlighter};
  for (int i = 0; i < 3; ++i) {
    if (type != layouts[i].name) continue;
    for (int j = 0; j < 3; ++j) {
      if (GameObject* p = panels[j]->get()) p->SetActive(i == j);
      if (GameObject* m = marks[j]->get()) m->SetActive(i == j);
    }
    if (control) control->mobileSteerType = layouts[i].steer;
  }
  playerControl = control;
  Vexa_InputManager* input = Vexa_InputManager::instance.get();
  for (UIButton* button : gameObject().GetComponentsInChildren<UIButton>(true)) {
    // Clears what an earlier call bound, so repeated calls do not leave old handlers behind.
    // Buttons on hidden panels are visited too, and of two with the same input action the later
    // one wins.
    button->onClickAction = nullptr;
    switch (button->buttonAction) {
      case ButtonAction::Accelerate: if (input) input->mobileInput.accelerate = button; break;
      case ButtonAction::Brake: if (input) input->mobileInput.brake = button; break;
      case ButtonAction::Handbrake: if (input) input->mobileInput.handBrake = button; break;
      case ButtonAction::Nitro: if (input) input->mobileInput.nitro = button; break;
      case ButtonAction::SteerRight: if (input) input->mobileInput.steerRight = button; break;
      case ButtonAction::SteerLeft: if (input) input->mobileInput.steerLeft = button; break;
      case ButtonAction::Respawn:
        // Reads playerControl at the click, not now, so the button follows a control set by a
        // later call.
        button->onClickAction = [this] {
          if (PlayerControl* p = playerControl.get()) p->Respawn();
        };
        break;
      case ButtonAction::SwitchCamera: break;  // the race cameras bind it
      case ButtonAction::Pause:
        button->onClickAction = [] {
          if (RaceUI* ui = RaceUI::instance.get()) ui->PauseResume();
        };
        break;
    }
  }
}

void MobileControlManager::ChangeContrils(const std::string& prefKey) {
  // Stored first, because UpdateControls reads the layout back from the preferences.
  Prefs::SetString("MobileControlType", prefKey);
  UpdateControls(playerControl.get());
}
