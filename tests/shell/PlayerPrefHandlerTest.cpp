/*
 * Exercises the stored player values against an in-memory preference store. The tests act through
 * PlayerPrefHandler or Vexa::PlayerData and then inspect the same key through Prefs, so key names
 * are pinned as well as values. All of these share one static store, which the fixture reopens
 * around each test so that nothing carries over. The cases run from first-read defaults through
 * plain setters and the composed bus key to additions that stop at the int limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/Prefs.h"
#include "shell/PlayerData.h"
#include "shell/PlayerPrefHandler.h"

namespace {

using kick::Prefs;

class PlayerPrefHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::OpenInMemory(); }
  void TearDown() override { Prefs::OpenInMemory(); }
};

TEST_F(PlayerPrefHandlerTest, FreshInstall_ReadsDefaultsWithoutWriting) {
  struct Case {
    const char* name;
    std::function<int()> get;
    int expected;
  };
  const Case cases[] = {
      {"TotalCoins", PlayerPrefHandler::GetTotalCoins, 500},
      {"TotalDiamonds", PlayerPrefHandler::GetTotalDiamonds, 10},
      {"TotalVC", PlayerPrefHandler::GetTotalVC, 10},
      {"TotalStuntBorderLevelsCompleted", PlayerPrefHandler::GetTotalStuntBorderLevelsCompleted, 0},
      {"TotalCareerLevelsCompleted", PlayerPrefHandler::GetTotalCareerLevelsCompleted, 0},
      {"SelectedBus", PlayerPrefHandler::GetSelectedBus, 0},
      {"BusStatus30", [] { return PlayerPrefHandler::GetBusStatus(3, 0); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.get(), c.expected) << c.name;
  // Checked after every getter has run, so a getter that saved its default on first read would
  // leave a key behind and fail here.
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PlayerPrefHandlerTest, Set_WritesItsKeyAsGivenWithoutClamping) {
  struct Case {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Case cases[] = {
      {"TotalCoins", PlayerPrefHandler::SetTotalCoins, PlayerPrefHandler::GetTotalCoins},
      {"TotalDiamonds", PlayerPrefHandler::SetTotalDiamonds, PlayerPrefHandler::GetTotalDiamonds},
      {"TotalVC", PlayerPrefHandler::SetTotalVC, PlayerPrefHandler::GetTotalVC},
      {"TotalStuntBorderLevelsCompleted", PlayerPrefHandler::SetTotalStuntBorderLevelsCompleted,
       PlayerPrefHandler::GetTotalStuntBorderLevelsCompleted},
      {"SelectedBus", PlayerPrefHandler::SetSelectedBus, PlayerPrefHandler::GetSelectedBus},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.set(-5);  // a negative balance is stored as it is
    // The fallback differs from the value written: a setter using another key would give 12345
    // here instead of -5.
    EXPECT_EQ(Prefs::GetInt(c.key, 12345), -5);
    EXPECT_EQ(c.get(), -5);
    // Another scene's write is what the next read sees: no copy in between.
    Prefs::SetInt(c.key, 77);
    EXPECT_EQ(c.get(), 77);
  }
}

TEST_F(PlayerPrefHandlerTest, BusStatus_KeyIsBothIndicesWithoutSeparator) {
  EXPECT_EQ(PlayerPrefHandler::BusStatusKey(3, 0), "BusStatus30");
  PlayerPrefHandler::SetBusStatus(3, 0, 1);
  EXPECT_EQ(Prefs::GetInt("BusStatus30"), 1);
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(3, 0), 1);
  // Swapped indices form "BusStatus03", which was never written, so the default 0 comes back.
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(0, 3), 0);

  // Bike 1 colour 12 and bike 11 colour 2 share one key, as on players' devices.
  PlayerPrefHandler::SetBusStatus(1, 12, 1);
  // "1" + "12" and "11" + "2" both end in "112", so a status set for one pair is read through the
  // other. A separator would change the key names and lose statuses already saved.
  EXPECT_EQ(PlayerPrefHandler::GetBusStatus(11, 2), 1);
  EXPECT_TRUE(Prefs::HasKey("BusStatus112"));
}

TEST_F(PlayerPrefHandlerTest, AddCurrency_AddsToTheRacingKitBalance) {
  Vexa::PlayerData::AddCurrency(250);
  // The fallback -1 tells a missing key from a stored one. A result of 250 also shows that an
  // absent balance counts as 0.
  EXPECT_EQ(Prefs::GetInt("Currency", -1), 250);
  Vexa::PlayerData::AddCurrency(-50);
  EXPECT_EQ(Prefs::GetInt("Currency"), 200);
  // The kit's balance is not the game's coins.
  EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
}

TEST_F(PlayerPrefHandlerTest, AddCurrency_StopsAtTheIntLimitsInsteadOfWrapping) {
  // Only 10 below the maximum, so adding 1000 passes it by 990. Plain int addition would be
  // undefined behaviour there.
  Prefs::SetInt("Currency", std::numeric_limits<int>::max() - 10);
  Vexa::PlayerData::AddCurrency(1000);
  EXPECT_EQ(Prefs::GetInt("Currency"), std::numeric_limits<int>::max());
  Prefs::SetInt("Currency", std::numeric_limits<int>::min() + 10);
  Vexa::PlayerData::AddCurrency(-1000);
  EXPECT_EQ(Prefs::GetInt("Currency"), std::numeric_limits<int>::min());
}

TEST_F(PlayerPrefHandlerTest, Gains_StopAtTheIntLimitsInsteadOfWrapping) {
  struct Case {
    const char* key;
    void (*add)(int);
    int (*get)();
  };
  const Case cases[] = {
      {"TotalCoins", PlayerPrefHandler::AddTotalCoins, PlayerPrefHandler::GetTotalCoins},
      {"TotalDiamonds", PlayerPrefHandler::AddTotalDiamonds, PlayerPrefHandler::GetTotalDiamonds},
      {"TotalVC", PlayerPrefHandler::AddTotalVC, PlayerPrefHandler::GetTotalVC},
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without a stored value the addition starts from the getter's default: 500 + 100 = 600 for
    // coins, 10 + 100 = 110 for the other two.
    Prefs::DeleteKey(c.key);
    c.add(100);  // from the first-read default
    EXPECT_EQ(Prefs::GetInt(c.key), std::string(c.key) == "TotalCoins" ? 600 : 110);
    // This is 47 below the maximum, so a gain of 100 would overshoot by 53.
    Prefs::SetInt(c.key, 2147483600);
    c.add(100);
    EXPECT_EQ(c.get(), kMax);
    // A balance already at the maximum must stay there even for the largest possible gain.
    c.add(kMax);
    EXPECT_EQ(c.get(), kMax);
    Prefs::SetInt(c.key, kMin + 5);
    c.add(-100);
    EXPECT_EQ(c.get(), kMin);
  }
}

}  // namespace
