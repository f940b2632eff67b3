// RaceContent: what circuit racing registers (the "BikeRace" host scene, the
// track scenes, the bike templates, "RacerNames") and the per-environment
// race data the menu hands over.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Templates.h"
#include "racing/RaceTypes.h"

class Vexa_MainMenuCustomScript;

// One race bike's tuning and paint.
struct RaceBikeSpec {
  std::string name;         // resource name ("Sportbike_1")
  std::string displayName;  // shown name
  float topSpeed = 150;
  float engineTorque = 1000;
  float boost = 2000;
  float maxSteerAngle = 30;
  float traction = 0.5f;
  float mass = 220;
  kick::Color paint;
  kick::Color trim;
  AiDifficulty aiDifficulty = AiDifficulty::Meduim;
  float corneringGrip = 2.6f;  // Motorbike_Controller.corneringGrip
  float steerResponse = 5;     // Motorbike_Controller.steerResponse
};

const std::vector<RaceBikeSpec>& PlayerBikeSpecs();
const std::vector<RaceBikeSpec>& AiBikeSpecs();
void RegisterRaceBikeTemplates();
std::vector<kick::Template> AiBikeTemplates();

// The track scenes by environment index (RacingModeStartingScript.TrackSceneName).
const std::vector<std::string>& RaceTrackSceneNames();
// What the player reads for a track scene ("Track_HairpinValley" is "Hairpin Valley").
std::string RaceTrackTitle(const std::string& scene);
// The track file a track scene is built from ("Track_HairpinValley" is "hairpin_valley"; empty when none).
std::string RaceTrackFile(const std::string& scene);
// The menu's race data: one Menu_Track_Info per environment index (all
// seven race types over the four tracks) and the player bikes' resource names.
std::vector<Menu_Track_Info> RaceMenuTrackInfo();
std::vector<std::string> RaceBikeNames();
// Fills a Vexa_MainMenuCustomScript with the two lists above.
void ConfigureRaceHandOver(Vexa_MainMenuCustomScript& script);

// Builds the "BikeRace" host scene into the scene being loaded.
void BuildBikeRaceScene();
