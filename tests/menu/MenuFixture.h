// The menu tests' set-up: the game's content registered, the simulated
// services healthy on a roomy device, the wall clock on the system clock,
// and helpers to load the menu and press its controls by name.
#pragma once

#include <string>

#include "Fixture.h"
#include "content/Content.h"
#include "menu/EnvSelectionManager.h"
#include "menu/HighwayType_Manager.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/MainMenuManager.h"
#include "menu/SpinWheelManager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"

namespace kick::test {

class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Services::ResetToDefaults();
    Services::Configure("memory-mb", "8192");
    WallClock::Reset();
    MainMenuManager::modeIndex = 0;
    MainMenuManager::selectedStuntModeLevelIndex = 0;
    EnvSelectionManager::selectedEnv = 0;
    EnvSelectionManager::selectedTrack = 0;
    SpinWheelManager::visitsLeft = 0;
    HighwayType_Manager::_selectedRaceType = 0;
    Lane_PlayerSelection::selectedBusIndex = 0;
    RegisterContent();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Services::ResetToDefaults();
    WallClock::Reset();
  }

  // Loads "MainMenu" and lets the services come up.
  void LoadMenu(float seconds = 3) {
    SceneManager::LoadScene("MainMenu");
    Step(seconds);
  }
  // A fresh engine over the same settings store: the game started again.
  void Restart() {
    engine.reset();
    engine = std::make_unique<Engine>();
    RegisterContent();
  }

  // The active object of that name, else an inactive one, else null.
  static GameObject* Obj(const std::string& name) { return GameObject::FindIncludingInactive(name); }
  static bool Active(const std::string& name) {
    auto* g = Obj(name);
    return g && g->activeInHierarchy();
  }
  void Tap(const std::string& name) {
    auto* g = Obj(name);
    ASSERT_NE(g, nullptr) << name;
    ASSERT_EQ(EventSystem::Tap(*g), "") << name;
    Frames(1);
  }
};

}  // namespace kick::test
