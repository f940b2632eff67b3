#include <gtest/gtest.h>

#include "KillLoop.h"
#include "MenuFixture.h"
#include "menu/DailyRewardPayout.h"
#include "menu/ProfileManager.h"
#include "menu/SpinWheelManager.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/services/AdTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace {

class MetaGame : public test::MenuTest {
 protected:
  // ProfileCreated is set before loading, since without it the menu opens on the profile form
  // instead. Restart destroys the engine and the wheel with it, so a test that restarts must take
  // the pointer from here again.
  SpinWheelManager* OpenWheel() {
    Prefs::SetInt("ProfileCreated", 1);
    LoadMenu();
    Tap("OpenSpinWheel");
    Frames(2);
    return FindObjectOfType<SpinWheelManager>();
  }
};

TEST(WallClockText, FormatsAndParsesBothForms) {
  auto t = WallClock::ParseIso("2026-12-24T07:05:09");
  ASSERT_TRUE(t);
  EXPECT_EQ(WallClock::FormatIso(*t), "2026-12-24T07:05:09");
  EXPECT_EQ(WallClock::FormatGeneral(*t), "12/24/2026 07:05:09");
  EXPECT_EQ(WallClock::ParseGeneral("12/24/2026 07:05:09"), t);
  // Seventeen hours after 07:05:09 is 00:05:09 on the 25th, so the day number goes up by one
  // although less than 24 hours passed.
  EXPECT_EQ(WallClock::DayNumber(*t + 17 * 3600), WallClock::DayNumber(*t) + 1);
  for (const char* bad : {"2026-02-30T00:00:00", "2026-12-24 07:05:09", "2026-12-24T24:00:00", "", "tomorrow"})
    EXPECT_FALSE(WallClock::ParseIso(bad)) << bad;
  EXPECT_FALSE(WallClock::ParseGeneral("13/01/2026 00:00:00"));
  WallClock::Set(*t);
  EXPECT_NEAR(static_cast<double>(WallClock::Now() - *t), 0, 2);
  WallClock::Advance(-48);
  EXPECT_NEAR(static_cast<double>(*t - WallClock::Now()), 48 * 3600, 2);
  // A plain TEST has no fixture TearDown to put the clock back for the tests after it.
  WallClock::Reset();
}

TEST_F(MetaGame, SpinRewardsFollowTheAngle) {
  auto* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  struct Case {
    float angle;
    int coins, diamonds, vc;
  };
  // Each row is one landing angle and what it must pay. 40 pays 1000 coins but 45 nothing, and 178
  // pays 5 VC but 180 nothing, so an angle on those lines wins no prize.
  const Case kCases[] = {{0, 0, 20, 0},   {40, 1000, 0, 0}, {90, 0, 0, 20}, {135, 500, 0, 0},
                         {178, 0, 0, 5},  {270, 0, 10, 0},  {180, 0, 0, 0}, {45, 0, 0, 0}};
  for (auto& c : kCases) {
    int coins = PlayerPrefHandler::GetTotalCoins(), gems = PlayerPrefHandler::GetTotalDiamonds(),
        vc = PlayerPrefHandler::GetTotalVC();
    // With a single entry the wheel has just this angle to land on, and the oldest possible due
    // time makes the spin free; otherwise the second row would find its free spin a day away.
    wheel->rewardEntries = {{c.angle, "", 0, "msg"}};
    wheel->nextFreeSpinTime = INT64_MIN;
    Tap("spinButton");
    EXPECT_TRUE(wheel->isSpinning);
    Step(14);
    EXPECT_FALSE(wheel->isSpinning) << c.angle;
    EXPECT_NEAR(wheel->wheelTransform->transform().localEulerAngles().z, c.angle == 0 ? 0 : c.angle, 0.01f);
    EXPECT_EQ(PlayerPrefHandler::GetTotalCoins() - coins, c.coins) << c.angle;
    EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds() - gems, c.diamonds) << c.angle;
    EXPECT_EQ(PlayerPrefHandler::GetTotalVC() - vc, c.vc) << c.angle;
  }
  // The first half matches 4t³, 4 × 0.015625 = 0.0625; the second mirrors it, 1 - 0.5³ / 2 =
  // 0.9375.
  EXPECT_FLOAT_EQ(SpinWheelManager::EaseInOutCubic(0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(SpinWheelManager::EaseInOutCubic(0.75f), 0.9375f);
}

TEST_F(MetaGame, FreeSpinEveryDayAndTheClockTurnedBackFreesNothing) {
  auto* wheel = OpenWheel();
  EXPECT_TRUE(wheel->freeSpinAvailable());
  Tap("spinButton");
  wheel->OnSpinClicked();  // during a spin: nothing
  EXPECT_NE(EventSystem::Tap(*Obj("spinButton")), "");
  Step(14);
  EXPECT_EQ(wheel->spins, 1);
  EXPECT_FALSE(wheel->freeSpinAvailable());
  EXPECT_TRUE(Active("adIcon"));
  Frames(1);
  // Right after the spin the whole day is left, not its hours modulo 24.
  std::string full = Obj("countdownText")->GetComponent<Text>()->text();
  EXPECT_TRUE(full == "24:00:00" || full.rfind("23:59:5", 0) == 0) << full;
  WallClock::Advance(-30);  // the clock set back: 54 hours to go
  Frames(1);
  full = Obj("countdownText")->GetComponent<Text>()->text();
  EXPECT_TRUE(full == "54:00:00" || full.rfind("53:59:5", 0) == 0) << full;
  WallClock::Advance(30);
  WallClock::Advance(1);
  Frames(1);
  std::string countdown = Obj("countdownText")->GetComponent<Text>()->text();
  // 23 hours to go (the wall clock runs on real time while the frames are simulated).
  EXPECT_TRUE(countdown == "23:00:00" || countdown.rfind("22:59:5", 0) == 0) << countdown;
  WallClock::Advance(-1);
  auto stored = WallClock::ParseGeneral(Prefs::GetString("NextFreeSpinTime"));
  ASSERT_TRUE(stored);
  EXPECT_NEAR(static_cast<double>(*stored - WallClock::Now()), 24 * 3600, 3);

  WallClock::Advance(-72);
  EXPECT_FALSE(wheel->freeSpinAvailable());
  WallClock::Advance(72 + 24);
  EXPECT_TRUE(wheel->freeSpinAvailable());
  Frames(1);
  EXPECT_FALSE(Active("adIcon"));

  // A stored time that does not parse leaves the spin free.
  Prefs::SetString("NextFreeSpinTime", "soon");
  Restart();
  wheel = OpenWheel();
  WallClock::Reset();
  EXPECT_TRUE(wheel->freeSpinAvailable());
}

// A quit while the reward popup grows (the spin is over, the reward not yet
// paid) keeps the free spin and pays nothing: never one without the other.
TEST_F(MetaGame, AQuitBeforeThePopupHasGrownLeavesTheFreeSpin) {
  auto* wheel = OpenWheel();
  wheel->rewardEntries = {{40, "", 0, "1000 coins"}};
  int coins = PlayerPrefHandler::GetTotalCoins();
  Tap("spinButton");
  Step(12.75f);  // the wheel stopped 0.5 s ago, the popup is half grown
  EXPECT_EQ(wheel->rewardsGiven, 0);
  Restart();
  EXPECT_FALSE(Prefs::HasKey("NextFreeSpinTime"));
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), coins);
  wheel = OpenWheel();
  wheel->rewardEntries = {{40, "", 0, "1000 coins"}};
  EXPECT_TRUE(wheel->freeSpinAvailable());
  Tap("spinButton");
  Step(14);
  EXPECT_TRUE(Prefs::HasKey("NextFreeSpinTime"));
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), coins + 1000);
}

// Spins killed at random moments: the stored free-spin time and the reward
// are both there or both missing.
TEST(SpinWheelKill, AKilledFreeSpinIsBookedAndPaidOrNeither) {
  auto dir = test::KillFolder("spin-kill");
  auto file = dir / "prefs.sqlite";
  constexpr int kStart = 500;
  std::unique_ptr<Engine> engine;
  SpinWheelManager* wheel = nullptr;
  test::KillAtRandomMoments(
      24, 20270104,
      [&] {
        Prefs::Open(file);
        engine = std::make_unique<Engine>();
        BuildScope scope;
        auto* g = GameObject::Create("SpinWheel");
        wheel = g->AddComponent<SpinWheelManager>();
        wheel->wheelTransform = GameObject::Create("wheel", &g->transform());
        wheel->rewardPopup = GameObject::Create("popup", &g->transform());
        wheel->rewardEntries = {{40, "", 0, "1000 coins"}};
      },
      [&] {
        Prefs::RunInTransaction([] {
          PlayerPrefHandler::SetTotalCoins(kStart);
          Prefs::DeleteKey("NextFreeSpinTime");
        });
        wheel->nextFreeSpinTime = INT64_MIN;
        wheel->OnSpinClicked();
        // Few, long frames: the spin is over in a few dozen.
        engine->StepSeconds(14, 3);
      },
      [&](int round) {
        Prefs::Open(file);
        int coins = PlayerPrefHandler::GetTotalCoins();
        bool booked = Prefs::HasKey("NextFreeSpinTime");
        Prefs::Close();
        EXPECT_TRUE((!booked && coins == kStart) || (booked && coins == kStart + 1000))
            << "round " << round << ": coins " << coins << ", booked " << booked;
      });
  std::filesystem::remove_all(dir);
  Prefs::OpenInMemory();
}

TEST_F(MetaGame, LeavingTheWheelEndsTheFirstRun) {
  LoadMenu();
  EXPECT_TRUE(Active("ProfilePanel"));
  // An untouched form saves the defaults and goes on to the wheel.
  Tap("saveButton");
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Guest");
  EXPECT_EQ(Prefs::GetInt("Age"), 20);
  EXPECT_EQ(Prefs::GetString("Gender"), "Male");
  // No country picked: none is stored (the button's prompt is not a country).
  EXPECT_FALSE(Prefs::HasKey("Country"));
  EXPECT_FALSE(Prefs::HasKey("AvatarSprite"));
  EXPECT_TRUE(Active("SpinWheelPanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  Frames(2);
  Tap("BackButton");
  EXPECT_EQ(Prefs::GetInt("ProfileCreated"), 1);
  EXPECT_TRUE(Active("mainMenuPanel"));

  // Later saves go back to the main menu; a gender other than "Male" loads as female.
  Prefs::SetString("Gender", "Other");
  Prefs::SetString("Country", "France");
  Restart();
  LoadMenu();
  auto* profile = FindObjectOfType<ProfileManager>(true);
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(Active("ProfilePanel"));
  Obj("ProfilePanel")->SetActive(true);
  Frames(2);
  EXPECT_EQ(profile->avatarImage->sprite, profile->femaleAvatar);
  EXPECT_EQ(profile->countryFlagButtonText->text(), "France");
  EXPECT_EQ(profile->FlagavatarImage->sprite, "Flag_France");
  Tap("saveButton");
  EXPECT_EQ(Prefs::GetString("Gender"), "Female");
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("SpinWheelPanel"));
}

TEST_F(MetaGame, AgeTakesTwoDigitsAndBadAgesSaveAsTwenty) {
  LoadMenu();
  auto* profile = FindObjectOfType<ProfileManager>();
  auto& age = *profile->ageInputField;
  age.ActivateInputField();
  age.Type("a9b9c9");
  EXPECT_EQ(age.text(), "99");
  for (const char* typed : {"0", "00", " "}) {
    age.text(typed);
    profile->SaveProfile();
    EXPECT_EQ(Prefs::GetInt("Age"), 20) << typed;
    Obj("ProfilePanel")->SetActive(true);
  }
}

TEST_F(MetaGame, TheCalendarPaysEachDayOnce) {
  Prefs::SetInt("ProfileCreated", 1);
  WallClock::Set(*WallClock::ParseIso("2026-12-24T10:00:00"));
  LoadMenu();
  Tap("OnOpenDailyRewardBtnClick");
  auto* calendar = FindObjectOfType<DailyRewardCalendar>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->ClaimableDay(), 0);
  EXPECT_NE(EventSystem::Tap(*Obj("dayButtons1")), "");  // not today's
  Tap("dayButtons0");
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 600);
  EXPECT_EQ(Obj("CoinsText")->GetComponent<Text>()->text(), "600");
  EXPECT_TRUE(Active("claimedMark0"));
  EXPECT_EQ(calendar->ClaimableDay(), -1);
  EXPECT_FALSE(calendar->Claim(0));

  WallClock::Set(*WallClock::ParseIso("2026-12-25T00:00:01"));
  calendar->Refresh();
  EXPECT_EQ(calendar->ClaimableDay(), 1);
  Tap("dayButtons1");
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 800);
  EXPECT_EQ(Prefs::GetInt("DailyRewardStreak"), 2);

  // Turning the clock back pays nothing again.
  WallClock::Set(*WallClock::ParseIso("2026-12-20T12:00:00"));
  calendar->Refresh();
  EXPECT_EQ(calendar->ClaimableDay(), -1);
  EXPECT_EQ(calendar->ClaimedDays(), 2);

  // Left open past a missed day, the calendar offers day 1 again at once.
  WallClock::Set(*WallClock::ParseIso("2026-12-25T23:59:59"));
  calendar->Refresh();
  WallClock::Set(*WallClock::ParseIso("2026-12-27T08:00:00"));
  Frames(1);
  EXPECT_EQ(Obj("dailyRewardsStatus")->GetComponent<Text>()->text(), "Day 1 is ready to claim");
  EXPECT_TRUE(calendar->dayButtons[0]->interactable());
  EXPECT_FALSE(calendar->dayButtons[2]->interactable());

  // Missing a day starts the week again.
  WallClock::Set(*WallClock::ParseIso("2026-12-28T09:00:00"));
  calendar->Refresh();
  EXPECT_EQ(calendar->ClaimableDay(), 0);
  EXPECT_FALSE(Active("claimedMark0"));
  Tap("OnCloseDailyRewardBtnClick");
  EXPECT_FALSE(Active("dailyRewardsPanel"));
  EXPECT_TRUE(Active("mainMenuPanel"));
}

// The calendar's payment on its own: each kind reaches its balance once, and
// a kind the game does not pay leaves every balance as it was.
TEST_F(MetaGame, DailyRewardPayout_PaysTheClaimedDayIntoItsBalance) {
  struct Case {
    DailyReward reward;
    int coins, diamonds;
  };
  const Case kCases[] = {{{"coins", 100}, 600, 10}, {{"diamonds", 5}, 500, 15}, {{"video", 7}, 500, 10}};
  WallClock::Set(*WallClock::ParseIso("2026-12-24T10:00:00"));
  for (const Case& c : kCases) {
    Prefs::DeleteAll();
    auto* object = GameObject::Create("calendar " + c.reward.kind);
    auto* calendar = object->AddComponent<DailyRewardCalendar>();
    calendar->rewards.assign(DailyRewardCalendar::kDays, c.reward);
    object->AddComponent<DailyRewardPayout>();
    EXPECT_TRUE(calendar->Claim(0)) << c.reward.kind;
    EXPECT_FALSE(calendar->Claim(0)) << c.reward.kind;
    EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), c.coins) << c.reward.kind;
    EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), c.diamonds) << c.reward.kind;
    EXPECT_EQ(Prefs::GetInt("DailyRewardStreak"), 1) << c.reward.kind;
  }
}


TEST_F(MetaGame, TheFirstVisitToTheWheelEndsWithoutAnAdvert_LaterOnesMay) {
  OpenWheel();
  Step(5);  // the adverts load
  Tap("BackButton");
  Frames(2);
  EXPECT_FALSE(Services::Screen().fullScreen.showing);
  Tap("OpenSpinWheel");
  Frames(2);
  Tap("BackButton");
  Frames(2);
  EXPECT_TRUE(Services::Screen().fullScreen.showing);
}

}  // namespace
