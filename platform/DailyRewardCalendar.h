// DailyRewardCalendar: a week of daily rewards in a grid of seven day
// buttons. Today's reward can be claimed once per calendar day of the wall
// clock; claiming on consecutive days walks the streak through the week
// (after day 7 a new week starts), and missing a day starts again at day 1.
// Claimed days of the current week show their mark.
//
// The streak and the day of the last claim are kept in the settings store
// (`streakKey`, `lastClaimDayKey`). A clock turned back before the last
// claim's day offers nothing until that day has passed again, so moving the
// clock never pays a day twice. The calendar knows nothing of currencies:
// `onClaim` pays the reward, inside the same store transaction that records
// the claim, so a claim is either paid and recorded or neither.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"

namespace kick {

class Button;
class Text;

struct DailyReward {
  std::string kind;  // what the game pays ("coins", "diamonds"...)
  int amount = 0;
};

class DailyRewardCalendar : public Behaviour {
 public:
  static constexpr int kDays = 7;

  std::vector<DailyReward> rewards;            // one per day of the week
  std::vector<Handle<Button>> dayButtons;      // one per day
  std::vector<Handle<GameObject>> claimedMarks;  // shown on claimed days
  std::vector<Handle<GameObject>> todayMarks;    // shown on today's day while claimable
  Handle<Text> statusText;                     // optional: what today offers
  std::string streakKey = "DailyRewardStreak";
  std::string lastClaimDayKey = "DailyRewardLastDay";

  // (day index 0..6, its reward); runs inside the claim's store transaction.
  Event<int, const DailyReward&> onClaim;

  // The day a claim would pay now, or -1 when nothing is claimable today.
  int ClaimableDay() const;
  // Days of the current week already claimed (0..7).
  int ClaimedDays() const;
  // Claims today's reward through the day's button; false when `day` is not
  // today's claimable day.
  bool Claim(int day);
  // Redraws buttons and marks (on enable, after a claim).
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  // Left open past midnight, the calendar redraws for the new day.
  void Update() override;
  std::string Describe() const override;

 private:
  int64_t shownDay_ = INT64_MIN;  // the day the buttons were drawn for
  struct State {
    int claimable = -1;  // today's day index when claimable
    int claimed = 0;     // claimed days of the week shown
  };
  State Compute() const;
};

}  // namespace kick
