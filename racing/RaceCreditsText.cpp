/*
 * Reads the stored currency on every update but rewrites the text only when the number differs
 * from the one last shown.
 */
#include "racing/RaceCreditsText.h"

#include "platform/Format.h"
#include "platform/ui/Text.h"
#include "shell/PlayerData.h"

using namespace kick;

void RaceCreditsText::Awake() {
  if (!text) text = GetComponent<Text>();
}

void RaceCreditsText::OnEnable() {
  // Forces one write after enabling, even when the balance has not changed since.
  shown_ = false;
  Refresh();
}

void RaceCreditsText::Update() { Refresh(); }

std::string RaceCreditsText::Shown(int balance) { return "Credits : " + FormatN0(balance) + " Cr"; }

void RaceCreditsText::Refresh() {
  Text* t = text.get();
  if (!t) return;
  int balance = Vexa::PlayerData::Currency();
  if (shown_ && balance == balance_) return;
  shown_ = true;
  balance_ = balance;
  t->text(Shown(balance));
}
