// Every panel of every scene, by the keys alone: with each panel brought up
// on its own, the arrows lead from its first focus to every control a finger
// could tap there, and Escape does something on it.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Selectable.h"

using namespace kick;

namespace {

// CheckScene gathers the panels of the loaded scenes, CheckPanel shows them one at a time, and
// Walk explores the one on show. The two counters add up over all panels of a test, so that a test
// can tell a real walk from one that found nothing.
class KeysReachEveryControl : public test::MenuTest {
 protected:
  // The controls the arrows reach from the panel's first focus.
  static std::set<GameObject*> Walk() {
    std::set<GameObject*> seen;
    auto controls = Navigation::Controls();
    if (controls.empty()) return seen;
    // With no focus set, the next Move picks the panel's first focus instead of stepping on from
    // wherever the focus was left.
    Navigation::Focus(nullptr);
    Navigation::Move(0, -1);  // settles on the first focus
    std::vector<GameObject*> todo{Navigation::Focused()};
    seen.insert(todo.back());
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!todo.empty()) {
      GameObject* from = todo.back();
      todo.pop_back();
      for (auto& d : dirs) {
        // The previous Move may have carried the focus away, so it is put back before each
        // direction is tried.
        Navigation::Focus(from);
        Navigation::Move(d[0], d[1]);
        GameObject* to = Navigation::Focused();
        // insert reports true only for a control not seen before. Each one is therefore queued
        // once, and the search ends even when the arrows lead round in circles.
        if (to && seen.insert(to).second) todo.push_back(to);
      }
    }
    return seen;
  }

  // Shows `panel` alone among the panels of its canvas (and its parents up
  // to the canvas), walks it, and puts everything back.
  void CheckPanel(GameObject& panel, const std::string& scene) {
    // Every change is noted with the state before it, so that the next panel starts from the scene
    // as it was.
    std::vector<std::pair<GameObject*, bool>> saved;
    auto set = [&](GameObject* g, bool on) {
      saved.emplace_back(g, g->activeSelf());
      g->SetActive(on);
    };
    Transform* top = &panel.transform();
    std::vector<Transform*> chain;
    for (Transform* t = top; t; t = t->parent()) chain.push_back(t);
    for (Transform* t : chain) {
      // The root has no siblings to hide, and its own active state is left as it is.
      if (!t->parent()) break;
      for (int i = 0; i < t->parent()->childCount(); ++i) {
        Transform* sibling = t->parent()->GetChild(i);
        // A sibling counts as a panel if it has a focus scope or holds a control, inactive ones
        // included. Anything else, such as a plain picture, stays as it is.
        bool isPanel = !sibling->gameObject().GetComponentsInChildren<Selectable>(true).empty() ||
                       sibling->gameObject().GetComponent<FocusScope>();
        if (sibling != t && isPanel) set(&sibling->gameObject(), false);
      }
      set(&t->gameObject(), true);
    }
    // A scene or an earlier panel may have slowed or stopped the clock; the wait below should pass
    // at normal speed.
    Time::timeScale(1);
    Step(1.5f);  // popups grow in
    Navigation::UsingKeys(true);
    auto controls = Navigation::Controls();
    auto seen = Walk();
    std::string missing;
    for (Selectable* s : controls)
      if (!seen.count(&s->gameObject())) missing += " " + s->gameObject().name();
    // A panel without any controls passes this check with nothing missing, which is why the tests
    // also look at the counters.
    EXPECT_EQ(missing, "") << scene << " / " << panel.name() << ": the arrows never reach" << missing;
    ++panelsWalked;
    controlsReached += static_cast<int>(seen.size());
    // Undone in reverse, so the objects nearest the root are put back before the panel itself.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
      if (it->first) it->first->SetActive(it->second);
  }

  // Every scoped panel of the loaded scenes, and every canvas child holding controls.
  void CheckScene(const std::string& scene) {
    // The whole list is made before the first panel is touched, because CheckPanel changes what is
    // active. Handles are kept because showing one panel may destroy another; those are skipped
    // below.
    std::vector<Handle<GameObject>> panels;
    for (FocusScope* s : FindObjectsOfType<FocusScope>(true))
      if (s->kind != FocusScope::Kind::Hud) panels.emplace_back(&s->gameObject());
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
      for (int i = 0; i < c->transform().childCount(); ++i) {
        GameObject& g = c->transform().GetChild(i)->gameObject();
        // Children with a focus scope of their own were dealt with by the loop above: taken
        // already, or left out as a HUD.
        if (!g.GetComponent<FocusScope>() && !g.GetComponentsInChildren<Selectable>(true).empty())
          panels.emplace_back(&g);
      }
    for (auto& p : panels)
      if (p) CheckPanel(*p, scene);
  }

  int panelsWalked = 0;
  int controlsReached = 0;
};

}  // namespace

// Both flags are set before loading, so that the menu itself comes up and not a first-start form.
TEST_F(KeysReachEveryControl, InTheMenu) {
  Prefs::SetInt("Consent", 1);
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  CheckScene("MainMenu");
  EXPECT_GT(panelsWalked, 20);
  EXPECT_GT(controlsReached, 100);
}

TEST_F(KeysReachEveryControl, InTheSplashRaceFreeRideAndStandIns) {
  struct Case {
    const char* scene;
    float settle;
  };
  // Each scene gets its own time to settle before its panels are gathered; the race gets the
  // longest, 6 seconds.
  const Case cases[] = {{"Splash", 1}, {"Mobile Demo Scene", 1}, {"BikeRace", 6}, {"GamePlay", 0.5f},
                        {"Stunt_Levels", 0.5f}, {"OpenWorldMode", 0.5f}};
  for (const Case& c : cases) {
    SceneManager::LoadScene(c.scene);
    Step(c.settle);
    // The counter runs on across the scenes, so each is compared with its own starting value: one
    // rich scene cannot make up for an empty one.
    int before = panelsWalked;
    CheckScene(c.scene);
    EXPECT_GT(panelsWalked, before) << c.scene;
  }
}

TEST_F(KeysReachEveryControl, EscapeLeadsBackFromTheStandIns) {
  for (const char* scene : {"GamePlay", "Stunt_Levels", "OpenWorldMode"}) {
    SceneManager::LoadScene(scene);
    Step(0.5f);
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
    Step(0.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu") << scene;
  }
}

// Alpha is asked for the gas button but comes from its canvas group: 1 at first, 0 while W is
// held, 1 again after a touch.
TEST_F(KeysReachEveryControl, TouchControlsFadeWhileTheKeysRideAndComeBackOnATouch) {
  Prefs::SetInt("Consent", 1);
  SceneManager::LoadScene("Mobile Demo Scene");
  Step(1);
  GameObject* gas = Obj("AccelerateButton");
  ASSERT_NE(gas, nullptr);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(*gas), 1);
  Input::SetKey(KeyCode::W, true);
  Frames(2);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(*gas), 0);
  // The key is let go first, so that no key is down when the touch arrives.
  Input::SetKey(KeyCode::W, false);
  EventSystem::PointerDown(0, {960, 540});
  EventSystem::PointerUp(0, {960, 540});
  Frames(1);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(*gas), 1);
}
