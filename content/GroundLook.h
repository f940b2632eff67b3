// GroundLook: surfaces laid over the ground for the eye only (a road, a dirt
// yard): flat, textured, drawn over the ground they lie on, with no collider,
// so riding over them is riding the ground beneath.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/MeshRenderer.h"

namespace kick {
class GameObject;
}

namespace content {

// A rectangle `size` (x by z) metres centred on `centre`; its pattern repeats
// every `tiling` metres from the centre (a road's lane marks sit on the centre line).
kick::GameObject* SurfacePatch(const std::string& name, kick::Vector3 centre, kick::Vector2 size, kick::Surface surface,
                               float tiling, kick::Color color);

// The look of a square flat ground `halfSize` each way at `height`, cut
// into tiles of about 500 m under `owner` (which stays at the origin), so a
// camera draws the few tiles it sees instead of the whole square. The
// pattern runs on across tiles.
void GroundTiles(kick::GameObject* owner, float halfSize, float cell, float height, kick::Surface surface, float tiling,
                 kick::Color color);

}  // namespace content
