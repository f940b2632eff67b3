/*
 * Gives the current bike a temporary boost while a button is held, paid for from a gauge that
 * drains in use and refills otherwise. StartBoost saves the bike's speed settings and raises them;
 * EndBoost puts them back on that same bike. Update ends the boost when the bike is switched, goes
 * inactive or the gauge empties. An emptied gauge locks the boost until it is full again.
 */
#include "bike/CustomNItroScriptArcade.h"

#include <algorithm>

#include "bike/BikeSwitcher.h"
#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/render/ScreenTint.h"
#include "platform/ui/Image.h"

using namespace kick;

// Shared by all instances and outlives any one of them, so Start clears it in case an earlier
// instance left it set.
bool CustomNItroScriptArcade::isNitro = false;

namespace {
const Color kNitroTint{0.25f, 0.55f, 1.0f, 0.22f};
}

void CustomNItroScriptArcade::Start() {
  isNitro = false;
  ShowBadges();
}

void CustomNItroScriptArcade::OnEnable() { ShowBadges(); }

void CustomNItroScriptArcade::onButtonDown() {
  Log::Info("down");
  StartBoost();
}

void CustomNItroScriptArcade::onButtonUp() {
  Log::Info("up");
  EndBoost();
}

void CustomNItroScriptArcade::StartBoost() {
  // A second start during a boost would save the raised values as the originals, and EndBoost
  // could then never restore the real ones.
  if (isUsingNitro) return;
  // runDry_ stays set while the gauge refills, so a partly filled gauge is refused after running
  // dry, though accepted if the boost was released early.
  if (runDry_ || (nosFiller && nosFiller->fillAmount() <= 0)) {
    ShowBadges();
    return;
  }
  RivoBikeController* bike = bike_switcher ? bike_switcher->GetCurrentBike() : nullptr;
  isUsingNitro = true;
  if (auto* g = gas.get()) g->Hold(true);
  boostedBike_ = Handle<RivoBikeController>(bike);
  if (bike) {
    savedMaxSpeed_ = bike->bikeSettings.maxSpeed;
    savedAcceleration_ = bike->bikeSettings.acceleration;
    // With the default settings, top speed goes from 80 to 130 and acceleration from 10 to 30.
    bike->bikeSettings.maxSpeed += 50;
    bike->bikeSettings.acceleration *= 3;
  }
  isNitro = true;
  for (auto& p : nitrousParticles)
    if (p) p->SetActive(true);
  if (NitroAudioSource) NitroAudioSource->SetActive(true);
  if (!isTransitioning && !nitroEffect) ScreenEffect(true);
  ShowBadges();
}

void CustomNItroScriptArcade::EndBoost() {
  // Makes repeated calls harmless: releasing the button after the gauge has already ended the
  // boost does nothing more.
  if (!isUsingNitro) return;
  isUsingNitro = false;
  if (auto* g = gas.get()) g->Hold(false);
  // Back to the values the bike had, on the bike that was boosted: dividing
  // the live bike's acceleration would move the boost to another bike.
  if (RivoBikeController* bike = boostedBike_.get()) {
    bike->bikeSettings.maxSpeed = savedMaxSpeed_;
    bike->bikeSettings.acceleration = savedAcceleration_;
  }
  boostedBike_ = {};
  isNitro = false;
  for (auto& p : nitrousParticles)
    if (p) p->SetActive(false);
  if (NitroAudioSource) NitroAudioSource->SetActive(false);
  if (!isTransitioning && nitroEffect) ScreenEffect(false);
  ShowBadges();
}

void CustomNItroScriptArcade::ShowBadges() {
  // With no gauge the fill counts as full, and as Update has nothing to drain, such a boost lasts
  // until release or a bike change.
  const float fill = nosFiller ? nosFiller->fillAmount() : 1.0f;
  if (nitroBtnFull) nitroBtnFull->SetActive(!isUsingNitro && !runDry_ && fill >= 1);
  if (nitroBtnEmpty) nitroBtnEmpty->SetActive(runDry_);
}

// Lets a caller turn the tint on or off without a boost; a matching state is ignored.
void CustomNItroScriptArcade::BlurFocus(bool status) {
  if (!isTransitioning && status != nitroEffect) ScreenEffect(status);
}

void CustomNItroScriptArcade::ScreenEffect(bool on) {
  nitroEffect = on;
  ScreenTint::color = on ? kNitroTint : Color{0, 0, 0, 0};
}

void CustomNItroScriptArcade::Update() {
  if (isUsingNitro) {
    RivoBikeController* bike = boostedBike_.get();
    RivoBikeController* live = bike_switcher ? bike_switcher->GetCurrentBike() : nullptr;
    // The handle test comes first, so a boost begun without a bike is not ended here and the null
    // pointer is not followed.
    if (boostedBike_ && (bike != live || !bike->gameObject().activeInHierarchy())) EndBoost();
  }
  if (Image* gauge = nosFiller.get()) {
    const float dt = Time::deltaTime();
    if (isUsingNitro) {
      float fill = gauge->fillAmount() - drainPerSecond * dt;
      if (fill <= 0) {
        gauge->fillAmount(0);
        // Must be set before EndBoost, whose ShowBadges call reads it to show the empty badge.
        runDry_ = true;
        EndBoost();
      } else {
        gauge->fillAmount(fill);
      }
    } else if (gauge->fillAmount() < 1) {
      gauge->fillAmount(std::min(1.0f, gauge->fillAmount() + refillPerSecond * dt));
      // The lock is lifted only at a full gauge, and before ShowBadges, so the full badge appears
      // on the same frame.
      if (gauge->fillAmount() >= 1) runDry_ = false;
      ShowBadges();
    }
  }
  // The effect keeps time running at full speed, but never undoes a pause.
  if (nitroEffect && Time::timeScale() != 0) Time::timeScale(1);
}

const kick::PropertyTable* CustomNItroScriptArcade::Properties() const {
  using F = kick::Fields<CustomNItroScriptArcade>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<CustomNItroScriptArcade>({
      F::Show("gauge", [](const CustomNItroScriptArcade& c) { return c.nosFiller ? c.nosFiller->fillAmount() : 0.0f; }).Fixed(3),
      F::Field("active", &CustomNItroScriptArcade::isUsingNitro),
      F::Field("effect", &CustomNItroScriptArcade::nitroEffect),
      F::Show("maxSpeed",
              [](const CustomNItroScriptArcade& c) {
                // Reads the bike selected now, not the boosted one, so the dump shows the raised
                // limit only while they are the same bike.
                RivoBikeController* bike = c.bike_switcher ? c.bike_switcher->GetCurrentBike() : nullptr;
                return bike ? bike->bikeSettings.maxSpeed : 0.0f;
              })
          .Fixed(1),
      F::Field("empty", &CustomNItroScriptArcade::runDry_),
  });
  return &table;
}
