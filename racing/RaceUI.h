// RaceUI: the race's interface. For now the plain in-race texts a player
// needs: the countdown, position, lap, short race messages, the knock-out
// texts and the result with its reward. Panels follow the race state.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"

class Statistics;
class DragSteering;
namespace kick {
class Text;
}

struct RacingUI {
  kick::Handle<kick::Text> rank, lap, currentLapTime, totalTime, countdown, raceInfo, finishedText, speed, wrongwayText;
};

struct Rewards {
  kick::Handle<kick::Text> rewardCurrency, rewardVehicle, rewardTrack;
};

class RaceUI : public kick::Behaviour {
 public:
  static kick::Handle<RaceUI> instance;

  kick::Handle<Statistics> player;
  kick::Handle<kick::GameObject> racePanel, pausePanel, failRacePanel, raceCompletePanel;
  kick::Handle<kick::Text> failTitle, failReason, resultText;
  RacingUI racingUI;
  Rewards rewardTexts;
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
  void PauseResume();
  // Leave the race for the menu, or ride it again.
  void Exit();
  void Restart();
  std::string menuScene = "MainMenu";

  std::string Describe() const override;

 private:
  static void Set(const kick::Handle<kick::Text>& text, const std::string& value);
  std::string ResultLines() const;
  float resultAge_ = 1;
};
