// TimerAd_GamePlay: the forced gameplay interstitial of a play scene. Counts
// seconds of unpaused play; three seconds before `AdAfterTime` it shows the
// ad-break notice, at `AdAfterTime` the forced interstitial. `Reward()` (a
// control in the scene) pays 500 coins with a coin animation. An `AdAfterTime`
// of 0 or less turns the forced interstitial off.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Vector.h"

class TimerAd_GamePlay : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> adBreak;  // the three-second warning
  float AdAfterTime = 120;
  float elapsedTime = 0;
  bool IsGamePaused = false;
  bool NoReward = false;
  kick::Handle<kick::GameObject> CoinsObject;
  std::vector<kick::Handle<kick::GameObject>> coins;  // coin sprites
  float animationDuration = 1;
  kick::Vector3 TargetPos;
  kick::Vector3 OrigionPos;
  kick::RoutineHandle animation;  // the running coin animation

  static TimerAd_GamePlay* instance;

  ~TimerAd_GamePlay() override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ResetTimer();  // hides the notice, elapsed 0
  void Reward();

  const kick::PropertyTable* Properties() const override;

 private:
  kick::Routine Count();
  kick::Routine CoinAnimation();
  kick::Routine MoveCoin(kick::Handle<kick::GameObject> coin);
  void StopCoinAnimation();

  kick::RoutineHandle counter_;
  std::vector<kick::RoutineHandle> coinMoves_;
};
