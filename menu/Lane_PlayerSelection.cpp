/*
 * Runs the garage around one index, the bike on show. Awake settles that index from the stored
 * pick, Start displays it, and the arrows and bike buttons move it through ShowBus, which swaps
 * the models and ends in CheckBusStatus to redraw bars, badges and buttons. Buying or watching a
 * video changes the stored unlock status and then calls CheckBusStatus again. Browsing leaves the
 * ridden bike alone until ChooseShownBike copies the shown index into the static and the store. A
 * separate coroutine keeps changing the rider's speech line.
 */
#include "menu/Lane_PlayerSelection.h"

#include "menu/MainMenuManager.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "services/MaxAdsManager.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

Lane_PlayerSelection* Lane_PlayerSelection::instance = nullptr;
int Lane_PlayerSelection::selectedBusIndex = 0;

namespace {

void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// Gives null for a missing button or one with too few children, so callers can skip badges or
// labels a button lacks.
GameObject* Child(const Handle<Button>& b, int i) {
  if (!b || b->transform().childCount() <= i) return nullptr;
  return &b->transform().GetChild(i)->gameObject();
}

std::string VideoKey(int bus, int color) { return "BusVideos" + std::to_string(bus) + std::to_string(color); }

}  // namespace

Lane_PlayerSelection::~Lane_PlayerSelection() {
  // Only the registered object clears the pointer; destroying a second garage leaves the first one
  // registered.
  if (instance == this) instance = nullptr;
}

void Lane_PlayerSelection::Awake() {
  if (!instance) instance = this;
  // The garage opens on the bike the player picked last time (bike 0 when
  // that one is gone or locked), so the choice survives a restart. Known
  // from creation, so the menu's own first refresh already shows it.
  PlayerPrefHandler::SetBusStatus(0, 0, 1);
  int stored = PlayerPrefHandler::GetSelectedBus();
  // The range test comes first because the stored index may exceed the present list: with 5 bikes,
  // a stored 7 falls back to bike 0.
  bool usable = stored > 0 && stored < static_cast<int>(buses.size()) &&
                PlayerPrefHandler::GetBusStatus(stored, currentColorIndex) == 1;
  currentBusIndex = usable ? stored : 0;
}

void Lane_PlayerSelection::Start() {
  PlayerPrefHandler::SetBusStatus(0, 0, 1);
  if (!buses.empty()) {
    int shown = currentBusIndex;
    // The index is set to 0 before ShowBus so that the garage starts from bike 0, and ShowBus then
    // moves it to the remembered bike. Hide::All also clears whichever models the scene left
    // visible.
    currentBusIndex = 0;
    currentbus = buses[0].player;
    if (shown != 0) ShowBus(shown, Hide::All);
  }
  selectedBusIndex = currentBusIndex;  // the stored choice, or bike 0 when it is gone or locked
  CheckBusStatus();
  camLerp = true;
  StartDialouge();
  for (size_t i = 0; i < BikeSelctionbtns.size() && i < buses.size(); ++i)
    if (auto* label = Child(BikeSelctionbtns[i], 3))
      if (auto* t = label->GetComponent<Text>()) t->text(buses[i].playerName);
}

// Only the first price record of a bike is used, whatever the colour; null means a bad index or a
// bike without prices.
const Lane_PlayerPrices* Lane_PlayerSelection::PriceOf(int busIndex) const {
  if (busIndex < 0 || busIndex >= static_cast<int>(buses.size())) return nullptr;
  auto& prices = buses[static_cast<size_t>(busIndex)].hrPlayerPrices;
  return prices.empty() ? nullptr : &prices[0];
}

int Lane_PlayerSelection::VideosWatched(int busIndex, int colorIndex) {
  return Prefs::GetInt(VideoKey(busIndex, colorIndex), 0);
}

int Lane_PlayerSelection::VideosToUnlock(const Lane_PlayerPrices& p) {
  // Adding rate - 1 before the integer division rounds up: 1200 coins at 500 a video gives 1699 /
  // 500 = 3 videos. A price of zero or less counts as one video.
  auto perVideo = [](int amount, int rate) { return amount <= 0 ? 1 : (amount + rate - 1) / rate; };
  int n = 1;
  // Coins take precedence over diamonds, and diamonds over videos, when several flags are set.
  // CheckBusStatus and OnBuyBtnClick test coins and diamonds in the same order, so keep the three
  // in step.
  if (p.onCoins) n = perVideo(p.coinsAmount, kCoinsPerVideo);
  else if (p.onDiamonds) n = perVideo(p.diamondsAmount, kDiamondsPerVideo);
  else if (p.onVideo) n = p.videosToWatch;
  return n < 1 ? 1 : n;
}

void Lane_PlayerSelection::ChooseShownBike() {
  if (currentBusIndex < 0 || currentBusIndex >= static_cast<int>(buses.size())) return;
  // A locked bike leaves the previous choice in place, both in the static and in the store.
  if (PlayerPrefHandler::GetBusStatus(currentBusIndex, currentColorIndex) != 1) return;
  selectedBusIndex = currentBusIndex;
  PlayerPrefHandler::SetSelectedBus(currentBusIndex);
}

void Lane_PlayerSelection::CheckBusStatus() {
  if (buses.empty()) return;
  // The empty list has already returned, which std::clamp needs: with no bikes its upper bound
  // would be -1, below the lower one.
  currentBusIndex = std::clamp(currentBusIndex, 0, static_cast<int>(buses.size()) - 1);
  const Lane_Players& bus = buses[static_cast<size_t>(currentBusIndex)];

  auto bar = [](const Handle<Image>& image, float value) {
    if (!image) return;
    // The running fill is stopped first; otherwise quick browsing would leave two tweens pulling
    // one bar toward different values.
    Tween::KillAll(image.get());
    DOFillAmount(image.get(), value, 0.5f).SetEase(Ease::OutCubic);
  };
  bar(speed_filler, bus.speed);
  bar(power_filler, bus.power);
  bar(brake_filler, bus.brake);
  bar(handling_filler, bus.handling);
  bar(acceleration_filler, bus.accleration);
  if (bikeno) bikeno->text(std::to_string(currentBusIndex + 1) + "/" + std::to_string(buses.size()));
  if (bikename) bikename->text(bus.playerName);

  // All five controls go dark first, so the branches below only need to turn on what fits this
  // bike, and nothing remains from the bike shown before.
  for (auto* g : {&nextBtn, &coinsBtn, &WatchVideoBtn, &diamondsBtn, &videoBtn}) Show(*g, false);

  for (size_t i = 0; i < BikeSelctionbtns.size(); ++i) {
    if (auto* frame = Child(BikeSelctionbtns[i], 0)) frame->SetActive(false);
    if (auto* lock = Child(BikeSelctionbtns[i], 1))
      lock->SetActive(PlayerPrefHandler::GetBusStatus(static_cast<int>(i), currentColorIndex) != 1);
  }
  int status = PlayerPrefHandler::GetBusStatus(currentBusIndex, currentColorIndex);
  if (status == 1 && currentBusIndex < static_cast<int>(BikeSelctionbtns.size()))
    if (auto* frame = Child(BikeSelctionbtns[static_cast<size_t>(currentBusIndex)], 0)) frame->SetActive(true);

  // A bike not marked as a player bus still gets its bars, name and badges, but no Next or unlock
  // control.
  if (!bus.isPlayerBus) return;
  if (status == 0) {
    Show(WatchVideoBtn, true);
    if (const auto* p = PriceOf(currentBusIndex)) {
      if (watchVideoText)
        watchVideoText->text("Unlock with videos " + std::to_string(VideosWatched(currentBusIndex, currentColorIndex)) +
                             " / " + std::to_string(VideosToUnlock(*p)));
      if (p->onCoins) {
        Show(coinsBtn, true);
        if (coinsAmountText) coinsAmountText->text(std::to_string(p->coinsAmount));
        // `price` is what OnBuyBtnClick charges, so it has to be refreshed here whenever a locked
        // coin or diamond bike comes on show.
        price = p->coinsAmount;
      } else if (p->onDiamonds) {
        Show(diamondsBtn, true);
        if (diamondsAmountText) diamondsAmountText->text(std::to_string(p->diamondsAmount));
        price = p->diamondsAmount;
      } else if (p->onVideo) {
        Show(videoBtn, true);
        if (videosWatchedText)
          videosWatchedText->text(std::to_string(VideosWatched(currentBusIndex, currentColorIndex)) + " / " +
                                  std::to_string(VideosToUnlock(*p)));
      }
    }
    Show(lockimage, true);
  } else if (status == 1) {
    Show(videoBtn, false);
    Show(nextBtn, true);
    Show(lockimage, false);
  }
}

void Lane_PlayerSelection::Click() {
  if (_mainMenuManager) _mainMenuManager->PlayButtonClicksfx();
}

// `index` must be a valid bike, since it is not checked here: the arrows wrap it, BusBtnClick
// tests it and Start passes one that Awake has tested.
void Lane_PlayerSelection::ShowBus(int index, Hide hide) {
  int n = static_cast<int>(buses.size());
  if (n == 0) return;
  auto hideAt = [&](int i) {
    if (i < 0 || i >= n) return;
    Show(buses[static_cast<size_t>(i)].player, false);
    if (i < static_cast<int>(playerCahracter.size())) Show(playerCahracter[static_cast<size_t>(i)], false);
  };
  if (hide == Hide::All) {
    for (int i = 0; i < n; ++i) hideAt(i);
  } else {
    // The arrow path hides the first four bikes and the one on show, not the whole list; hideAt
    // ignores indexes past the end. This must happen before currentBusIndex changes, or the
    // outgoing bike would stay visible.
    for (int i = 0; i < 4; ++i) hideAt(i);
    hideAt(currentBusIndex);
  }
  currentBusIndex = index;
  const Lane_Players& bus = buses[static_cast<size_t>(index)];
  Show(bus.player, true);
  // Reads currentBusIndex, so it follows the assignment above; the rider is placed before it is
  // made visible.
  SetPlayerPos();
  if (index < static_cast<int>(playerCahracter.size())) Show(playerCahracter[static_cast<size_t>(index)], true);
  currentbus = bus.player;
  // Switching the panel off and on makes it go through activation again for each bike, even when
  // it was already open.
  Show(SpecificationPanel, false);
  Show(SpecificationPanel, true);
  CheckBusStatus();
}

void Lane_PlayerSelection::OnRightBtnClick() {
  if (_mainMenuManager) _mainMenuManager->PlayBikeSelectionSfx();
  int n = static_cast<int>(buses.size());
  if (n == 0) return;
  ShowBus((currentBusIndex + 1) % n, Hide::Arrows);
}

void Lane_PlayerSelection::OnLeftBtnClick() {
  Click();
  int n = static_cast<int>(buses.size());
  if (n == 0) return;
  // Adding n keeps the remainder from going negative: from bike 0 of 5, (0 - 1 + 5) % 5 is 4, the
  // last bike.
  ShowBus((currentBusIndex - 1 + n) % n, Hide::Arrows);
}

void Lane_PlayerSelection::BusBtnClick(int index) {
  Click();
  if (index < 0 || index >= static_cast<int>(buses.size())) return;
  ShowBus(index, Hide::All);
}

void Lane_PlayerSelection::OnBuyBtnClick() {
  Click();
  const auto* p = PriceOf(currentBusIndex);
  if (!p) return;
  // Bike, colour and cost are copied once, so the check, the debit and the unlock all work on the
  // same values.
  int bus = currentBusIndex, color = currentColorIndex, cost = price;
  enum class Result { Bought, NoCoins, NoDiamonds, Nothing } result = Result::Nothing;
  // Check, debit and unlock commit together.
  PlayerPrefHandler::RunInTransaction([&] {
    if (p->onCoins) {
      int coins = PlayerPrefHandler::GetTotalCoins();
      if (coins < cost) {
        // The refusal is only noted here and nothing has been written yet; the panel opens after
        // the transaction has ended.
        result = Result::NoCoins;
        return;
      }
      PlayerPrefHandler::SetTotalCoins(coins - cost);
    } else if (p->onDiamonds) {
      int diamonds = PlayerPrefHandler::GetTotalDiamonds();
      if (diamonds < cost) {
        result = Result::NoDiamonds;
        return;
      }
      PlayerPrefHandler::SetTotalDiamonds(diamonds - cost);
    } else {
      // A bike priced only in videos cannot be bought here; the result stays Nothing and the click
      // ends without a panel.
      return;
    }
    PlayerPrefHandler::SetBusStatus(bus, color, 1);
    result = Result::Bought;
  });
  if (result == Result::NoCoins) return Show(insufficientCoinsPanel, true);
  if (result == Result::NoDiamonds) return Show(insufficientDiamondsPanel, true);
  if (result != Result::Bought) return;
  Show(confettiParticle, true);
  playerAnimatorState = "Clapping";
  SetDialouge(4);
  // Redraws the bike with its new status, replacing the price button with Next. The purchase does
  // not select the bike; that still takes ChooseShownBike.
  CheckBusStatus();
}

void Lane_PlayerSelection::WatchVideoForBus() {
  Click();
  auto* ads = MaxAdsManager::instance;
  if (!ads || !ads->isRewardedVideoAvailable()) return;
  // The reward belongs to the bike on show when the video starts, even if the player browses on
  // before it ends.
  int bus = currentBusIndex, color = currentColorIndex;
  Handle<Lane_PlayerSelection> self(this);
  ads->ShowRewardedVideo([self, bus, color] {
    // The reward is handled as a queued job, not inside the ad callback itself.
    JobQueue::Enqueue([self, bus, color] {
      const Lane_PlayerPrices* p = self ? self->PriceOf(bus) : nullptr;
      const int needed = p ? VideosToUnlock(*p) : 1;
      Prefs::RunInTransaction([&] {
        // Already unlocked, perhaps bought in the meantime: the count stays as it is. Otherwise
        // the new count and a possible unlock are stored in one transaction; with 3 needed, the
        // third video raises 2 to 3 and unlocks.
        if (PlayerPrefHandler::GetBusStatus(bus, color) == 1) return;
        int watched = VideosWatched(bus, color) + 1;
        Prefs::SetInt(VideoKey(bus, color), watched);
        if (watched < needed) return;
        PlayerPrefHandler::SetBusStatus(bus, color, 1);
      });
      if (self) self->CheckBusStatus();
    });
  });
}

void Lane_PlayerSelection::SetPlayerPos() {
  Log::Info("charcter pos...");
  if (playerSpawnPos && currentBusIndex < static_cast<int>(playerCahracter.size()))
    if (auto& rider = playerCahracter[static_cast<size_t>(currentBusIndex)])
      rider->transform().SetPositionAndRotation(playerSpawnPos->transform().position(),
                                                playerSpawnPos->transform().rotation());
  Log::Info("charcter pos...1");
}

void Lane_PlayerSelection::StartDialouge() { StartCoroutine(Dialogue()); }

// Stops every coroutine of this object, so a routine added later would end with the speech as
// well.
void Lane_PlayerSelection::StopDialouge() { StopAllCoroutines(); }

void Lane_PlayerSelection::SetDialouge(int index) {
  if (index < 0 || index >= static_cast<int>(allDialouge.size())) return;
  Show(playerDialouge, true);
  if (dialougetext) dialougetext->text(allDialouge[static_cast<size_t>(index)]);
}

Routine Lane_PlayerSelection::Dialogue() {
  // Runs until its coroutine is stopped. The wait comes first, so the first line appears after 7
  // seconds, and the line set by a purchase is replaced at the loop's next turn.
  for (;;) {
    co_await WaitForSeconds(7);
    SetDialouge(Random::Range(0, 5));
  }
}

std::string Lane_PlayerSelection::Describe() const {
  return "currentBusIndex=" + std::to_string(currentBusIndex) + " selectedBusIndex=" + std::to_string(selectedBusIndex) +
         " price=" + std::to_string(price);
}
