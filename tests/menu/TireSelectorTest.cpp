/*
 * Checks the two bike pickers, BikeSelection and BikeModificationManager, against the save record
 * they share: seeding it when empty, reading it when full, and buying bikes and tires. Both work
 * on SaveData::Instance, which GPDataBase loads from a folder made for each test. Choosing a tire
 * goes through BikeDetails, which fills in the fixture's garage controls; the purchase runs when
 * buyTireAction is called. BikeSelection seeds as soon as it is built, BikeModificationManager
 * needs one frame.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Fixture.h"
#include "menu/BikeDetails.h"
#include "menu/BikeModificationManager.h"
#include "menu/BikeSelection.h"
#include "menu/UIManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;
namespace fs = std::filesystem;

namespace {

// Three bikes, each with two tires (tire 0 owned in the scene, tire 1 priced
// 40), in a fresh data folder with no live save record.
class TireSelector : public test::EngineTest {
 protected:
  // The data folder comes first, then the record is dropped, so nothing saved by another test can
  // be found. mkdtemp fills in the X's inside the string itself, so the path is taken from pattern
  // only after the call.
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "kickstand-tires-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Files::SetDataFolder(dir_);
    SaveData::Instance.reset();
    controls.selectButton = Handle<GameObject>(GameObject::Create("handler.selectButton"));
    controls.buyButton = Handle<GameObject>(GameObject::Create("handler.buyButton"));
    controls.buyTireButton = Handle<GameObject>(GameObject::Create("handler.buyTireButton"));
    controls.respawnBike = [this] { ++respawns; };
    HighwayMenuHandler::SetGarageControls(&controls);
  }
  // The handler lets go of controls before the fixture holding them dies, and the folder is
  // removed last, once Files no longer points to it.
  void TearDown() override {
    HighwayMenuHandler::SetGarageControls(nullptr);
    EngineTest::TearDown();
    SaveData::Instance.reset();
    Files::SetDataFolder({});
    fs::remove_all(dir_);
  }

  // Bike i costs 500 + i, so a wrong index shows up as a wrong price. Each tire is a child object
  // of its bike, with just tire 0 owned.
  std::vector<Handle<BikeDetails>> MakeBikes() {
    std::vector<Handle<BikeDetails>> bikes;
    for (int i = 0; i < 3; ++i) {
      auto* d = GameObject::Create("Bike" + std::to_string(i))->AddComponent<BikeDetails>();
      d->indexOfBike = i;
      d->bikePrice = 500 + i;
      for (int t = 0; t < 2; ++t) {
        auto* tire = GameObject::Create("Tire" + std::to_string(t), &d->transform());
        d->tires.push_back({Handle<GameObject>(tire), t == 0, "tire" + std::to_string(t), 40});
      }
      bikes.emplace_back(d);
    }
    return bikes;
  }
  // The fields are set while the BuildScope is open, because the selection seeds the record when
  // it comes up: callers read the result right after the return, with no frame run.
  BikeSelection* MakeSelection() {
    BuildScope scope;
    auto* s = GameObject::Create("BikeSelection")->AddComponent<BikeSelection>();
    s->bikeDetails = MakeBikes();
    s->buyButton = Handle<GameObject>(GameObject::Create("buyButton"));
    s->playButton = Handle<GameObject>(GameObject::Create("playButton"));
    s->tirePurchaseButtons = Handle<GameObject>(GameObject::Create("tirePurchaseButtons"));
    s->buyPrice = Handle<Text>(GameObject::Create("buyPrice")->AddComponent<Text>());
    return s;
  }
  // Like MakeSelection, but seeding waits for a frame, so a caller must run Frames(1) before it
  // reads the record. Its two wheel buttons start with no action and no images.
  BikeModificationManager* MakeManager() {
    BuildScope scope;
    auto* m = GameObject::Create("BikeModificationManager")->AddComponent<BikeModificationManager>();
    m->playerBikes = MakeBikes();
    m->wheelButtons.resize(2);
    return m;
  }
  bool SaveFileExists() const { return fs::exists(GPDataBase::GetSavePath()); }

  fs::path dir_;
  HighwayMenuHandler::GarageControls controls;
  int respawns = 0;
};

}  // namespace

TEST_F(TireSelector, SeedingAnEmptyRecordFollowsEachSelectorsRule) {
  struct Expected {
    bool unlocked;
    int tire;
    std::vector<bool> tires;
  };
  struct Case {
    const char* seeder;
    std::vector<Expected> entries;
  };
  // BikeSelection copies the scene's tire ownership into each entry and gives bike 0 tire 0;
  // BikeModificationManager leaves the tire lists empty and starts every bike on tire 1.
  const std::vector<bool> fromScene = {true, false};
  const Case kCases[] = {
      {"BikeSelection", {{true, 0, fromScene}, {false, 1, fromScene}, {false, 1, fromScene}}},
      {"BikeModificationManager", {{true, 1, {}}, {false, 1, {}}, {false, 1, {}}}},
  };
  for (const auto& c : kCases) {
    // Both the live record and the file must go, or the second seeder would find three entries and
    // append nothing.
    SaveData::Instance.reset();
    GPDataBase::DeleteProgress();
    std::vector<Handle<BikeDetails>> bikes;
    if (std::string(c.seeder) == "BikeSelection") {
      bikes = MakeSelection()->bikeDetails;
    } else {
      bikes = MakeManager()->playerBikes;
      Frames(1);  // seeds before its first frame
    }
    ASSERT_TRUE(SaveData::Instance) << c.seeder;
    const auto& list = SaveData::Instance->PlayersData;
    ASSERT_EQ(list.size(), c.entries.size()) << c.seeder;
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].isUnlocked, c.entries[i].unlocked) << c.seeder << " " << i;
      EXPECT_EQ(list[i].lastSelectedTire, c.entries[i].tire) << c.seeder << " " << i;
      EXPECT_EQ(list[i].tires, c.entries[i].tires) << c.seeder << " " << i;
      EXPECT_EQ(bikes[i]->isBikeUnlocked, c.entries[i].unlocked) << c.seeder << " " << i;
      EXPECT_EQ(bikes[i]->lastSelectedTire, c.entries[i].tire) << c.seeder << " " << i;
    }
    // Written: a fresh load reads the same entries back.
    auto seeded = list;
    // seeded is a copy, because list refers into the record dropped here. With the record gone,
    // equal entries can come only from the file.
    SaveData::Instance.reset();
    GPDataBase::LoadProgress();
    EXPECT_EQ(SaveData::Instance->PlayersData, seeded) << c.seeder;
  }
}

TEST_F(TireSelector, AFullRecordAppendsNothingAndWritesNothing) {
  SaveData::Instance = std::make_shared<SaveData>();
  // Three entries for three bikes, unlike what seeding would give: bike 0 locked and bike 1
  // unlocked, so any reseeding would show.
  SaveData::Instance->PlayersData = {PlayerData(false, 1), PlayerData(true, 1), PlayerData(false, 0)};
  auto before = SaveData::Instance->PlayersData;
  auto* s = MakeSelection();
  auto* m = MakeManager();
  Frames(1);
  EXPECT_EQ(SaveData::Instance->PlayersData, before);
  EXPECT_FALSE(SaveFileExists());
  // The bikes take their state from the record.
  EXPECT_FALSE(s->bikeDetails[0]->isBikeUnlocked);
  EXPECT_TRUE(s->bikeDetails[1]->isBikeUnlocked);
  EXPECT_TRUE(m->playerBikes[1]->isBikeUnlocked);
}

TEST_F(TireSelector, ALockedBikeShowsItsPriceAnUnlockedOneItsPlayButton) {
  auto* s = MakeSelection();
  EXPECT_EQ(s->currentBikeNumber, 0);
  EXPECT_TRUE(s->playButton->activeSelf());
  EXPECT_FALSE(s->buyButton->activeSelf());
  EXPECT_TRUE(s->tirePurchaseButtons->activeSelf());

  s->ChangeBike(-1);  // wraps to the last bike, locked
  EXPECT_EQ(s->currentBikeNumber, 2);
  EXPECT_TRUE(s->bikeDetails[2]->gameObject().activeSelf());
  EXPECT_FALSE(s->bikeDetails[0]->gameObject().activeSelf());
  EXPECT_TRUE(s->buyButton->activeSelf());
  EXPECT_FALSE(s->playButton->activeSelf());
  EXPECT_FALSE(s->tirePurchaseButtons->activeSelf());
  EXPECT_TRUE(s->buyForBike);
  EXPECT_EQ(s->priceToBuy, 502);
  EXPECT_EQ(s->buyPrice->text(), "502");

  s->ChangeBike(1);  // past the last comes bike 0
  EXPECT_EQ(s->currentBikeNumber, 0);
  EXPECT_TRUE(s->playButton->activeSelf());
}

TEST_F(TireSelector, BuyingABikeNeedsMoreCoinsThanThePrice) {
  auto* s = MakeSelection();
  s->ChangeBike(1);
  struct Case {
    int coins;
    bool bought;
  };
  // Bike 1 costs 501. Exactly 501 coins are refused, 502 buy it and leave 1. The failed attempt
  // changes nothing, so the second case starts from the same offer.
  for (auto c : {Case{501, false}, Case{502, true}}) {
    SaveData::Instance->Coins = c.coins;
    LogCapture log;
    s->Buy();
    EXPECT_EQ(log.Contains("Not Enough Coins"), !c.bought) << c.coins;
    EXPECT_EQ(SaveData::Instance->Coins, c.bought ? 1 : c.coins) << c.coins;
    EXPECT_EQ(SaveData::Instance->PlayersData[1].isUnlocked, c.bought) << c.coins;
    EXPECT_EQ(s->buyForBike, !c.bought) << c.coins;
  }
  // Bought, the bike offers its last selected tire, which it does not own yet.
  EXPECT_TRUE(s->buyButton->activeSelf());
  EXPECT_FALSE(s->playButton->activeSelf());
  EXPECT_EQ(s->priceToBuy, 40);
}

TEST_F(TireSelector, ATireOfALockedBikeAsksForTheBikeFirst) {
  auto* s = MakeSelection();
  auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->statementWindow = Handle<GameObject>(GameObject::Create("statementWindow"));
  ui->statementWindow->SetActive(false);
  ui->statementText = Handle<Text>(GameObject::Create("statementText")->AddComponent<Text>());
  BikeDetails& locked = *s->bikeDetails[1];
  LogCapture log;
  // Tire 1 is still the bike's last selected one afterwards, but a message takes the place of a
  // buy action.
  locked.SetListenerToWheelButton(1);
  EXPECT_TRUE(log.Contains("  Bike  is locked  "));
  EXPECT_TRUE(ui->statementWindow->activeSelf());
  EXPECT_EQ(ui->statementText->text(), "Unock the bike first.");
  EXPECT_EQ(locked.lastSelectedTire, 1);
  EXPECT_FALSE(controls.buyTireAction);
}

TEST_F(TireSelector, BuyingATireDebitsOnceOnlyWithEnoughCoins) {
  auto* s = MakeSelection();
  BikeDetails& bike = *s->bikeDetails[0];
  bike.SetListenerToWheelButton(1);  // tire 1 is not owned yet
  EXPECT_TRUE(controls.buyButton->activeSelf());
  EXPECT_FALSE(controls.selectButton->activeSelf());
  EXPECT_EQ(controls.buyPrice, "40");
  ASSERT_TRUE(controls.buyTireAction);

  // One coin short: coins, ownership and the recorded tire 0 stay as they were, and the bike is
  // not respawned. Trying on a tire does not reach the record until it is bought.
  SaveData::Instance->Coins = 39;
  controls.buyTireAction();
  EXPECT_EQ(SaveData::Instance->Coins, 39);
  EXPECT_FALSE(bike.TireUnlocked(1));
  EXPECT_EQ(SaveData::Instance->PlayersData[0].lastSelectedTire, 0);
  EXPECT_EQ(respawns, 0);

  SaveData::Instance->Coins = 100;
  controls.buyTireAction();
  controls.buyTireAction();  // a second press of the same button
  // 100 - 40 = 60; a second debit would have left 20.
  EXPECT_EQ(SaveData::Instance->Coins, 60);
  EXPECT_TRUE(bike.TireUnlocked(1));
  EXPECT_TRUE(SaveData::Instance->PlayersData[0].tires[1]);
  EXPECT_EQ(SaveData::Instance->PlayersData[0].lastSelectedTire, 1);
  EXPECT_EQ(bike.lastSelectedTire, 1);
  EXPECT_EQ(respawns, 1);

  // Now owned: choosing it hides the handler's buy controls.
  bike.SetListenerToWheelButton(0);
  bike.SetListenerToWheelButton(1);
  EXPECT_FALSE(controls.buyButton->activeSelf());
  EXPECT_FALSE(controls.buyTireButton->activeSelf());
  EXPECT_TRUE(bike.tires[1].tire->activeSelf());
  EXPECT_FALSE(bike.tires[0].tire->activeSelf());
}

TEST_F(TireSelector, OnClickWheelInvokesTheButtonsAction) {
  auto* m = MakeManager();
  int pressed = -1;
  m->wheelButtons[1].onButtonPressed = [&](int tire) { pressed = tire; };
  // Button 0 has no action and the list holds two buttons, so both presses must pass without
  // effect or a crash; pressed is still -1.
  m->OnClickWheel(0);  // no action set
  m->OnClickWheel(5);  // no such button
  EXPECT_EQ(pressed, -1);
  m->OnClickWheel(1);
  EXPECT_EQ(pressed, 1);
}

TEST_F(TireSelector, AShownBikeFillsTheWheelButtonsAfterATenthOfASecond) {
  auto* m = MakeManager();
  m->selectedSprite = "selected";
  for (auto& b : m->wheelButtons) {
    b.iconImg = Handle<Image>(GameObject::Create("icon")->AddComponent<Image>());
    b.wheelBtnImage = Handle<Image>(GameObject::Create("frame")->AddComponent<Image>());
    b.tirePrice = Handle<Text>(GameObject::Create("price")->AddComponent<Text>());
    b.lockIcon = Handle<GameObject>(GameObject::Create("lock"));
  }
  // Hidden first, so that finding it active at the end shows the refresh turned it on.
  controls.selectButton->SetActive(false);
  Frames(1);  // seeds: bike 0 unlocked
  BikeDetails& bike = *m->playerBikes[0];
  // Set after seeding, which starts every bike on tire 1; set earlier it would be overwritten.
  bike.lastSelectedTire = 0;
  // Together with the frame above this is about 0.07 s, short of the 0.1 s wait; the next step
  // passes it.
  Step(0.05f);
  EXPECT_TRUE(m->wheelButtons[0].iconImg->sprite.empty());
  Step(0.1f);
  EXPECT_EQ(m->wheelButtons[0].iconImg->sprite, "tire0");
  EXPECT_EQ(m->wheelButtons[1].tirePrice->text(), "40");
  EXPECT_FALSE(m->wheelButtons[0].lockIcon->activeSelf());
  EXPECT_TRUE(m->wheelButtons[1].lockIcon->activeSelf());
  EXPECT_EQ(m->wheelButtons[0].wheelBtnImage->sprite, "selected");
  EXPECT_TRUE(m->wheelButtons[1].wheelBtnImage->sprite.empty());
  EXPECT_TRUE(controls.selectButton->activeSelf());
  EXPECT_FALSE(controls.buyButton->activeSelf());
  EXPECT_TRUE(bike.tires[0].tire->activeSelf());
  EXPECT_FALSE(bike.tires[1].tire->activeSelf());
}
