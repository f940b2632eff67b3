/*
 * Works out from two stored numbers, the streak and the day of the last claim, what the calendar
 * offers today. `Compute` derives this afresh on each call, and claiming, drawing and describing
 * all go through it, so they cannot disagree. A claim writes both numbers and pays in one
 * transaction, then redraws; `Update` redraws when the day number changes.
 */
#include "platform/DailyRewardCalendar.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace kick {

// With last claim day 100 and streak 3: on day 100 or 99 three days are claimed and nothing is
// claimable; on day 101 index 3 is claimable; on day 103 the week restarts at index 0 with none
// claimed.
DailyRewardCalendar::State DailyRewardCalendar::Compute() const {
  State s;
  int64_t today = WallClock::DayNumber(WallClock::Now());
  if (!Prefs::HasKey(lastClaimDayKey)) {
    s.claimable = 0;
    return s;
  }
  int64_t last = Prefs::GetInt(lastClaimDayKey, 0);
  // The clamp keeps a damaged stored value from giving a day index outside the week.
  int streak = std::clamp(Prefs::GetInt(streakKey, 0), 0, kDays);
  if (today == last || today < last) {
    // Claimed today, or the clock stands before the last claim: nothing to take.
    s.claimed = streak;
  } else if (today == last + 1) {
    // A full week of 7 wraps to 0 the day after, which clears the marks and offers index 0.
    s.claimed = streak >= kDays ? 0 : streak;
    s.claimable = s.claimed;
  } else {
    s.claimable = 0;  // a missed day starts the week again
  }
  return s;
}

int DailyRewardCalendar::ClaimableDay() const { return Compute().claimable; }

int DailyRewardCalendar::ClaimedDays() const { return Compute().claimed; }

bool DailyRewardCalendar::Claim(int day) {
  State s = Compute();
  if (s.claimable < 0 || day != s.claimable) return false;
  // A day with no configured reward is still claimed, and the listeners get an empty kind and
  // amount 0.
  DailyReward reward = day < static_cast<int>(rewards.size()) ? rewards[static_cast<size_t>(day)] : DailyReward{};
  int today = static_cast<int>(WallClock::DayNumber(WallClock::Now()));
  Prefs::RunInTransaction([&] {
    // Stores a count, not an index: claiming index 6 stores 7.
    Prefs::SetInt(streakKey, day + 1);
    Prefs::SetInt(lastClaimDayKey, today);
    onClaim.Invoke(day, reward);
  });
  Refresh();
  return true;
}

void DailyRewardCalendar::Refresh() {
  shownDay_ = WallClock::DayNumber(WallClock::Now());
  State s = Compute();
  // When nothing is claimable the index is -1, which matches no button, so all are disabled. The
  // lists may be shorter than the week or hold empty handles.
  for (int i = 0; i < static_cast<int>(dayButtons.size()); ++i)
    if (auto& b = dayButtons[static_cast<size_t>(i)]) b->interactable(i == s.claimable);
  for (int i = 0; i < static_cast<int>(claimedMarks.size()); ++i)
    if (auto& m = claimedMarks[static_cast<size_t>(i)]) m->SetActive(i < s.claimed);
  for (int i = 0; i < static_cast<int>(todayMarks.size()); ++i)
    if (auto& m = todayMarks[static_cast<size_t>(i)]) m->SetActive(i == s.claimable);
  if (statusText)
    statusText->text(s.claimable >= 0 ? "Day " + std::to_string(s.claimable + 1) + " is ready to claim"
                                      : std::string("Come back tomorrow"));
}

void DailyRewardCalendar::Awake() {
  Handle<DailyRewardCalendar> self(this);
  for (int i = 0; i < static_cast<int>(dayButtons.size()); ++i)
    if (auto& b = dayButtons[static_cast<size_t>(i)])
      b->onClick.AddListener([self, i] {
        if (self && !self->Claim(i)) self->Refresh();  // a stale button: show what today offers
      });
}

void DailyRewardCalendar::OnEnable() { Refresh(); }

void DailyRewardCalendar::Update() {
  if (WallClock::DayNumber(WallClock::Now()) != shownDay_) Refresh();
}

std::string DailyRewardCalendar::Describe() const {
  State s = Compute();
  return "claimableDay=" + std::to_string(s.claimable) + " claimedDays=" + std::to_string(s.claimed);
}

}  // namespace kick
