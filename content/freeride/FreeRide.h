// The pieces of the free-ride scene ("Mobile Demo Scene"): the map, the
// rider and camera rig that dress each arcade bike, the templates a crash
// and a star pick-up spawn, and the scene's canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/GameObject.h"

class BikeInputProvider;
class CameraController;
class RivoBikeController;

namespace freeride {

// Registers the ragdoll rider, the dummy bike, the skid marks, the star
// burst and the water splash templates. Idempotent.
void RegisterTemplates();

// The template names (kept in the fields that spawn them).
inline constexpr const char* kRiderRagdoll = "FreeRide/RiderRagdoll";
inline constexpr const char* kDummyBike = "FreeRide/DummyBike";  // + model number, from 1
std::string DummyBikeTemplate(int model);  // model 0-based
inline constexpr const char* kSkidmarks = "FreeRide/Skidmarks";
inline constexpr const char* kStarPickup = "FreeRide/StarPickup";
inline constexpr const char* kWaterSplash = "FreeRide/WaterSplash";

struct BikeLook {
  std::string name;  // the bike object becomes "RivoTag" + name
  kick::Color jacket;
  kick::Color helmet;
  float maxSpeed = 80;
  int model = 0;  // the bike model (content/models/bike_<model + 1>.json)
};

// Puts a rider with its rig on the bike, the crash ragdoll switch, the skid
// marks, the nitro flames and the trigger reports, and builds its camera rig.
// Call inside the scene's build, before the bike wakes.
CameraController* DressArcadeBike(RivoBikeController& bike, const BikeLook& look);

// The free-ride map: ground, hills, ramps, the lake, walls and moving
// obstacles, and the star lines. Start points are where the bikes stand.
struct MapPoints {
  std::vector<kick::Transform*> bikeStarts;  // centre, west, east; heading +z
};
MapPoints BuildMap();

}  // namespace freeride
