// FreeRoamingMode_Manager: the controller of free ride ("Mobile Demo Scene").
// Stars collected add to a counter that a rewarded video turns into coins;
// water or a crash offers a revive for a video; refusing it, or having no
// video, ends the ride on the fail panel. Pause, restart and home leave
// through a loading bar. Rewarded-video rewards only queue their work on the
// main-thread job queue: every change happens in a later frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

class ResetBike;
class RivoBikeController;

namespace kick {
class Slider;
class Text;
}  // namespace kick

class FreeRoamingMode_Manager : public kick::Behaviour {
 public:
  static FreeRoamingMode_Manager* instance;
  // The bike being ridden when Restart reloaded the scene (-1: none); the
  // scene's build starts on it again and clears it.
  static int restartBikeIndex;

  kick::Handle<kick::GameObject> PausePanel, CompletePanel, FailPanel;
  kick::Handle<kick::GameObject> LoadingPanel;
  kick::Handle<kick::Slider> loadingBar;
  bool startLoading = false;
  bool isLoadingComplete = false;
  kick::Handle<kick::GameObject> CoinsCollectorParent;
  kick::Handle<kick::Text> CoinsCollectorText;
  kick::Handle<kick::GameObject> ClaimBtn;
  kick::Handle<kick::GameObject> claimLoadingPanel;
  kick::Handle<kick::Slider> ConvertingSlider;
  kick::Handle<kick::GameObject> ClaimSuccessPanel;
  kick::Handle<ResetBike> _resetBikeScript;
  kick::Handle<kick::GameObject> ReviviePanel;
  kick::Handle<kick::GameObject> VideoNotAvailablePanel;
  std::vector<kick::Handle<kick::GameObject>> CollectedStarObject;
  int32_t StarCounter = 0;

  void CoinCollected();
  void BikeHit();
  // Water: shows the revive offer at once unless it is already up.
  void WaterEntered();
  // Another bike was brought out: a revive offered, or about to be, for the
  // bike left behind is withdrawn.
  void BikeSwitched();
  int reviveOffers = 0;  // times the offer came up (the dump shows it)
  // Buttons.
  void WatchVideotoClaimCoins();
  void ReviveBtnClick();
  void WatchVideoToRevive();
  void no_ResetBtn();
  void PauseBtnClick();
  void ResumeGame();
  void Restart();
  void Home_Btn();
  // Rewarded-video success actions.
  void Reward();
  void ReviveReward();

  // The gameplay ad timer's pause flag (false without a timer).
  static bool IsGamePaused();
  const kick::PropertyTable* Properties() const override;

  ~FreeRoamingMode_Manager() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void SetGamePaused(bool paused);
  void ShowClaimButton();
  RivoBikeController* CurrentBike() const;
  void HoldBikeUnderPanels();
  kick::Handle<RivoBikeController> heldBike_;  // stopped while an offer or the fail panel is up
  bool converting_ = false;  // a claim's coins are on their way
  kick::Routine ConvertStars(float duration);
  kick::Routine LoadScene(std::string name);
};
