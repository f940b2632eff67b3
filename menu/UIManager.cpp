#include "menu/UIManager.h"

#include "platform/Engine.h"
#include "platform/ui/Text.h"

using namespace kick;

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
  if (instance == this) instance = nullptr;
}

void UIManager::Awake() {
  if (instance && instance != this) return;
  instance = this;
  // Only a root object can outlive its scene; a window nested in a canvas stays with it.
  if (!transform().parent()) DontDestroyOnLoad(&gameObject());
}

void UIManager::ShowStatement(const std::string& text) {
  if (statementWindow) statementWindow->SetActive(true);
  if (statementText) statementText->text(text);
}
