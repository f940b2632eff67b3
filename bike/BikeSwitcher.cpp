/*
 * Cycles through a list of bikes by switching game objects on and off, a bike together with the
 * camera rig it refers to. Awake turns the listed bikes and rigs off, then enables the starting
 * index and hooks up the buttons. A switch runs in a fixed order: DisableBike on the old index,
 * the index change, EnableBike on the new one, then a notice to the free roaming manager if there
 * is one.
 */
#include "bike/BikeSwitcher.h"

#include "bike/CameraController.h"
#include "bike/RagdollActivator.h"
#include "bike/ResetBike.h"
#include "bike/RivoBikeController.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Properties.h"
#include "platform/ui/Button.h"

using namespace kick;

namespace {
// Null for a null bike or one without a camera controller, so callers test the result before using
// it.
GameObject* RigOf(RivoBikeController* bike) {
  CameraController* c = bike ? bike->bikeReferences.cameraController.get() : nullptr;
  return c ? &c->gameObject() : nullptr;
}
// rfind with start 0 can match only at the front: "RivoTagBlue" becomes "Blue", while
// "BlueRivoTag" stays whole.
std::string WithoutRivoTag(const std::string& name) {
  const std::string prefix = "RivoTag";
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}
}  // namespace

void BikeSwitcher::Awake() {
  for (auto& b : bikes)
    if (RivoBikeController* bike = b.get()) {
      bike->gameObject().SetActive(false);
      if (GameObject* rig = RigOf(bike)) rig->SetActive(false);
    }
  if (!bikes.empty()) EnableBike(currentBikeIndex);
  if (auto* n = nextBikeButton.get()) n->onClick.AddListener([this] { SwitchToNextBike(); });
  if (auto* p = previousBikeButton.get()) p->onClick.AddListener([this] { SwitchToPreviousBike(); });
}

RivoBikeController* BikeSwitcher::GetCurrentBike() const {
  if (currentBikeIndex < 0 || currentBikeIndex >= int(bikes.size())) return nullptr;
  return bikes[size_t(currentBikeIndex)].get();
}

void BikeSwitcher::EnableBike(int index) {
  if (index < 0 || index >= int(bikes.size())) return;
  RivoBikeController* bike = bikes[size_t(index)].get();
  if (!bike) return;
  bike->gameObject().SetActive(true);
  CurrentBike = bikes[size_t(index)];
  // Runs after SetActive(true), so the ragdoll activator is called on a bike that is already
  // switched on.
  if (auto* r = bike->bikeReferences.ragdollActivator.get()) r->ReEnableBike();
  if (GameObject* rig = RigOf(bike)) {
    rig->SetActive(true);
    rig->name("CameraController_" + WithoutRivoTag(bike->gameObject().name()));
  }
}

// The reset comes before the index check and before the bike is switched off, so it runs while the
// outgoing bike is still the current one.
void BikeSwitcher::DisableBike(int index) {
  if (auto* mode = FreeRoamingMode_Manager::instance)
    if (auto* reset = mode->_resetBikeScript.get()) reset->ResetCurrentBike();
  if (index < 0 || index >= int(bikes.size())) return;
  if (RivoBikeController* bike = bikes[size_t(index)].get()) {
    bike->gameObject().SetActive(false);
    if (GameObject* rig = RigOf(bike)) rig->SetActive(false);
  }
}

void BikeSwitcher::SwitchToNextBike() {
  if (bikes.empty()) return;
  DisableBike(currentBikeIndex);
  currentBikeIndex = (currentBikeIndex + 1) % int(bikes.size());
  EnableBike(currentBikeIndex);
  if (auto* mode = FreeRoamingMode_Manager::instance) mode->BikeSwitched();
}

void BikeSwitcher::SwitchToPreviousBike() {
  if (bikes.empty()) return;
  DisableBike(currentBikeIndex);
  // Adding the size first keeps the left side of % from going negative: with three bikes, index 0
  // gives (0 + 3 - 1) % 3 = 2, the last bike.
  currentBikeIndex = (currentBikeIndex + int(bikes.size()) - 1) % int(bikes.size());
  EnableBike(currentBikeIndex);
  if (auto* mode = FreeRoamingMode_Manager::instance) mode->BikeSwitched();
}

const kick::PropertyTable* BikeSwitcher::Properties() const {
  using F = kick::Fields<BikeSwitcher>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeSwitcher>({
      F::Field("currentBikeIndex", &BikeSwitcher::currentBikeIndex),
      F::Show("activeBike", [](const BikeSwitcher& c) { RivoBikeController* bike = c.GetCurrentBike(); return bike ? bike->gameObject().name() : std::string("-"); }),
      F::Show("activeCount",
              [](const BikeSwitcher& c) {
                int active = 0;
                for (auto& b : c.bikes)
                  if (b && b->gameObject().activeSelf()) ++active;
                return active;
              }),
      F::Show("bikes", [](const BikeSwitcher& c) { return c.bikes.size(); }),
  });
  return &table;
}
