#include "openworld/FreeRoamingTriggerScript.h"

#include <algorithm>

#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

using namespace kick;

void FreeRoamingTriggerScript::OnTriggerEnter(Collider& other) {
  FreeRoamingMode_Manager* mode = FreeRoamingMode_Manager::instance;
  GameObject& g = other.gameObject();
  if (g.CompareTag("Star")) {
    if (!g.activeInHierarchy()) return;
    if (StarPickupEffect) Instantiate(StarPickupEffect, g.transform().position(), Quaternion::Identity());
    // A star taken again is already listed: showing it again needs it once,
    // and the list stays as long as the map has stars however long the ride.
    if (mode) {
      auto& list = mode->CollectedStarObject;
      bool listed = std::any_of(list.begin(), list.end(), [&](const Handle<GameObject>& h) { return h.get() == &g; });
      if (!listed) list.push_back(Handle<GameObject>(&g));
    }
    g.SetActive(false);
    if (mode) mode->CoinCollected();
  } else if (g.CompareTag("Water")) {
    if (WaterSplashEffect) Instantiate(WaterSplashEffect, transform().position(), Quaternion::Identity());
    if (mode) mode->WaterEntered();
  }
}
