/*
 * Checks that PanelAnimator moves a panel's items in timed groups and switches the panel off when
 * the exit group ends. Frames(n, 10) runs n frames of a tenth of a second, so positions can be
 * checked part way. An entrance started during an exit cancels it.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "menu/PanelAnimator.h"

using namespace kick;

namespace {

class PanelAnimatorTest : public test::EngineTest {};

TEST_F(PanelAnimatorTest, PlaysItsEntranceAsOneGroupAndDeactivatesWhenTheExitGroupEnds) {
  auto* panel = GameObject::Create("Panel");
  // Inactive before the animator is added, so the entrance waits until its lists are filled.
  panel->SetActive(false);
  auto* left = GameObject::Create("Left", &panel->transform());
  auto* right = GameObject::Create("Right", &panel->transform());
  auto* animator = panel->AddComponent<PanelAnimator>();
  animator->animationsOnEnable = {{Handle<GameObject>(left), 0, {100, 0, 0}, 0.5f},
                                  {Handle<GameObject>(right), 0.3f, {0, 200, 0}, 0.5f}};
  // The lost target still counts: 0.5 s delay plus 0.4 s duration makes the group last 0.9 s,
  // while left needs 0.2 s.
  animator->animationsOnDisable = {{Handle<GameObject>(left), 0, {0, 0, 0}, 0.2f},
                                   {Handle<GameObject>(), 0.5f, {}, 0.4f}};  // a target the scene lost

  panel->SetActive(true);
  Frames(3, 10);  // 0.3 s: left part way, right just starting
  EXPECT_GT(left->transform().localPosition().x, 0);
  EXPECT_LT(left->transform().localPosition().x, 100);
  EXPECT_EQ(right->transform().localPosition().y, 0);
  Frames(6, 10);
  EXPECT_EQ(left->transform().localPosition(), (Vector3{100, 0, 0}));
  EXPECT_EQ(right->transform().localPosition(), (Vector3{0, 200, 0}));

  animator->ClosePanel();
  Frames(5, 10);  // left is home, but the group lasts 0.9 s
  EXPECT_EQ(left->transform().localPosition(), Vector3::Zero());
  EXPECT_TRUE(panel->activeSelf());
  Frames(5, 10);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelAnimatorTest, ReopeningWhileClosingStopsTheExitSoThePanelStaysOpen) {
  auto* panel = GameObject::Create("Panel");
  auto* item = GameObject::Create("Item", &panel->transform());
  auto* animator = panel->AddComponent<PanelAnimator>();
  animator->animationsOnEnable = {{Handle<GameObject>(item), 0, {50, 0, 0}, 0.2f}};
  animator->animationsOnDisable = {{Handle<GameObject>(item), 0, {0, 0, 0}, 0.5f}};
  Frames(5, 10);
  animator->ClosePanel();
  Frames(2, 10);
  animator->OnEnable();  // the entrance again, as a re-enable plays it
  // A full second, double the exit's 0.5 s, so an exit left running would have switched the panel
  // off by now.
  Frames(10, 10);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(item->transform().localPosition(), (Vector3{50, 0, 0}));
}

}  // namespace
