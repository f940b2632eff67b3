// BikeContent: the free-ride arcade bike's template and the test ground it
// rides ("TestGround"), plus the scene pieces, so that tests and later
// scenes build the same things.
#pragma once

#include <string>

#include "platform/Vector.h"

namespace kick {
class GameObject;
}

// The bike's name; its template is "RivoTag" + the name.
inline constexpr const char* kRivoBikeName = "Scrambler";
std::string RivoBikeTemplateName();

// Registers the bike template and the test-ground scene. Idempotent.
void RegisterBikeContent();

namespace testground {

// Builds the whole test-ground scene into the scene being loaded.
void BuildScene();

// Where the scene puts things: the bike starts on the long straight heading
// +z with 3.5 km of flat ground ahead; ramp, slope and wall lie to the sides.
constexpr kick::Vector3 kBikeStart{0, 0.4f, -1500};
constexpr kick::Vector3 kRampFoot{-40, 0, -1440};     // faces +z, 8 m long, 2 m high
constexpr kick::Vector3 kSlopeFoot{40, 0, -1450};     // faces +z, 25 degrees, 40 m long
constexpr kick::Vector3 kWallCentre{100, 2, -1450};   // 20 m wide across the z axis
constexpr float kGroundHalfSize = 2000;

// The bike from its template, heading `yawDegrees` (0 = +z).
kick::GameObject* SpawnRivoBike(kick::Vector3 position, float yawDegrees = 0);
// A square of triangles at y = height, `halfSize` each way, `cell` metres a side.
kick::GameObject* FlatGround(float halfSize, float cell, float height = 0);
// A wedge rising from its foot along its heading, with a sheer back.
kick::GameObject* Ramp(kick::Vector3 foot, float yawDegrees, float length, float height, float width);
// An incline of `degrees` rising over `length` along its heading.
kick::GameObject* Slope(kick::Vector3 foot, float yawDegrees, float degrees, float length, float width);
kick::GameObject* Wall(kick::Vector3 centre, kick::Vector3 size, float yawDegrees = 0);
// Walls ("BoundaryWall") round a ground `halfSize` each way about the
// origin at `groundHeight`, 10 m inside its edge: nothing rides off into the
// drop beyond.
constexpr float kBoundaryHeight = 8;
void Boundary(float halfSize, float groundHeight = 0);

}  // namespace testground
