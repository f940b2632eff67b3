// SurfaceManager: the scene's tables of surfaces a wheel can ride on, by
// physics material (the track builder's road, kerbs and grass). Terrain
// textures have no counterpart on this platform; their table is kept for
// content that brings one.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Templates.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/PhysicsMaterial.h"

enum class SurfaceType { OnRoad = 0, OffRoad = 1 };

struct TerrainSurface {
  std::string surfaceName;
  SurfaceType surfaceType = SurfaceType::OnRoad;
  std::string texture;
  kick::Template skidParticle;
  kick::AudioClipPtr skidSound;
  bool allowSkidmark = true;
};

struct PhysicMaterialSurface {
  std::string surfaceName;
  SurfaceType surfaceType = SurfaceType::OnRoad;
  kick::PhysicsMaterialRef physicMaterial;
  kick::Template skidParticle;
  kick::AudioClipPtr skidSound;
  bool allowSkidmark = true;
};

class SurfaceManager : public kick::Behaviour {
 public:
  std::vector<TerrainSurface> terrainSurfaceTypes;
  std::vector<PhysicMaterialSurface> physicMaterialSurface;
};
