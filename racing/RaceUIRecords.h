// The race interface's groups of texts and images, as the race scene wires
// them: a row of the grid, standings or results; the in-race texts; the drift
// panel and its results; the bike's gauges; the reward lines.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Object.h"

namespace kick {
class Text;
class Image;
class TextMesh;
class Transform;
class GameObject;
}  // namespace kick

struct RacerInfoUI {
  kick::Handle<kick::Text> position, name, vehicleName, bestLapTime, totalTime;
  kick::Handle<kick::Image> plate;  // the row's backing: lit on the player's row
};

struct RacingUI {
  kick::Handle<kick::Text> rank, lap, currentLapTime, previousLapTime, bestLapTime, totalTime, countdown, raceInfo,
      finishedText;
  std::vector<RacerInfoUI> inRaceStandings;
  kick::Color playerColor{0, 1, 0, 1};
  kick::Color normalColor = kick::Color::White();
  // The backing of a standings or results row, and of the player's.
  kick::Color rowColor{0.03f, 0.05f, 0.09f, 0.7f};
  kick::Color playerRowColor{0.96f, 0.56f, 0.1f, 0.9f};
  kick::Handle<kick::Text> wrongwayText;
  kick::Handle<kick::Image> wrongwayImage;
};

struct DriftingUI {
  kick::Handle<kick::GameObject> driftPanel;
  kick::Handle<kick::Text> totalDriftPoints, currentDriftPoints, driftMultiplier, driftStatus, goldPoints, silverPoints,
      bronzePoints;
};

struct DriftResults {
  kick::Handle<kick::Text> totalPoints, driftRaceTime, bestDrift, longestDrift;
  kick::Handle<kick::Image> gold, silver, bronze;
};

struct VehicleUI {
  kick::Handle<kick::Text> currentSpeed, currentGear;
  kick::Handle<kick::Image> nitroBar;
  kick::Handle<kick::TextMesh> speedText3D, gearText3D;
  kick::Handle<kick::Transform> needle;
  float minNeedleAngle = -20;
  float maxNeedleAngle = 220;
  float rotationMultiplier = 0.85f;
  float needleRotation = 0;
};

struct Rewards {
  kick::Handle<kick::Text> rewardCurrency, rewardVehicle, rewardTrack;
};
