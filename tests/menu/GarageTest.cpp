/*
 * Checks which bike the garage shows, what a locked one costs, how coins and videos unlock it and
 * when it becomes the player's choice. The tests drive Lane_PlayerSelection by taps or direct
 * calls and read the result back through PlayerPrefHandler. The bike on show (currentBusIndex) is
 * kept apart from the chosen one (selectedBusIndex and its stored copy): browsing and buying
 * change the first, Next changes the second. The last test works without the menu and kills a
 * buying process to see that payment and unlock are stored together.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "KillLoop.h"
#include "MenuFixture.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace {

class Garage : public test::MenuTest {
 protected:
  // Play leads here from the main menu, which is hidden behind the profile form unless the profile
  // flag is set before loading.
  Lane_PlayerSelection* OpenGarage() {
    Prefs::SetInt("ProfileCreated", 1);
    LoadMenu();
    Tap("OnMainMenuPlayBtnClick");
    return Lane_PlayerSelection::instance;
  }
  std::string TextOf(const std::string& name) { return Obj(name)->GetComponent<Text>()->text(); }
};

TEST_F(Garage, FreshInstallHasOnlyTheFirstBikeAndArrowsWrap) {
  auto* g = OpenGarage();
  ASSERT_NE(g, nullptr);
  ASSERT_GE(g->buses.size(), 8u);
  // A status of 1 means unlocked and 0 locked; on a fresh store only index 0 has 1.
  for (size_t i = 1; i < g->buses.size(); ++i) EXPECT_EQ(PlayerPrefHandler::GetBusStatus(static_cast<int>(i), 0), 0);
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(0, 0), 1);
  // Left from index 0 wraps to the last bike. The label counts from one, so index 7 of eight bikes
  // reads 8/8, and Right wraps back to 0.
  Tap("OnLeftBtnClick");
  EXPECT_EQ(g->currentBusIndex, static_cast<int>(g->buses.size()) - 1);
  EXPECT_EQ(TextOf("bikeno"), "8/8");
  Tap("OnRightBtnClick");
  EXPECT_EQ(g->currentBusIndex, 0);
  EXPECT_TRUE(Active("nextBtn"));
  EXPECT_FALSE(Active("lockimage"));
  // Only the shown bike and its rider are on show.
  int shown = 0;
  for (auto& b : g->buses) shown += b.player->activeSelf();
  EXPECT_EQ(shown, 1);
}

TEST_F(Garage, PricesShowByKindAndExactCoinsBuy) {
  auto* g = OpenGarage();
  struct Case {
    int bike;
    const char* button;
    const char* label;
    const char* text;
    const char* videos;  // the video unlock: a video pays 500 coins or 10 diamonds
  };
  // The video count is the price divided by what one video pays, rounded up: 300 / 500 gives 1, 15
  // / 10 gives 2, 12000 / 500 gives 24. Bike 5 is priced in videos and keeps its own 3.
  const Case kCases[] = {{1, "coinsBtn", "coinsAmountText", "300", "Unlock with videos 0 / 1"},
                         {3, "diamondsBtn", "diamondsAmountText", "15", "Unlock with videos 0 / 2"},
                         {5, "videoBtn", "videosWatchedText", "0 / 3", "Unlock with videos 0 / 3"},
                         {7, "coinsBtn", "coinsAmountText", "12000", "Unlock with videos 0 / 24"}};
  for (auto& c : kCases) {
    g->BusBtnClick(c.bike);
    EXPECT_TRUE(Active(c.button)) << c.bike;
    EXPECT_TRUE(Active("WatchVideoBtn")) << c.bike;
    EXPECT_TRUE(Active("lockimage")) << c.bike;
    EXPECT_FALSE(Active("nextBtn")) << c.bike;
    EXPECT_EQ(TextOf(c.label), c.text) << c.bike;
    EXPECT_EQ(TextOf("watchVideoText"), c.videos) << c.bike;
  }
  // Exactly the price and not a coin more: a balance equal to the price must be enough, and it
  // leaves 0.
  PlayerPrefHandler::SetTotalCoins(300);
  g->BusBtnClick(1);
  g->OnBuyBtnClick();
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 0);
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(1, 0), 1);
  // Bought is not chosen: only Next chooses.
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 0);
  EXPECT_EQ(PlayerPrefHandler::GetSelectedBus(), 0);
  EXPECT_EQ(g->playerAnimatorState, "Clapping");
  EXPECT_EQ(TextOf("dialougetext"), g->allDialouge[4]);

  // Too few diamonds: the panel opens and nothing is charged or unlocked.
  PlayerPrefHandler::SetTotalDiamonds(14);
  g->BusBtnClick(3);
  // 14 diamonds against a price of 15, one short.
  g->OnBuyBtnClick();
  EXPECT_TRUE(Active("insufficientDiamondsPanel"));
  EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), 14);
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(3, 0), 0);
}

TEST_F(Garage, VideosUnlockABikeInProportionToItsPrice) {
  auto* g = OpenGarage();
  struct Case {
    int bike;
    const char* button;
    int videos;
  };
  // 1200 coins are three videos' coins; the video bike takes its own three; 300 coins, one.
  for (Case c : {Case{2, "WatchVideoBtn", 3}, Case{5, "videoBtn", 3}, Case{1, "WatchVideoBtn", 1}}) {
    g->BusBtnClick(c.bike);
    for (int i = 1; i <= c.videos; ++i) {
      // The status is checked before each video, so an unlock that came one video too early fails
      // here, and one that came too late fails after the loop.
      EXPECT_EQ(PlayerPrefHandler::GetBusStatus(c.bike, 0), 0) << c.bike << " " << i;
      Tap(c.button);
      Step(8);
    }
    EXPECT_EQ(PlayerPrefHandler::GetBusStatus(c.bike, 0), 1) << c.bike;
    EXPECT_TRUE(Active("nextBtn")) << c.bike;
  }
  // Three bikes have been unlocked by now and the choice is still 0. Next then takes the bike on
  // show, which is 1, the last one in the loop.
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 0);
  Tap("nextBtn");
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 1);
  EXPECT_EQ(PlayerPrefHandler::GetSelectedBus(), 1);
}

TEST_F(Garage, BrowsingAnUnlockedBikeLeavesTheChoice_OnlyNextChooses) {
  // The unlock is stored before the garage opens, so bike 2 is already the player's own when it is
  // first shown.
  PlayerPrefHandler::SetBusStatus(2, 0, 1);
  auto* g = OpenGarage();
  g->BusBtnClick(2);
  g->OnRightBtnClick();
  g->OnLeftBtnClick();
  EXPECT_EQ(g->currentBusIndex, 2);
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 0);
  // The key must be absent, not merely 0: browsing may not write a choice at all.
  EXPECT_FALSE(Prefs::HasKey("SelectedBus"));
  Tap("nextBtn");
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 2);
  EXPECT_EQ(PlayerPrefHandler::GetSelectedBus(), 2);
}

TEST_F(Garage, TheChosenBikeSurvivesARestart) {
  auto* g = OpenGarage();
  PlayerPrefHandler::SetTotalCoins(5000);
  g->BusBtnClick(4);
  g->OnBuyBtnClick();
  Tap("nextBtn");
  EXPECT_EQ(PlayerPrefHandler::GetSelectedBus(), 4);
  Restart();
  // The index is static and outlives Restart within this test process. Left at 4, it would hide a
  // choice that was never read back from the store.
  Lane_PlayerSelection::selectedBusIndex = 0;  // a new process starts with nothing picked
  LoadMenu();
  EXPECT_EQ(Lane_PlayerSelection::instance->currentBusIndex, 4);
  EXPECT_EQ(Lane_PlayerSelection::selectedBusIndex, 4);
  EXPECT_EQ(PlayerPrefHandler::GetSelectedBus(), 4);
  EXPECT_TRUE(Lane_PlayerSelection::instance->buses[4].player->activeSelf());
  EXPECT_FALSE(Lane_PlayerSelection::instance->buses[0].player->activeSelf());
}

// A purchase killed at any moment leaves either nothing or all of it: the
// child buys over and over on a store file, the parent kills it at random
// moments and reads the file back.
TEST(GarageKill, AKilledPurchaseIsAllOrNothing) {
  namespace fs = std::filesystem;
  fs::path dir = kick::test::KillFolder("garage-kill");
  fs::path file = dir / "prefs.sqlite";
  // Only two outcomes are valid: locked with 1000 coins, or unlocked with 700.
  constexpr int kPrice = 300, kStart = 1000;
  Lane_PlayerSelection* g = nullptr;
  std::unique_ptr<Engine> engine;
  // The callbacks are the child's setup, the body it repeats, and the parent's check after a kill.
  // The garage and the engine are declared outside because the setup creates them and the body
  // goes on using them.
  kick::test::KillAtRandomMoments(
      6, 20261224,
      [&] {
        Prefs::Open(file);
        engine = std::make_unique<Engine>();
        BuildScope scope;
        // A bare garage with two bikes, one free and one for coins, is all a purchase needs here,
        // so no menu is loaded.
        g = GameObject::Create("Garage")->AddComponent<Lane_PlayerSelection>();
        Lane_Players free, coin;
        Lane_PlayerPrices price;
        price.onCoins = true;
        price.coinsAmount = kPrice;
        coin.hrPlayerPrices = {price};
        g->buses = {free, coin};
      },
      [&] {
        // Both values go back in one transaction. With separate writes, a kill between them could
        // leave 1000 coins beside a bike still unlocked from the round before, and the check would
        // blame the purchase for it.
        Prefs::RunInTransaction([] {
          PlayerPrefHandler::SetTotalCoins(kStart);
          PlayerPrefHandler::SetBusStatus(1, 0, 0);
        });
        g->currentBusIndex = 1;
        g->CheckBusStatus();
        g->OnBuyBtnClick();
      },
      [&](int round) {
        Prefs::Open(file);
        int coins = PlayerPrefHandler::GetTotalCoins();
        int unlocked = PlayerPrefHandler::GetBusStatus(1, 0);
        Prefs::Close();
        EXPECT_TRUE((unlocked == 0 && coins == kStart) || (unlocked == 1 && coins == kStart - kPrice))
            << "round " << round << ": coins " << coins << ", unlocked " << unlocked;
      });
  fs::remove_all(dir);
  // The file has just been removed, so later tests in this process get a store in memory.
  Prefs::OpenInMemory();
}

}  // namespace
