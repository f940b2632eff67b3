// RaceHud: the race scene's interface and presentation: the HUD canvas with
// its panels (starting grid, race HUD, pause menu, knock-out, results,
// replay, loading screen, fade), the race cameras and their manager, the
// sound manager, the floating racer labels and minimap pointers.
#pragma once

class RaceUI;
class RaceManager;
namespace kick {
class Transform;
}

// The HUD canvas under `parent`, wired into `ui`.
void BuildRaceHud(RaceUI* ui, kick::Transform* parent);
// Cameras (starting grid, player, cinematic, minimap), the camera manager,
// the rear-view mirror and the sound manager, under `parent`. The player
// camera's transform, for what rides in its view.
kick::Transform* BuildRacePresentation(RaceManager* race, kick::Transform* parent);
// The label and pointer templates the race manager spawns per racer.
void RegisterRaceHudTemplates();
// The "ReplayViewer" scene: a replay file of an earlier run played back.
void BuildReplayViewerScene();
