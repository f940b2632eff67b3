// BikeModel: what a bike looks like, as data. Each model is a JSON file in
// content/models/ listing parts (a shape, a pose, a colour) and where each
// hangs on the bike: the body that leans, the handlebars and fork that steer,
// or a wheel that spins. One builder reads every file, so the garage's bikes
// all come from the same pipeline; a bad file is an error naming the file
// and the field, and the bike keeps a plain stand-in look.
//
// Coordinates of "body" and "bars" parts are the bike's own (metres, z
// forward, y up; the origin between the wheel mounts, 0.38 m above the
// ground at rest; wheel centres near (0, 0.12, -0.7) and (0, 0.12, 0.67)).
// Wheel parts are placed about the wheel's centre, its axle along x.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/MeshRenderer.h"

namespace kick {
class GameObject;
class Transform;
}

enum class BikePartMount { Body, Bars, FrontWheel, RearWheel };

enum class BikePartShape { Box, Sphere, Capsule, Cylinder, Rod, Torus };

struct BikeModelPart {
  std::string name;
  BikePartMount mount = BikePartMount::Body;
  BikePartShape shape = BikePartShape::Box;
  kick::Vector3 position;
  kick::Vector3 rotation;  // Euler degrees
  kick::Vector3 scale{1, 1, 1};
  kick::Vector3 from, to;  // rods run between two points
  float radius = 0.05f;    // rods and tori
  float tube = 0.05f;      // tori
  kick::Color color = kick::Color::White();
  float gloss = 0;
};

struct BikeModel {
  std::string name;
  kick::Vector3 steeringHead{0, 0.95f, 0.45f};  // where the fork turns, on its axis
  std::vector<BikeModelPart> parts;
};

// Parses a model; false with "<file>: <field>: <what is wrong>" in `error`.
bool ParseBikeModel(std::string_view text, const std::string& file, BikeModel& out, std::string& error);
bool LoadBikeModel(const std::filesystem::path& file, BikeModel& out, std::string& error);

// The shipped bikes: content/models/bike_1.json .. bike_N.json, N of them.
int BikeModelCount();
std::filesystem::path BikeModelFile(int index);  // 0-based

// Where the wheel centres sit in the bike's coordinates at rest.
inline constexpr kick::Vector3 kFrontWheelCentre{0, 0.12f, 0.67f};
inline constexpr kick::Vector3 kRearWheelCentre{0, 0.12f, -0.7f};

// Dresses a bike built from the arcade bike template with model `index`
// (0-based, read once and kept), replacing the look it had. False when the
// index is out of range or the file is bad (logged; the bike then wears a
// plain stand-in).
bool DressBike(kick::GameObject* bike, int index);
bool DressBike(kick::GameObject* bike, const BikeModel& model);

// Model `index` on its own, for showrooms and bikes of other kinds: a
// "BikeLook" object under `parent` (the bike's coordinates) holding
// "BodyLook", "BarsLook" (pivoting at the steering head: turn it about its
// up axis), "FrontWheelLook" and "RearWheelLook" (at the wheel centres: spin
// them about their x axis). A bad index or file gives the stand-in (logged).
kick::GameObject* BuildBikeLook(int index, kick::Transform* parent = nullptr);
