// Every screen the game has so far, at the window sizes it is tried in:
// each control and text is on screen, no two controls overlap, no text runs
// into another or into a control on its canvas, and a tap at a control's
// middle lands on that control.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "app/runner/UiBridge.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"
#include "platform/GameObject.h"

using namespace kick;

namespace {

struct Box {
  std::string kind, path;
  Rect rect;
};

// What the runner's "dump rects" reports, read back.
std::vector<Box> Boxes() {
  std::vector<Box> out;
  for (const std::string& line : UiScreenRects()) {
    std::istringstream ss(line);
    Box b;
    ss >> b.kind;
    if (b.kind == "screen") continue;
    ss >> b.rect.x >> b.rect.y >> b.rect.width >> b.rect.height;
    std::getline(ss >> std::ws, b.path);
    out.push_back(b);
  }
  return out;
}

bool Holds(const Box& outer, const Box& inner) { return inner.path.rfind(outer.path + "/", 0) == 0; }

bool StrictlyOverlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;
  return a.xMin() + e < b.xMax() && b.xMin() + e < a.xMax() && a.yMin() + e < b.yMax() && b.yMin() + e < a.yMax();
}

// The element a dumped path names, or null.
const UiElement* ElementAt(const std::string& path) {
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->activeInHierarchy() && UiObjectPath(*o) == path)
      if (auto* e = o->GetComponent<UiElement>()) return e;
  return nullptr;
}

// Turned elements (the spin wheel's labels) are compared by their own
// quadrilaterals: their screen boxes overlap where the elements do not. Two
// convex quads overlap unless one of their edges separates them.
bool QuadsOverlap(const Vector2 (&a)[4], const Vector2 (&b)[4]) {
  const float e = 0.5f;
  for (const Vector2(*q)[4] : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      const Vector2 p0 = (*q)[i], p1 = (*q)[(i + 1) % 4];
      const Vector2 n{p0.y - p1.y, p1.x - p0.x};
      const float len = std::sqrt(n.x * n.x + n.y * n.y);
      if (len < 1e-6f) continue;
      auto span = [&](const Vector2(&k)[4], float& lo, float& hi) {
        lo = 1e30f, hi = -1e30f;
        for (const Vector2& v : k) {
          const float d = (v.x * n.x + v.y * n.y) / len;
          lo = std::min(lo, d), hi = std::max(hi, d);
        }
      };
      float alo, ahi, blo, bhi;
      span(a, alo, ahi);
      span(b, blo, bhi);
      if (ahi <= blo + e || bhi <= alo + e) return false;
    }
  return true;
}

bool Overlap(const std::string& pathA, const Rect& a, const std::string& pathB, const Rect& b) {
  if (!StrictlyOverlap(a, b)) return false;
  const UiElement* ea = ElementAt(pathA);
  const UiElement* eb = ElementAt(pathB);
  if (!ea || !eb) return true;
  Vector2 qa[4], qb[4];
  ea->GetScreenCorners(qa);
  eb->GetScreenCorners(qb);
  return QuadsOverlap(qa, qb);
}

class ScreenLayout : public test::ContentTest {
 protected:

  void Load(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
  }

  // The checks at each window size; `controls` must all be found as controls.
  void CheckEverySize(const std::string& what, const std::vector<std::string>& controls) {
    const int sizes[][2] = {{800, 600}, {1024, 1024}, {1280, 720}, {1920, 1080}, {2560, 600}};
    for (auto [w, h] : sizes) {
      Screen::SetSize(w, h);
      const std::string at = what + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
      const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
      auto boxes = Boxes();
      for (const auto& b : boxes) {
        const Rect& r = b.rect;
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.width + 0.5f &&
                    r.yMax() <= screen.height + 0.5f)
            << at << b.path << " is off the window";
      }
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          const Box& a = boxes[i];
          const Box& b = boxes[j];
          if (Holds(a, b) || Holds(b, a)) continue;
          bool controls = a.kind == "control" && b.kind == "control";
          // Texts must not run into each other or into controls on their own canvas.
          auto readable = [](const Box& x) { return x.kind == "text" || x.kind == "control" || x.kind == "keepclear"; };
          bool sameCanvas = a.path.substr(0, a.path.find('/')) == b.path.substr(0, b.path.find('/'));
          if (!controls && !(readable(a) && readable(b) && sameCanvas)) continue;
          EXPECT_FALSE(Overlap(a.path, a.rect, b.path, b.rect)) << at << a.path << " overlaps " << b.path;
        }
      for (const std::string& name : controls) {
        auto it = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
          return b.kind == "control" && b.path.size() >= name.size() &&
                 b.path.compare(b.path.size() - name.size(), name.size(), name) == 0;
        });
        ASSERT_NE(it, boxes.end()) << at << name << " is not shown";
        GameObject* hit = EventSystem::Hit(it->rect.center());
        ASSERT_TRUE(hit) << at << "a tap on " << name << " hits nothing";
        // The control itself or a piece of it (its caption) takes the tap.
        bool onIt = false;
        for (Transform* t = &hit->transform(); t; t = t->parent()) onIt = onIt || t->gameObject().name() == name;
        EXPECT_TRUE(onIt) << at << "a tap on " << name << " lands on " << hit->name();
      }
    }
  }
};

}  // namespace

TEST_F(ScreenLayout, ConsentPanel) {
  Load("Splash");
  CheckEverySize("consent", {"ConsentOk", "PrivacyBtn"});
}

TEST_F(ScreenLayout, SplashProgress) {
  Prefs::SetInt("Consent", 1);
  Load("Splash");
  CheckEverySize("splash", {"LoadingSlider"});
}

TEST_F(ScreenLayout, MainMenuFirstRunProfile) {
  Load("MainMenu");
  CheckEverySize("profile", {"saveButton", "nameInputField", "ageInputField", "maleButton", "countryFlagButton"});
}

TEST_F(ScreenLayout, MainMenu) {
  Prefs::SetInt("ProfileCreated", 1);
  Load("MainMenu");
  CheckEverySize("menu", {"OnMainMenuPlayBtnClick", "OpenWatchVideoCoins", "exitButton", "crateBtn"});
}

// The menu's other panels, each reached as a player reaches it. (The popups
// - offers, daily rewards, confirmations - lie over the menu on a dimmed
// cover that takes every tap, so they are not checked against it.)
TEST_F(ScreenLayout, MainMenuPanels) {
  Prefs::SetInt("ProfileCreated", 1);
  struct Step {
    std::vector<std::string> taps;
    std::vector<std::string> controls;
  };
  const Step kSteps[] = {
      {{"OnMainMenuPlayBtnClick"}, {"OnLeftBtnClick", "OnRightBtnClick", "nextBtn", "BikeSelctionbtns7"}},
      {{"OnMainMenuPlayBtnClick", "nextBtn"}, {"ModeSelectionManager.OnModeBtnClick4", "OnModeSelectionNextBtn"}},
      {{"OnMainMenuPlayBtnClick", "nextBtn", "OnModeSelectionNextBtn"}, {"EnvSelectionManager.OnModeBtnClick2"}},
      {{"OnMainMenuPlayBtnClick", "nextBtn", "OnModeSelectionNextBtn", "OnEnvSelectionNextBtnClick"},
       {"HighwayType_Manager.OnModeBtnClick3", "OnHighwayTypeNextBtnClick"}},
      {{"OpenSpinWheel"}, {"spinButton", "BackButton"}},
      {{"OpenLevels"}, {"cmLevelButtons0", "OffRoadLevelButtons5"}},
      {{"OpenChallenges"}, {"challengeButtons3"}},
      {{"OpenControlLayout"}, {"ButtonManager.Ui_CustomPanel0"}},
  };
  for (const auto& step : kSteps) {
    Load("MainMenu");
    for (const auto& name : step.taps) {
      GameObject* g = nullptr;
      for (auto& o : Engine::Get().Objects())
        if (o->name() == name && o->activeInHierarchy()) g = o.get();
      ASSERT_TRUE(g) << name;
      ASSERT_EQ(EventSystem::Tap(*g), "") << name;
      Frames(2);
    }
    Frames(3);
    CheckEverySize("menu after " + step.taps.back(), step.controls);
  }
}

TEST_F(ScreenLayout, TestGroundButtons) {
  Load("TestGround");
  CheckEverySize("test ground", {"SteeringLeftButton", "SteeringRightButton", "AccelerateButton", "ReverseButton",
                                 "HandBrakeButton", "WheelieButton"});
}

TEST_F(ScreenLayout, FreeRideButtons) {
  Prefs::SetInt("Consent", 1);
  Load("Mobile Demo Scene");
  CheckEverySize("free ride", {"PauseBtn", "CameraSwitchBtn", "NitroBtn", "PreviousBikeButton", "NextBikeButton",
                               "SteeringLeftButton", "SteeringRightButton", "AccelerateButton", "ReverseButton",
                               "HandBrakeButton", "WheelieButton"});
}
