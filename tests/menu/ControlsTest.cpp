/*
 * Drives the control layout editor with simulated taps, drags and key presses, then checks what
 * ends up on screen and in Prefs. The editor tests open it from the menu, move or scale buttons
 * through EventSystem and the size slider, let simulated time pass, and then save, reset or
 * cancel. The stored keys read here end in the index of the control they belong to. A last test
 * leaves the editor alone and walks the main menu by keyboard and gamepad.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/ButtonManager.h"
#include "menu/DraggableButton.h"
#include "menu/PopUpManager.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace {

class Controls : public test::MenuTest {
 protected:
  // The profile flag has to be set before the menu loads: without it the menu starts on the
  // profile form, and the main menu with its layout button stays hidden.
  ButtonManager* OpenEditor() {
    Prefs::SetInt("ProfileCreated", 1);
    LoadMenu();
    Tap("OpenControlLayout");
    auto* m = ButtonManager::instance;
    EXPECT_NE(m, nullptr);
    return m;
  }
  // Local position is zero for a control in its default place, so a drag by {-40, 400} from there
  // reads back as about (-40, 400).
  static Vector3 At(ButtonManager* m, int i) { return m->allButtons[static_cast<size_t>(i)]->transform().localPosition(); }
};

TEST_F(Controls, SaveKeepsTheLayoutForTheNextStartAndCancelReturnsToIt) {
  auto* m = OpenEditor();
  EXPECT_FLOAT_EQ(m->UiCusomization_panel->alpha(), 1);
  EXPECT_TRUE(Active("intro"));
  EXPECT_EQ(Prefs::GetInt("intero"), 1);
  // An empty answer means the gesture was delivered, not that the control went the whole way: the
  // boundary test below also gets one for a drag that is held back.
  ASSERT_EQ(EventSystem::Drag(*Obj("allButtons2"), {-40, 400}), "");
  Frames(1);
  EXPECT_NEAR(At(m, 2).x, -40, 0.5f);
  EXPECT_NEAR(At(m, 2).y, 400, 0.5f);
  EXPECT_EQ(m->selectedButton.get(), m->allButtons[2].get());
  // The slider acts on the selected control, and the drag above selected control 2, which is why
  // the value turns up later under scale_2.
  m->sizeSlider->value(1.3f);
  EXPECT_EQ(Obj("Button_size")->GetComponent<Text>()->text(), "1.30");
  Step(2.5f);
  EXPECT_TRUE(Active("popUp"));
  Tap("ButtonManager.saveButton");
  EXPECT_NEAR(Prefs::GetFloat("pos_x2"), -40, 0.5f);
  EXPECT_NEAR(Prefs::GetFloat("pos_y2"), 400, 0.5f);
  EXPECT_NEAR(Prefs::GetFloat("scale_2"), 1.3f, 1e-4f);
  // The clones hold the saved layout: they follow on Save, and after a restart they are filled
  // from the stored values. Cancel goes back to that layout.
  EXPECT_NEAR(m->allButtons_Clone[2]->transform().localPosition().x, -40, 0.5f);

  Restart();
  m = OpenEditor();
  EXPECT_NEAR(At(m, 2).x, -40, 0.5f);
  EXPECT_NEAR(m->allButtons[2]->transform().localScale().x, 1.3f, 1e-4f);
  EXPECT_NEAR(m->allButtons_Clone[2]->transform().localPosition().y, 400, 0.5f);
  EXPECT_FALSE(Active("intro"));  // the hint shows once ever

  // Move two controls, then cancel: both return to the saved layout and the editor closes.
  ASSERT_EQ(EventSystem::Drag(*Obj("allButtons2"), {0, 100}), "");
  ASSERT_EQ(EventSystem::Drag(*Obj("allButtons3"), {0, 100}), "");
  Frames(1);
  Step(2.5f);
  Tap("ButtonManager.cancelButton");
  // After 0.6 seconds both controls are back: control 2 at its saved 400, control 3, which had not
  // moved before the save, at 0. The panel refuses input by then, while its fade is given 1.7
  // seconds in all.
  Step(0.6f);
  EXPECT_NEAR(At(m, 2).y, 400, 0.5f);
  EXPECT_NEAR(At(m, 3).y, 0, 0.5f);
  EXPECT_FALSE(m->UiCusomization_panel->interactable);
  Step(1.1f);
  EXPECT_FLOAT_EQ(m->UiCusomization_panel->alpha(), 0);
}

// A layout away from the defaults is saved first, so that the stored values and the reset ones
// differ and a reset that wrote to Prefs would show.
TEST_F(Controls, ResetMovesBackWithoutStoring) {
  auto* m = OpenEditor();
  ASSERT_EQ(EventSystem::Drag(*Obj("allButtons1"), {-80, 150}), "");
  ASSERT_NEAR(At(m, 1).y, 150, 0.5f);
  m->sizeSlider->value(0.8f);
  Step(2.5f);
  Tap("ButtonManager.saveButton");
  Tap("ButtonManager.resetButton");
  EXPECT_TRUE(m->isTransitioning);
  // Scale jumps to 1 at once, while the position glides: still under way after 0.3 seconds, at
  // zero after 0.6.
  EXPECT_NEAR(m->allButtons[1]->transform().localScale().x, 1, 1e-5f);
  Step(0.3f);
  EXPECT_GT(At(m, 1).y, 1);  // on its way
  Step(0.3f);
  EXPECT_FALSE(m->isTransitioning);
  EXPECT_NEAR(At(m, 1).x, 0, 1e-3f);
  EXPECT_NEAR(At(m, 1).y, 0, 1e-3f);
  EXPECT_NEAR(Prefs::GetFloat("pos_x1"), -80, 0.5f);  // nothing stored until Save
  EXPECT_NEAR(Prefs::GetFloat("scale_1"), 0.8f, 1e-4f);
  Tap("ButtonManager.saveButton");
  EXPECT_NEAR(Prefs::GetFloat("pos_x1"), 0, 1e-3f);
  EXPECT_NEAR(Prefs::GetFloat("scale_1"), 1, 1e-5f);
}

// Cancel comes 0.2 seconds into the glide, while the reset is still pulling the control towards
// zero. The 1.5 seconds that follow outlast the glide, so a reset that was not stopped would leave
// the control at (0, 0) instead of (-80, 150).
TEST_F(Controls, CancelDuringAResetReturnsToTheSavedLayout) {
  auto* m = OpenEditor();
  ASSERT_EQ(EventSystem::Drag(*Obj("allButtons1"), {-80, 150}), "");
  Step(2.5f);
  Tap("ButtonManager.saveButton");
  Tap("ButtonManager.resetButton");
  Step(0.2f);
  ASSERT_TRUE(m->isTransitioning);
  Tap("ButtonManager.cancelButton");
  Step(1.5f);
  EXPECT_NEAR(At(m, 1).x, -80, 0.5f);
  EXPECT_NEAR(At(m, 1).y, 150, 0.5f);
  EXPECT_NEAR(m->allButtons_Clone[1]->transform().localPosition().y, 150, 0.5f);
  EXPECT_FALSE(m->UiCusomization_panel->interactable);
}

TEST_F(Controls, ADragThatWouldTouchABoundaryIsRefused) {
  auto* m = OpenEditor();
  auto* nitro = m->allButtons[4].get();  // 1640..1800 x 320..480
  auto* accelerate = m->allButtons[0].get();  // 1640..1840 x 80..280: 40 units below the nitro
  (void)accelerate;
  // Moving down by 39 leaves the nitro's lower edge at 281, one unit above the accelerator's upper
  // edge at 280. Moving by 40 makes the edges meet, and meeting already counts as touching.
  EXPECT_TRUE(nitro->CanMoveBy({0, -39}));
  EXPECT_FALSE(nitro->CanMoveBy({0, -40}));  // edge to edge
  EXPECT_FALSE(nitro->CanMoveBy({0, -100}));
  Vector3 before = nitro->transform().localPosition();
  // The drag asks for 200 units down, five times the free gap; wherever it is stopped, the control
  // has to end less than 40 below its start.
  ASSERT_EQ(EventSystem::Drag(nitro->gameObject(), {0, -200}), "");
  EXPECT_GT(nitro->transform().localPosition().y, before.y - 40);
}

TEST_F(Controls, EscapeClosesTheLayoutEditor) {
  OpenEditor();
  Navigation::UsingKeys(true);
  Frames(2);
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  Input::SetKey(KeyCode::Escape, false);
  Frames(2);
  // The first-run note is on top: Escape closes it; the next one closes the editor.
  EXPECT_FALSE(Active("intro"));
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  Input::SetKey(KeyCode::Escape, false);
  Step(1.2f);  // it fades out
  EXPECT_FLOAT_EQ(ButtonManager::instance->UiCusomization_panel->alpha(), 0);
  EXPECT_TRUE(Active("mainMenuPanel"));
}

TEST_F(Controls, KeysMoveTheFocusPressAndGoBack) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  auto focused = [] { return Navigation::Focused(); };
  // One frame down and one frame up, so that pressing the same key twice in a row gives two
  // separate presses.
  auto press = [&](KeyCode k) {
    Input::SetKey(k, true);
    Frames(1);
    Input::SetKey(k, false);
    Frames(1);
  };
  press(KeyCode::DownArrow);
  ASSERT_NE(focused(), nullptr);
  Rect frame;
  EXPECT_TRUE(Navigation::FrameRect(frame));
  // Escape on the main menu asks whether to quit; Escape again answers no.
  press(KeyCode::Escape);
  EXPECT_TRUE(Active("PopUp"));
  EXPECT_EQ(Obj("heading")->GetComponent<Text>()->text(), "EXIT GAME");
  press(KeyCode::Escape);
  EXPECT_FALSE(Active("PopUp"));
  EXPECT_FALSE(engine->QuitRequested());

  // Walk to Play and press it: the garage opens; Escape goes back.
  for (int i = 0; i < 12 && (!focused() || focused()->name() != "OnMainMenuPlayBtnClick"); ++i)
    press(i % 2 ? KeyCode::RightArrow : KeyCode::DownArrow);
  // The walk gives up after 12 presses, so these two checks tell a button that was reached from a
  // loop that merely ran out.
  ASSERT_NE(focused(), nullptr);
  ASSERT_EQ(focused()->name(), "OnMainMenuPlayBtnClick");
  press(KeyCode::Return);
  EXPECT_TRUE(Active("playerSelectionPanel"));
  press(KeyCode::Escape);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("playerSelectionPanel"));

  // A gamepad: the d-pad moves the frame, B goes back (here: the exit popup), A presses.
  GameObject* before = focused();
  // The axis is held for one frame and then centred, which makes a single d-pad step.
  Input::SetJoystickAxis(6, -1);
  Frames(1);
  Input::SetJoystickAxis(6, 0);
  Frames(1);
  ASSERT_NE(focused(), nullptr);
  EXPECT_NE(focused(), before);
  // The button after JoystickButton0 is B. The first press has nothing to go back to on the main
  // menu and so opens the exit popup; the second closes it.
  press(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + 1));
  EXPECT_TRUE(Active("PopUp"));
  press(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + 1));
  EXPECT_FALSE(Active("PopUp"));
}

}  // namespace
