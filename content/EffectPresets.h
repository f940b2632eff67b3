// EffectPresets: the particle effects of the bikes and the free ride, as
// data. A builder gives a system its preset with ParticleSystem::Apply.
#pragma once

#include "platform/render/ParticleSystem.h"

namespace content {

extern const kick::ParticleSettings kTireSmoke;       // an arcade bike's skid smoke
extern const kick::ParticleSettings kStarPickup;      // the burst where a free-ride star is taken
extern const kick::ParticleSettings kFreeRideNitro;   // a free-ride bike's nitro flame
extern const kick::ParticleSettings kRaceNitroFlame;  // a race bike's nitro flame

}  // namespace content
