#include "shell/LoadingScreenTips.h"

#include "platform/Random.h"

using namespace kick;

void LoadingScreenTips::OnEnable() { StartCoroutine(ShowTips()); }

Routine LoadingScreenTips::ShowTips() {
  for (;;) {
    // An empty list shows nothing rather than failing; the scene fills it.
    if (tipText && !tipsStr.empty()) tipText->text(tipsStr[Random::Range(0, static_cast<int>(tipsStr.size()))]);
    co_await WaitForSeconds(4);
  }
}

std::string LoadingScreenTips::Describe() const { return "tip=\"" + (tipText ? tipText->text() : std::string()) + "\""; }
