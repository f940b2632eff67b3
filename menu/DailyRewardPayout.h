// DailyRewardPayout: pays what the daily-reward calendar on its object hands
// out. The calendar belongs to the engine and knows no currencies; here a
// claimed day's "coins" or "diamonds" reach the player's balance (another
// kind pays nothing); the balance labels follow by themselves. The
// payment runs inside the claim's store transaction, so a day is either paid
// and recorded or neither.
#pragma once

#include "platform/Behaviour.h"

namespace kick {
struct DailyReward;
}  // namespace kick

class DailyRewardPayout : public kick::Behaviour {
 public:
  // Listens to the calendar on the same object.
  void Awake() override;

  // Pays `reward` (the calendar's claim calls it).
  void Pay(const kick::DailyReward& reward);
};
