// The daily-reward calendar's panel.
#include "content/menu/MainMenuPanels.h"

#include <string>

#include "menu/DailyRewardPayout.h"
#include "menu/MainMenuManager.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent::mainmenu {

// Needs m.root and m.menu set. The calendar component sits on the panel itself and is handed every
// tile, mark and label it works with.
void BuildDailyRewards(Built& m) {
  auto* panel = menucontent::Panel("dailyRewardsPanel", m.root, {0, 0, 1920, 1080}, kDim);
  m.menu->dailyRewardsPanel = panel;
  auto* box = content::Panel("dailyRewardsBox", &panel->transform(), {260, 240, 1400, 620}, kPanel);
  Transform* b = &box->transform();
  content::Label("dailyRewardsTitle", b, {560, 760, 800, 90}, "DAILY REWARDS", 60, kGold);
  auto* calendar = panel->AddComponent<DailyRewardCalendar>();
  // One entry per day, read by index up to kDays, so the table must hold at least that many.
  // Longer calendars need more rows here first.
  const DailyReward kWeek[] = {{"coins", 100}, {"coins", 200}, {"diamonds", 5}, {"coins", 400},
                               {"diamonds", 10}, {"coins", 800}, {"diamonds", 25}};
  for (int i = 0; i < DailyRewardCalendar::kDays; ++i) {
    const DailyReward& r = kWeek[i];
    calendar->rewards.push_back(r);
    // Tiles are 170 wide at a step of 190, so 20 apart. The seventh runs from 1440 to 1610, inside
    // a box that ends at 1660.
    Rect rect{300 + 190.0f * static_cast<float>(i), 420, 170, 260};
    auto* day = Btn("dayButtons" + std::to_string(i), b, rect,
                    "Day " + std::to_string(i + 1) + "\n" + std::to_string(r.amount) + " " + r.kind, nullptr,
                    r.kind == "coins" ? Color{0.5f, 0.4f, 0.15f, 1} : Color{0.15f, 0.4f, 0.6f, 1});
    // rewards, dayButtons, todayMarks and claimedMarks run in parallel: entry i in each belongs to
    // day i + 1. Push to all four or the marks land on the wrong day.
    calendar->dayButtons.push_back(day);
    calendar->todayMarks.push_back(Frame("todayMark" + std::to_string(i), &day->transform(), rect));
    auto* claimed = content::Label("claimedMark" + std::to_string(i), &day->transform(), {rect.x, 430, 170, 50}, "CLAIMED", 26, kGreen);
    calendar->claimedMarks.push_back(&claimed->gameObject());
  }
  calendar->statusText = content::Label("dailyRewardsStatus", b, {560, 345, 800, 50}, "", 34);
  // Added to the same object as the calendar, after its lists are filled.
  panel->AddComponent<DailyRewardPayout>();
  Btn("OnCloseDailyRewardBtnClick", b, {810, 260, 300, 80}, "CLOSE",
      Call(m.menu, &MainMenuManager::OnCloseDailyRewardBtnClick), kGrey);
}

}  // namespace menucontent::mainmenu
