/*
 * Applies a nitro boost by editing the current bike's settings in place while the button is down,
 * and reversing the edit on release. onButtonDown and onButtonUp must come in pairs with the same
 * bike selected, because no earlier values are restored, only the arithmetic undone. Update drains
 * the gauge, and ScreenEffect keeps nitroEffect and the global screen tint in step.
 */
#include "bike/CustomNItroScriptArcade.h"

#include "bike/BikeSwitcher.h"
#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/ScreenTint.h"
#include "platform/ui/Image.h"

using namespace kick;

bool CustomNItroScriptArcade::isNitro = false;

namespace {
const Color kNitroTint{0.25f, 0.55f, 1.0f, 0.22f};
}

// The flag is static and outlives any one instance, so a newly started scene has to clear it.
void CustomNItroScriptArcade::Start() { isNitro = false; }

void CustomNItroScriptArcade::OnEnable() {
  if (nosFiller && nosFiller->fillAmount() <= 0 && nitroBtnFull) nitroBtnFull->SetActive(true);
}

void CustomNItroScriptArcade::onButtonDown() {
  Log::Info("down");
  isUsingNitro = true;
  // Holds the gas button down in code, so the bike accelerates without a second finger.
  if (auto* g = gas.get()) g->isPressed = true;
  if (RivoBikeController* bike = bike_switcher ? bike_switcher->GetCurrentBike() : nullptr) {
    // A bike with maxSpeed 100 and acceleration 10 runs at 150 and 30 until onButtonUp subtracts
    // 50 and divides by 3.
    bike->bikeSettings.maxSpeed += 50;
    bike->bikeSettings.acceleration *= 3;
  }
  isNitro = true;
  for (auto& p : nitrousParticles)
    if (p) p->SetActive(true);
  if (NitroAudioSource) NitroAudioSource->SetActive(true);
  if (!isTransitioning && !nitroEffect) ScreenEffect(true);
}

void CustomNItroScriptArcade::onButtonUp() {
  Log::Info("up");
  isUsingNitro = false;
  if (auto* g = gas.get()) g->isPressed = false;
  if (RivoBikeController* bike = bike_switcher ? bike_switcher->GetCurrentBike() : nullptr) {
    bike->bikeSettings.maxSpeed -= 50;
    bike->bikeSettings.acceleration /= 3;
  }
  isNitro = false;
  for (auto& p : nitrousParticles)
    if (p) p->SetActive(false);
  if (NitroAudioSource) NitroAudioSource->SetActive(false);
  if (!isTransitioning && nitroEffect) ScreenEffect(false);
}

// Changes only the screen effect, leaving the boost, particles and sound alone; asking for the
// present state does nothing.
void CustomNItroScriptArcade::BlurFocus(bool status) {
  if (!isTransitioning && status != nitroEffect) ScreenEffect(status);
}

void CustomNItroScriptArcade::ScreenEffect(bool on) {
  nitroEffect = on;
  ScreenTint::color = on ? kNitroTint : Color{0, 0, 0, 0};
}

void CustomNItroScriptArcade::Update() {
  if (isUsingNitro && nosFiller) {
    // Drains 0.04 per second, so a full gauge lasts 25 seconds. On reaching zero it jumps back to
    // 1 and the boost carries on.
    float fill = nosFiller->fillAmount() - 0.04f * Time::deltaTime();
    nosFiller->fillAmount(fill <= 0 ? 1.0f : fill);
  }
  // The effect keeps time running at full speed, but never undoes a pause.
  if (nitroEffect && Time::timeScale() != 0) Time::timeScale(1);
}

std::string CustomNItroScriptArcade::Describe() const {
  RivoBikeController* bike = bike_switcher ? bike_switcher->GetCurrentBike() : nullptr;
  return "gauge=" + FormatFixed(nosFiller ? nosFiller->fillAmount() : 0.0f, 3) +
         " active=" + (isUsingNitro ? "true" : "false") + " effect=" + (nitroEffect ? "true" : "false") +
         " maxSpeed=" + FormatFixed(bike ? bike->bikeSettings.maxSpeed : 0.0f, 1);
}
