/*
 * Holds the settings of four particle effects as constants and creates or plays no system itself;
 * a field left out keeps the default from ParticleSettings, so changing a default there also
 * changes these presets.
 */
#include "content/EffectPresets.h"

namespace content {

const kick::ParticleSettings kTireSmoke{
    .playOnAwake = false,
    .startLifetime = 1.2f,
    .startSpeed = 1.5f,
    .startSize = 0.6f,
    .startColor = kick::Color{0.85f, 0.85f, 0.85f, 0.6f},
    .endSize = 3,
    .gravityModifier = -0.05f,
    .emissionRate = 40,
    .shapeAngle = 40,
};

// The burst ends by itself: 240 particles a second for 0.15 s make about 36, well under the cap of
// 60.
const kick::ParticleSettings kStarPickup{
    .duration = 0.15f,
    .loop = false,
    .startLifetime = 0.7f,
    .startSpeed = 5,
    .startSize = 0.35f,
    .startColor = kick::Color{1, 0.85f, 0.2f, 1},
    .endSize = 0.2f,
    .gravityModifier = 0.4f,
    .maxParticles = 60,
    .emissionRate = 240,
    .shapeAngle = 80,
};

const kick::ParticleSettings kFreeRideNitro{
    .startLifetime = 0.35f,
    .startSpeed = 6,
    .startSize = 0.3f,
    .startColor = kick::Color{0.35f, 0.65f, 1, 0.9f},
    .endSize = 0.1f,
    .maxParticles = 80,
    .emissionRate = 90,
    .shapeAngle = 8,
};

const kick::ParticleSettings kRaceNitroFlame{
    .playOnAwake = false,
    .startLifetime = 0.25f,
    .startSpeed = 4,
    .startSize = 0.25f,
    .startColor = kick::Color{0.4f, 0.6f, 1, 0.9f},
    .endSize = 0.05f,
};

}  // namespace content
