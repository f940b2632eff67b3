/*
 * Turns keys, controller or touch controls into five values, throttle, brake, steer, nitro and
 * hand brake, and hands them to the bike once per Update. The desktop source is read first; the
 * touch source then replaces it in Mobile mode or is merged with it in Automatic mode. Send is the
 * one place here that writes the bike's inputs, so rules between them, such as brake against
 * throttle, belong there. Pause and respawn act at once and go to RaceManager.
 */
#include "racing/PlayerControl.h"

#include "bike/DragSteering.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "racing/MobileControlManager.h"
#include "racing/Motorbike_Controller.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/Statistics.h"
#include "racing/UIButton.h"
#include "racing/Vexa_InputManager.h"

using namespace kick;

void PlayerControl::Awake() { bike_controller = GetComponent<Motorbike_Controller>(); }

void PlayerControl::Start() {
  if (!Vexa_InputManager::instance) {
    Log::Error("No Input Manager Found! Please Create an Input Manager by going to Window/VexaWorks/RaceComponents");
    // Switched off without an input manager, as there would be nothing to read the bindings from.
    enabled(false);
    return;
  }
  // The preference is text and must match "True" exactly; "true" or "1" leaves automatic throttle
  // off.
  autoAcceleration = Prefs::GetString("AutoAcceleration") == "True";
  if (inputType != InputTypes::Desktop)
    if (MobileControlManager* mobile = MobileControlManager::instance.get()) mobile->UpdateControls(this);
  if (RaceUI* ui = RaceUI::instance.get()) dragSteering = ui->_dragsteering;
}

void PlayerControl::Update() {
  Vexa_InputManager* input = Vexa_InputManager::instance.get();
  if (!input || !bike_controller) return;
  float throttle = 0, brake = 0, steer = 0, handbrake = 0;
  bool nitro = false;
  // The desktop's keyboard and controller always work; phones add the on-screen controls.
  if (inputType == InputTypes::Desktop || inputType == InputTypes::Automatic) {
    if (input->inputDevice == InputDevice::Keyboard) {
      const KeyboardInput& k = input->keyboardInput;
      float vertical = Input::GetAxis(k.verticalAxis);
      throttle = autoAcceleration ? 1 : Mathf::Clamp01(vertical);
      // One axis serves both pedals: -0.4 gives throttle 0 and brake 0.4. With automatic throttle
      // the throttle stays 1 here and Send drops it while braking.
      brake = Mathf::Clamp01(-vertical);
      steer = Mathf::Clamp(Input::GetAxis(k.horizontalAxis), -1, 1);
      nitro = Input::GetKey(k.nitroKey);
      handbrake = Mathf::Clamp01(Input::GetAxis(k.handbrakeAxis));
      // Acts on the press and not while held, because PauseRace toggles and would flip back on the
      // next frame.
      if (Input::GetKeyDown(k.pauseKey))
        if (RaceManager* race = RaceManager::instance.get()) race->PauseRace();
      if (Input::GetKeyDown(k.respawnKey)) Respawn();
    } else {
      const XboxControllerInput& x = input->xboxControllerInput;
      throttle = autoAcceleration ? 1 : Mathf::Clamp01(Input::GetAxis(x.throttleAxis));
      brake = Mathf::Clamp01(Input::GetAxis(x.negativeVerticalAxis));
      steer = Mathf::Clamp(Input::GetAxis(x.horizontalAxis), -1, 1);
      nitro = Input::GetButton(x.nitroButton);
      handbrake = Input::GetButton(x.handbrakeButton) ? 1.0f : 0.0f;
      if (Input::GetButtonDown(x.pauseButton))
        if (RaceManager* race = RaceManager::instance.get()) race->PauseRace();
      if (Input::GetButton(x.respawnButton)) Respawn();
    }
  }
  if (inputType == InputTypes::Mobile || inputType == InputTypes::Automatic) {
    const MobileInput& m = input->mobileInput;
    float touchSteer = 0;
    switch (mobileSteerType) {
      case MobileSteerType::DragControls:
        if (DragSteering* drag = dragSteering.get()) touchSteer = drag->GetSteerValue();
        break;
      case MobileSteerType::TouchSteer:
        // The two buttons work against each other: right 1 and left 0.3 steer 0.7, and equal
        // presses give 0.
        if (m.steerLeft && m.steerRight) touchSteer = m.steerRight->inputValue - m.steerLeft->inputValue;
        break;
      // Tilt counts in Mobile mode alone; in Automatic mode it gives 0, so the sensor can't
      // outweigh the keyboard.
      case MobileSteerType::TiltToSteer: touchSteer = inputType == InputTypes::Mobile ? Input::acceleration().x : 0; break;
    }
    float touchThrottle = autoAcceleration ? 1 : (m.accelerate ? m.accelerate->inputValue : 0);
    float touchBrake = m.brake ? m.brake->inputValue : 0;
    bool touchNitro = m.nitro && m.nitro->buttonPressed;
    float touchHandbrake = m.handBrake ? m.handBrake->inputValue : 0;
    if (inputType == InputTypes::Mobile) {
      throttle = touchThrottle, brake = touchBrake, steer = touchSteer, nitro = touchNitro, handbrake = touchHandbrake;
    } else {
      handbrake = Mathf::Max(handbrake, touchHandbrake);
      // On the desktop the stronger of the two sources wins.
      throttle = Mathf::Max(throttle, touchThrottle);
      brake = Mathf::Max(brake, touchBrake);
      // Compared by size but taken with its sign: keys at 0.3 and touch at -0.8 steer -0.8. On a
      // tie the desktop value stays.
      if (Mathf::Abs(touchSteer) > Mathf::Abs(steer)) steer = touchSteer;
      nitro = nitro || touchNitro;
    }
  }
  Send(throttle, brake, steer, nitro, handbrake);
}

// Relies on Update having checked bike_controller, which is used here without a test.
void PlayerControl::Send(float throttle, float brake, float steer, bool nitro, float handbrake) {
  Motorbike_Controller* bike = bike_controller.get();
  bike->handbrakeInput = handbrake;
  // The lightest touch of the brake cancels the throttle fully; motorInput is then 0 unless
  // usingNitro is set.
  if (brake > 0) throttle = 0;
  bike->brakeInput = brake;
  bike->steerInput = steer;
  bike->motorInput = bike->usingNitro ? 1 : throttle;
  bike->usingNitro = nitro;
}

void PlayerControl::Respawn() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  auto* stats = GetComponent<Statistics>();
  // Goes back to the last node passed. Without Statistics or a passed node the node is null, and
  // RespawnRacer then does nothing, as it does before the race has started.
  race->RespawnRacer(&transform(), stats ? stats->lastPassedNode.get() : nullptr);
}

const kick::PropertyTable* PlayerControl::Properties() const {
  using F = kick::Fields<PlayerControl>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<PlayerControl>({
      F::Field("inputType", &PlayerControl::inputType).Names({"Desktop", "Mobile", "Automatic"}),
      F::Show("enabled", [](const PlayerControl& c) { return c.enabled(); }),
  });
  return &table;
}
