// Lane_PlayerSelection: the garage. The player browses the bikes, sees their
// statistics, unlocks a locked bike with coins, diamonds or rewarded videos
// and picks the bike to ride; the pick is shared with the play scenes through
// `selectedBusIndex` and the stored "SelectedBus".
//
// A purchase is one settings-store transaction: the balance check, the debit
// and the unlock are committed together, so a kill in between leaves either
// nothing changed or the whole purchase.
//
// Videos watched toward a locked bike are counted ("BusVideos" + bike +
// colour) and unlock it when the count reaches its price in videos: a
// video-priced bike's own count, else its coin or diamond price at the
// rate a video pays in the menu's offers (500 coins, 10 diamonds), rounded
// up, at least one.
//
// Browsing shows a bike; only Next chooses it (`ChooseShownBike`).
#pragma once

#include <string>
#include <vector>

#include "menu/Lane_Players.h"
#include "platform/Behaviour.h"

namespace kick {
class Button;
class Image;
class Text;
}  // namespace kick

class MainMenuManager;

class Lane_PlayerSelection : public kick::Behaviour {
 public:
  kick::Handle<MainMenuManager> _mainMenuManager;
  std::vector<kick::Handle<kick::Button>> BikeSelctionbtns;  // child 0 frame, 1 lock badge, 3 name label
  std::vector<Lane_Players> buses;
  kick::Handle<kick::GameObject> playerSpawnPos;
  std::vector<kick::Handle<kick::GameObject>> playerCahracter;  // one rider per bike
  kick::Handle<kick::GameObject> currentbus;
  kick::Handle<kick::Text> bikeno, bikename;
  kick::Handle<kick::GameObject> nextBtn, videoBtn, coinsBtn, WatchVideoBtn, diamondsBtn;
  kick::Handle<kick::Text> videosWatchedText, coinsAmountText, diamondsAmountText;
  kick::Handle<kick::Text> watchVideoText;  // the video unlock's count on WatchVideoBtn
  kick::Handle<kick::GameObject> insufficientCoinsPanel, insufficientDiamondsPanel, SpecificationPanel;
  float lerpSpeed = 1;
  kick::Handle<kick::GameObject> confettiParticle;
  std::string playerAnimatorState;  // the rider's animation state last played
  kick::Handle<kick::GameObject> playerDialouge;
  kick::Handle<kick::Text> dialougetext;
  std::vector<std::string> allDialouge;  // at least five lines; line 4 follows a purchase
  int currentBusIndex = 0;
  int currentColorIndex = 0;
  bool camLerp = false;
  int price = 0;
  kick::Handle<kick::Image> speed_filler, power_filler, brake_filler, handling_filler, acceleration_filler;
  kick::Handle<kick::GameObject> lockimage;

  static Lane_PlayerSelection* instance;
  static int selectedBusIndex;

  ~Lane_PlayerSelection() override;
  void Awake() override;
  void Start() override;

  void CheckBusStatus();
  void OnRightBtnClick();
  void OnLeftBtnClick();
  void BusBtnClick(int index);
  void OnBuyBtnClick();
  void WatchVideoForBus();
  void SetPlayerPos();
  void StartDialouge();
  void StopDialouge();
  void SetDialouge(int index);

  // Videos watched toward the bike's price in videos.
  static int VideosWatched(int busIndex, int colorIndex);
  // What the price comes to in rewarded videos.
  static int VideosToUnlock(const Lane_PlayerPrices& price);
  static constexpr int kCoinsPerVideo = 500;
  static constexpr int kDiamondsPerVideo = 10;
  // The shown bike becomes the one ridden (Next; only an unlocked bike).
  void ChooseShownBike();

  const kick::PropertyTable* Properties() const override;

 private:
  enum class Hide { All, Arrows };
  void ShowBus(int index, Hide hide);
  const Lane_PlayerPrices* PriceOf(int busIndex) const;
  void Click();
  kick::Routine Dialogue();
};
