/*
 * Starts an endless coroutine on enable that picks a random tip, waits and picks again; Properties
 * exposes the text currently shown.
 */
#include "shell/LoadingScreenTips.h"

#include "platform/Properties.h"
#include "platform/Random.h"

using namespace kick;

void LoadingScreenTips::OnEnable() { StartCoroutine(ShowTips()); }

Routine LoadingScreenTips::ShowTips() {
  for (;;) {
    // An empty list shows nothing rather than failing; the scene fills it.
    if (tipText && !tipsStr.empty()) tipText->text(tipsStr[Random::Range(0, static_cast<int>(tipsStr.size()))]);
    // Waits even when nothing was shown, so an empty list is checked again later instead of
    // spinning.
    co_await WaitForSeconds(4);
  }
}

const kick::PropertyTable* LoadingScreenTips::Properties() const {
  using F = kick::Fields<LoadingScreenTips>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<LoadingScreenTips>({
      F::Show("tip", [](const LoadingScreenTips& c) { return c.tipText ? c.tipText->text() : std::string(); }).Quoted(),
  });
  return &table;
}
