// RaceManager: the race's single controller. It reads the race preferences
// (through DataLoader), configures the race type, spawns the player and the
// AI racers on the grid, runs the start countdown, starts and ends the race,
// knocks racers out, runs the elimination timer, pays the finishing reward,
// pauses and resumes, and puts racers back on the route.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Templates.h"
#include "racing/RacePhases.h"
#include "racing/RaceRewards.h"
#include "racing/RaceRules.h"
#include "racing/RaceTypes.h"

class Statistics;

class RaceManager : public kick::Behaviour {
 public:
  using RaceType = ::RaceType;
  enum class RaceState { StartingGrid = 0, Racing = 1, Paused = 2, Complete = 3, KnockedOut = 4, Replay = 5 };
  enum class PlayerSpawnPosition { Randomized = 0, Selected = 1 };
  enum class TimerType { CountUp = 0, CountDown = 1 };
  enum class AISpawnType { Randomized = 0, Order = 1 };

  static kick::Handle<RaceManager> instance;

  AiDifficulty aiDifficulty = AiDifficulty::Custom;
  RaceType _raceType = RaceType::Circuit;
  RaceState _raceState = RaceState::StartingGrid;
  RaceState stateBeforePause = RaceState::Racing;  // what resuming goes back to
  PlayerSpawnPosition _playerSpawnPosition = PlayerSpawnPosition::Randomized;
  AISpawnType _aiSpawnType = AISpawnType::Randomized;
  TimerType timerType = TimerType::CountUp;
  int totalLaps = 3;
  int totalRacers = 4;
  int playerStartRank = 4;
  int countdownFrom = 3;
  int currentCountdownTime = 0;
  float countdownDelay = 3;
  float countdownTimer = 1;
  float initialCheckpointTime = 10;
  float driftTimeLimit = 60;
  float eliminationTime = 30;
  float eliminationCounter = 0;
  float ghostAlpha = 0.3f;
  float goldDriftPoints = 10000;
  float silverDriftPoints = 5000;
  float bronzeDriftPoints = 1000;
  kick::Handle<kick::Transform> pathContainer;
  kick::Handle<kick::Transform> spawnpointContainer;
  kick::Handle<kick::Transform> checkpointContainer;
  kick::Handle<kick::Transform> timeTrialStartPoint;
  kick::Template playerCar;
  kick::Template playerPointer;
  kick::Template opponentPointer;
  kick::Template racerName;
  kick::Handle<kick::GameObject> activeGhostCar;
  std::vector<kick::Template> opponentCars;
  std::vector<kick::Handle<kick::Transform>> spawnpoints;
  std::vector<RaceRewards> raceRewards;
  std::vector<std::string> opponentNamesList;
  std::vector<kick::Handle<Statistics>> eliminationList;
  std::string playerName = "You";
  bool startCountdown = false;
  bool continueAfterFinish = true;
  bool showRacerNames = true;
  bool showRacerPointers = true;
  bool showRaceInfoMessages = true;
  bool forceWrongwayRespawn = false;
  bool raceStarted = false;
  bool raceCompleted = false;
  // Game seconds since the race manager started, counted on the fixed step:
  // the one clock the riders' noise and sensor sweeps run by, so a rider
  // switched on at any frame rides as it would at any other.
  float raceClock = 0;
  bool loadRacePreferences = false;
  bool allowDuplicateRacers = false;
  bool assignAiRacerNames = true;
  bool assignPlayerName = true;
  bool enableGhostVehicle = true;
  bool useGhostMaterial = false;
  bool enableReplay = true;
  bool autoStartReplay = false;
  bool showStartingGrid = false;
  bool timeTrialAutoDrive = true;
  bool timeLimit = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void SpawnRacers();
  kick::Routine Countdown(float delay);
  void StartRace();
  void EndRace(int rank);
  void PauseRace();
  // Pays the reward of finishing position `pos` (1-based), all of it in one
  // store transaction.
  void CalculateRaceRewards(int pos);
  void KnockoutRacer(Statistics* racer);
  Statistics* GetLastPlace();
  void RespawnRacer(kick::Transform* racer, kick::Transform* node);
  // "--:--:--" for a time it cannot show: not finite, or kLongestShownTime or more either way.
  static std::string FormatTime(float time);
  static constexpr float kLongestShownTime = 6e6f;  // 100 000 minutes
  void SwitchRaceState(RaceState state);
  void DisableRacerInput(kick::GameObject* racer);
  static void ChangeLayer(kick::Transform* racer, const std::string& layerName);
  void LoadRacerNames();
  // The time trial's ghost: a see-through, collision-free copy of the
  // player's bike that replays a recorded lap.
  void CreateGhostVehicle(kick::GameObject* racer);
  void ChangeMaterial(kick::Transform* racer);

  // The rules of the race's type.
  const RaceRules& rules() const;
  std::vector<Statistics*> Racers() const;  // every racer in the loaded scenes
  static const char* RaceStateName(RaceState state);
  std::string Describe() const override;

 private:
  void ConfigureRaceType();
  void ConfigureRouteNodes();
  void SetRacerPreferences();
  void EliminationTimer();
  kick::Routine EndRaceSequence();
  void StartAutoReplay();
  // What the circuit race does at each of its phases.
  RacePhases::Hooks PhaseHooks();
  RacePhases phases_;
};
