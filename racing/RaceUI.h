// RaceUI: the race's interface. It switches its panels with the race state,
// fills the in-race texts (position, lap, times, wrong way, speed, gear,
// nitro), the starting grid, the live standings, short race messages and the
// results, runs the screen fades and the loading bar of a restart or exit,
// and offers the pause menu's actions.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "racing/RaceUIRecords.h"

class Statistics;
class DragSteering;
class DriftPointController;
namespace kick {
class Text;
class Image;
class Slider;
}  // namespace kick

class RaceUI : public kick::Behaviour {
 public:
  static kick::Handle<RaceUI> instance;

  kick::Handle<Statistics> player;
  kick::Handle<DriftPointController> driftpointcontroller;
  kick::Handle<kick::GameObject> startingGridPanel;
  std::vector<RacerInfoUI> startingGrid;
  kick::Handle<kick::GameObject> racePanel, pausePanel;
  RacingUI racingUI;
  DriftingUI driftUI;
  VehicleUI vehicleUI;
  kick::Handle<kick::GameObject> LoadingPanel;
  kick::Handle<kick::Slider> loadingBar;
  bool startLoading = false;
  bool isLoadingComplete = false;
  kick::Handle<kick::GameObject> failRacePanel;
  kick::Handle<kick::Text> failTitle, failReason;
  kick::Handle<kick::GameObject> raceCompletePanel;
  kick::Handle<kick::GameObject> raceResultsPanel, driftResultsPanel;
  std::vector<RacerInfoUI> raceResults;
  DriftResults driftResults;
  Rewards rewardTexts;
  kick::Handle<kick::GameObject> replayPanel;
  kick::Handle<kick::Image> progressBar;
  kick::Handle<kick::Image> screenFade;
  float fadeSpeed = 0.5f;
  bool fadeOnStart = true;
  std::string menuScene = "MainMenu";
  std::vector<kick::Handle<kick::GameObject>> ControlsBtn;
  kick::Handle<DragSteering> _dragsteering;
  std::vector<std::string> raceInfos;

  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateUIPanels();
  void RefreshInRaceStandings();
  void SetCountDownText(const std::string& text);
  void SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock);
  void SetFailRace(const std::string& title, const std::string& reason);
  void SetFinishedText(const std::string& text);
  void DisableRacePanelChildren();
  void ShowRaceInfo(const std::string& text, float seconds, kick::Color color);
  kick::Routine RaceInfo(std::string text, float seconds, kick::Color color);
  void ScreenFadeOut(float speed);
  void ShowDriftRaceInfo(const std::string& text, kick::Color color);

  // The race scene's buttons.
  void StartCountDown(float time);
  void PauseResume();
  void Resume();
  void Restart();
  void Exit();
  void ControlsChange();

  const kick::PropertyTable* Properties() const override;

 private:
  void ClearTexts();
  void ConfigureForRaceType();
  void UpdateRaceTexts();
  void UpdateVehicleGauges();
  void FillStartingGrid();
  void FillStandings();
  void FillRaceResults();
  void FillDriftResults();
  std::string RacerRowName(Statistics& racer) const;
  kick::Routine FadeOut(float speed);
  kick::Routine DriftInfo(std::string text, kick::Color color);
  kick::Routine LoadScene(std::string scene);
  bool looked3DTexts_ = false;
  bool loadingScene_ = false;
  kick::RoutineHandle driftInfo_;
};
