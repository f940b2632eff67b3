// FreeRoamingTriggerScript: on the player's bike in free ride, it reports the
// star and water volumes the bike rides into.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Templates.h"

class FreeRoamingTriggerScript : public kick::Behaviour {
 public:
  kick::Template StarPickupEffect;
  // Thrown up where the bike rides into water (none when unset).
  kick::Template WaterSplashEffect;

 protected:
  void OnTriggerEnter(kick::Collider& other) override;
};
