// UIManager: the statement window, a short message to the player ("Unock the
// bike first."). A single live instance kept across scene loads.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class Text;
}  // namespace kick

class UIManager : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> statementWindow;
  kick::Handle<kick::Text> statementText;

  static UIManager* instance;

  ~UIManager() override;
  void Awake() override;

  void ShowStatement(const std::string& text);
};
