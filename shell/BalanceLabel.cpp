/*
 * Subscribes to balance announcements in Awake and writes each matching value into the Text on the
 * same object. OnDestroy and the destructor both end the subscription.
 */
#include "shell/BalanceLabel.h"

#include "platform/Format.h"
#include "platform/ui/Text.h"

using namespace kick;

void BalanceLabel::Awake() {
  ShowBalance();
  Handle<BalanceLabel> self(this);
  listener_ = PlayerPrefHandler::balanceChanged().AddListener([self](Balance changed, int value) {
    if (self && changed == self->balance) self->Show(value);
  });
}

void BalanceLabel::Start() { ShowBalance(); }

void BalanceLabel::OnDestroy() { StopFollowing(); }

BalanceLabel::~BalanceLabel() { StopFollowing(); }

void BalanceLabel::StopFollowing() {
  if (listener_) PlayerPrefHandler::balanceChanged().RemoveListener(listener_);
  // Zeroed so the destructor, running after OnDestroy, finds nothing left to remove.
  listener_ = 0;
}

void BalanceLabel::Show(int value) {
  if (auto* label = gameObject().GetComponent<Text>())
    label->text(prefix + (grouped ? FormatN0(value) : std::to_string(value)) + suffix);
}
