#include "shell/BalanceLabel.h"

#include "platform/Format.h"
#include "platform/ui/Text.h"

using namespace kick;

void BalanceLabel::OnEnable() {
  ShowBalance();
  Handle<BalanceLabel> self(this);
  listener_ = PlayerPrefHandler::balanceChanged().AddListener([self](Balance changed, int value) {
    if (self && changed == self->balance) self->Show(value);
  });
}

void BalanceLabel::Start() { ShowBalance(); }

void BalanceLabel::OnDisable() {
  PlayerPrefHandler::balanceChanged().RemoveListener(listener_);
  listener_ = 0;
}

BalanceLabel::~BalanceLabel() {
  if (listener_) PlayerPrefHandler::balanceChanged().RemoveListener(listener_);
}

void BalanceLabel::Show(int value) {
  if (auto* label = gameObject().GetComponent<Text>())
    label->text(prefix + (grouped ? FormatN0(value) : std::to_string(value)));
}
