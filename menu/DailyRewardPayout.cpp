/*
 * Awake subscribes Pay to the claim event of the calendar beside it, and Pay picks the balance by
 * the reward's kind; the handle is tested first, as a claim may outlast this object.
 */
#include "menu/DailyRewardPayout.h"

#include "platform/DailyRewardCalendar.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

void DailyRewardPayout::Awake() {
  auto* calendar = gameObject().GetComponent<DailyRewardCalendar>();
  if (!calendar) return;
  Handle<DailyRewardPayout> self(this);
  calendar->onClaim.AddListener([self](int, const DailyReward& reward) {
    if (self) self->Pay(reward);
  });
}

void DailyRewardPayout::Pay(const DailyReward& reward) {
  if (reward.kind == "coins") PlayerPrefHandler::AddTotalCoins(reward.amount);
  else if (reward.kind == "diamonds") PlayerPrefHandler::AddTotalDiamonds(reward.amount);
}
