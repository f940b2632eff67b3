// Sliders, toggles, images with fill and text inputs.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/Time.h"

using namespace kick;

namespace {

// Works the controls on a canvas made afresh for each test, partly through their setters and
// partly by sending pointer, text and caret events through EventSystem. Listeners append what they
// receive to a vector, so the checks cover how many events came and in which order, as well as the
// final state. Positions in the pointer tests follow from the rect given to Make as x, y, width
// and height.
class UiControls : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiControls, Slider_ClampsRoundsAndNotifiesOnlyOnChange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Halves round to the even neighbour: 7.5 becomes 8 but 6.5 becomes 6. Values outside the range
  // end at the nearer bound, so 25 in 0..20 gives 20.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 2, 1},      {0, 1, false, -3, 0},
      {0, 20, true, 7.5f, 8},       {0, 20, true, 6.5f, 6},   {0, 20, true, 25, 20},
      {5, 10, false, 0, 5},
  };
  for (const auto& c : cases) {
    auto* slider = Make<Slider>("Slider", *canvas, {});
    // The maximum goes first. It starts at 1, so a minimum of 5 set before it would lie above the
    // range's end.
    slider->maxValue(c.max);
    slider->minValue(c.min);
    slider->wholeNumbers = c.whole;
    std::vector<float> seen;
    // Added after the range is set, so a value moved by the range itself is not recorded.
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    size_t before = seen.size();
    slider->value(c.set);  // the same again: no event
    EXPECT_EQ(seen.size(), before);
    // Nothing is recorded when the clamped result is where the slider already stood, so the last
    // event can only be checked if there was one.
    if (!seen.empty()) {
      EXPECT_FLOAT_EQ(seen.back(), c.expected);
    }
  }
}

TEST_F(UiControls, Slider_SetWithoutNotifyAndRangeChanges) {
  auto* slider = Make<Slider>("Bar", *canvas, {});
  slider->maxValue(100);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The silent setter still stores and scales the value: 60 in 0..100 is 0.6 of the way.
  slider->SetValueWithoutNotify(60);
  EXPECT_FLOAT_EQ(slider->value(), 60);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
  EXPECT_TRUE(seen.empty());
  slider->maxValue(50);  // the value has to follow the shrunk range
  EXPECT_FLOAT_EQ(slider->value(), 50);
  // Unlike the silent setter, a value cut by a range change does notify.
  EXPECT_EQ(seen, (std::vector<float>{50}));
}

TEST_F(UiControls, Slider_BuiltInAnyOrder_SettlesAtAwake) {
  Slider* slider = nullptr;
  {
    // Holds back Awake until the closing brace. Until then the slider must keep 80 as given, and
    // only afterwards fit it to the final range of 0..100, so the check has to come after the
    // block.
    BuildScope scope;
    slider = Make<Slider>("Loading", *canvas, {});
    slider->value(80);  // before the maximum: must not be cut to the default 1
    slider->maxValue(100);
  }
  EXPECT_FLOAT_EQ(slider->value(), 80);
}

TEST_F(UiControls, Slider_FollowsTheFingerAlongItsRect) {
  auto* slider = Make<Slider>("Size", *canvas, {100, 100, 400, 50});
  slider->minValue(0.5f);
  slider->maxValue(1.5f);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // The rect runs from x = 100 to 500, so 200 is (200 - 100) / 400 = 0.25 along, and 0.5 + 0.25 *
  // 1 = 0.75.
  EventSystem::PointerDown(0, {200, 120});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // 103 / 400 = 0.2575 along gives 0.7575, after a move of only 3 units.
  EventSystem::PointerMove(0, {203, 120});  // a slider drags without waiting for the threshold
  EXPECT_NEAR(slider->value(), 0.7575f, 1e-4f);
  EventSystem::PointerMove(0, {900, 120});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
  EventSystem::PointerUp(0, {900, 120});
  // One event for the press and one for each move. The release is at the same spot as the last
  // move and adds none.
  EXPECT_EQ(seen.size(), 3u);

  slider->interactable(false);
  // The left end would set 0.5 if the slider still listened.
  EventSystem::PointerDown(0, {100, 120});
  EventSystem::PointerUp(0, {100, 120});
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
}

TEST_F(UiControls, Toggle_FlipsOnClickAndNotifiesEachChange) {
  auto* mark = Make<Image>("Check", *canvas, {});
  auto* toggle = Make<Toggle>("Sound", *canvas, {0, 0, 100, 100});
  // The toggle shows and hides this image to match its state, which the checks on `mark` follow.
  toggle->graphic = mark;
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

  EXPECT_EQ(EventSystem::Tap(toggle->gameObject()), "");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  EXPECT_EQ(EventSystem::Tap(toggle->gameObject()), "");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  toggle->isOn(false);  // no change, no event
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  // The state changed three times, but only the two taps notified.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  toggle->interactable(false);
  // A refused tap answers with the reason, starting with the object's name.
  EXPECT_EQ(EventSystem::Tap(toggle->gameObject()), "Sound is not interactable");
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiControls, Stepper_StepsThroughItsChoicesByKeysAndByClicksOnEitherHalf) {
  auto* label = Make<Text>("Shown", *canvas, {});
  auto* stepper = Make<Stepper>("Quality", *canvas, {100, 100, 400, 80});
  stepper->options = {"Low", "Medium", "High"};
  stepper->label = label;
  std::vector<int> seen;
  stepper->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  // No event is sent, but the label has to be brought up to date all the same.
  stepper->SetValueWithoutNotify(1);
  EXPECT_EQ(label->text(), "Medium");

  // Step tells whether the value moved: from 1 to 2 it does, and the next call finds no further
  // choice.
  EXPECT_TRUE(stepper->Step(1));
  EXPECT_FALSE(stepper->Step(1));  // past the end: nothing
  EXPECT_EQ(label->text(), "High");
  // The rect runs from x = 100 to 500 with its middle at 300, so 150 lies in the left half and 450
  // in the right.
  EventSystem::PointerDown(0, {150, 140});  // the left half steps back
  EventSystem::PointerUp(0, {150, 140});
  EXPECT_EQ(stepper->valueText(), "Medium");
  EventSystem::PointerDown(0, {450, 140});  // the right half on
  EventSystem::PointerUp(0, {450, 140});
  EXPECT_EQ(stepper->value(), 2);
  stepper->wrap = true;
  // With wrap on, a step past the last index, 2, lands on 0.
  EXPECT_TRUE(stepper->Step(1));
  EXPECT_EQ(stepper->valueText(), "Low");
  // Wrapping applies to steps only. A value set directly is still clamped, so 7 becomes 2 and not
  // a position counted round the list.
  stepper->value(7);  // clamped to the list
  EXPECT_EQ(stepper->value(), 2);
  // In order: the step to High, the click back, the click on, the wrap to Low and the clamped 7.
  // The silent set and the refused step leave no entry.
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 0, 2}));

  stepper->interactable(false);
  // A step back from 2 would be possible, so it is the disabled state that refuses it.
  EXPECT_FALSE(stepper->Step(-1));
  EXPECT_EQ(stepper->value(), 2);
}

TEST_F(UiControls, ToggleGroup_KeepsExactlyOneOn) {
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  auto* a = Make<Toggle>("Drag", *canvas, {0, 0, 100, 100});
  auto* b = Make<Toggle>("Buttons", *canvas, {200, 0, 100, 100});
  // Turned on before it joins, and before the listeners are added, so the record starts with the
  // first tap.
  a->isOn(true);
  a->group(group);
  b->group(group);
  std::vector<std::string> seen;
  a->onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("a ") + (on ? "on" : "off")); });
  b->onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("b ") + (on ? "on" : "off")); });

  EventSystem::Tap(b->gameObject());
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EventSystem::Tap(b->gameObject());  // the last one on stays on
  EXPECT_TRUE(b->isOn());
  // The old toggle reports off before the new one reports on, and the second tap on b adds
  // nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"a off", "b on"}));

  // Lifts the rule that one must stay on, so the same tap that was ignored above now leaves the
  // group with none.
  group->allowSwitchOff = true;
  EventSystem::Tap(b->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiControls, Image_FillAmountIsClampedToZeroOne) {
  struct Case {
    float set, expected;
  };
  const Case cases[] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.7f, 1}, {0, 0}, {1, 1}};
  auto* bar = Make<Image>("Nitro", *canvas, {});
  bar->type = Image::Type::Filled;
  for (const auto& c : cases) {
    bar->fillAmount(c.set);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.expected) << c.set;
  }
  // NaN compares false with both bounds, so a clamp made of plain comparisons can let it through.
  // It has to end as 0.
  bar->fillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(UiControls, InputField_FocusTypingLimitsAndEndOfEdit) {
  auto* age = Make<InputField>("Age", *canvas, {0, 0, 300, 80});
  auto* shown = Make<Text>("Text", *age, {0, 0, 300, 80});
  auto* hint = Make<Text>("Placeholder", *age, {0, 0, 300, 80});
  age->textComponent = shown;
  age->placeholder = hint;
  age->characterLimit = 2;
  // Returning 0 drops the character. Anything else is what gets inserted.
  age->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c >= '0' && c <= '9' ? c : 0; };
  std::vector<std::string> changes, ends;
  age->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  age->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  EventSystem::TypeText("9");  // nothing focused yet
  EXPECT_EQ(age->text(), "");

  EXPECT_EQ(EventSystem::Tap(age->gameObject()), "");
  EXPECT_EQ(EventSystem::FocusedInputField(), age);
  // 2 is taken, a is dropped by the validator, 5 is taken, and 7 is over the limit of 2
  // characters. Each accepted character sends its own change event, hence "2" and then "25".
  EventSystem::TypeText("2a57");
  EXPECT_EQ(age->text(), "25");
  EXPECT_EQ(shown->text(), "25");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"2", "25"}));

  EventSystem::Backspace();
  EXPECT_EQ(age->text(), "2");

  // A press anywhere else ends the edit.
  EventSystem::PointerDown(0, {1000, 1000});
  EventSystem::PointerUp(0, {1000, 1000});
  EXPECT_EQ(EventSystem::FocusedInputField(), nullptr);
  // The end event carries the text as it stands after the backspace, and comes once.
  EXPECT_EQ(ends, (std::vector<std::string>{"2"}));
}

TEST_F(UiControls, InputField_LimitCountsCharactersNotBytes) {
  auto* name = Make<InputField>("Name", *canvas, {});
  name->characterLimit = 3;
  // Type works on the field directly and needs no focus. In UTF-8 ë takes two bytes, so "Zoë" is
  // three characters but four bytes, and one Backspace must remove both bytes of ë.
  name->Type("Zoë!x");
  EXPECT_EQ(name->text(), "Zoë");
  name->Backspace();
  EXPECT_EQ(name->text(), "Zo");
  // The limit also cuts text set from code.
  name->text("Alexander");
  EXPECT_EQ(name->text(), "Ale");
  // Gives focus without a tap, so that Submit has an edit to end.
  name->ActivateInputField();
  EventSystem::Submit();
  EXPECT_FALSE(name->isFocused());
}

TEST_F(UiControls, ToggleGroup_TurningOnAHiddenToggleTurnsTheOthersOff) {
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  auto* page = Make<Image>("Page", *canvas, {0, 0, 400, 400});
  auto* easy = Make<Toggle>("Easy", *canvas, {0, 0, 100, 100});
  auto* hard = Make<Toggle>("Hard", *page, {200, 0, 100, 100});
  easy->group(group);
  hard->group(group);
  easy->isOn(true);
  page->gameObject().SetActive(false);

  hard->isOn(true);  // chosen from code while its page is hidden
  EXPECT_TRUE(hard->isOn());
  EXPECT_FALSE(easy->isOn());
  page->gameObject().SetActive(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{hard}));

  // Joining a group on, from a hidden page, also leaves one on.
  auto* extra = Make<Toggle>("Extra", *page, {300, 0, 100, 100});
  page->gameObject().SetActive(false);
  // On before joining, so for a moment both hard and extra are on. The newcomer wins and hard is
  // turned off.
  extra->isOn(true);
  extra->group(group);
  // The page is still hidden here, so the list goes by which toggles are on, not by which can be
  // seen.
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{extra}));
}

TEST_F(UiControls, CanvasGroup_AlphaStaysWithinZeroOne) {
  struct Case {
    float set, expected;
  };
  const Case cases[] = {{0.25f, 0.25f}, {1.3f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  auto* panel = Make<Image>("Panel", *canvas, {0, 0, 100, 100});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  for (const auto& c : cases) {
    group->alpha(c.set);
    EXPECT_FLOAT_EQ(group->alpha(), c.expected) << c.set;
    // The element must draw with the clamped value too, not with the raw one that was set.
    EXPECT_FLOAT_EQ(panel->GroupAlpha(), c.expected) << c.set;
  }
}

TEST_F(UiControls, InputField_EditsAtTheCaret) {
  auto* name = Make<InputField>("Name", *canvas, {0, 0, 300, 80});
  using M = EventSystem::CaretMove;
  // Each step goes on from the text and caret the previous one left, so the order of the table
  // matters and one wrong step can fail those after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string text;
    int caret;
  };
  // The caret counts characters, not bytes. After "Zoe" it is at 3, two moves left put it at 1,
  // and typing ë there gives "Zëoe" with the caret at 2, though ë takes two bytes.
  const Step steps[] = {
      {"typed", [] { EventSystem::TypeText("Zoe"); }, "Zoe", 3},
      {"left twice, type", [] { EventSystem::MoveCaret(M::Left); EventSystem::MoveCaret(M::Left); EventSystem::TypeText("ë"); }, "Zëoe", 2},
      {"backspace before the caret", [] { EventSystem::Backspace(); }, "Zoe", 1},
      {"delete after the caret", [] { EventSystem::DeleteForward(); }, "Ze", 1},
      {"home, type", [] { EventSystem::MoveCaret(M::Home); EventSystem::TypeText("A"); }, "AZe", 1},
      {"backspace at the start", [] { EventSystem::MoveCaret(M::Home); EventSystem::Backspace(); }, "AZe", 0},
      {"left at the start stays", [] { EventSystem::MoveCaret(M::Left); }, "AZe", 0},
      {"end, right stays", [] { EventSystem::MoveCaret(M::End); EventSystem::MoveCaret(M::Right); }, "AZe", 3},
      {"delete at the end", [] { EventSystem::DeleteForward(); }, "AZe", 3},
  };
  // The steps send their input through EventSystem, which passes it to the focused field, so the
  // field needs focus first.
  ASSERT_EQ(EventSystem::Tap(name->gameObject()), "");
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(name->text(), s.text) << s.what;
    EXPECT_EQ(name->caretPosition(), s.caret) << s.what;
  }
  name->text("Rider");  // set from code: the caret goes to the end
  EXPECT_EQ(name->caretPosition(), 5);
}

TEST_F(UiControls, InputField_TakesNoTypingWhileItsFormIsLocked) {
  auto* form = Make<Image>("Form", *canvas, {0, 0, 600, 400});
  auto* name = Make<InputField>("Name", *form, {0, 0, 300, 80});
  ASSERT_EQ(EventSystem::Tap(name->gameObject()), "");
  EventSystem::TypeText("Al");
  // The group sits on the parent form, not on the field, so the lock has to be found further up
  // the hierarchy. It is set in the middle of an edit, when the field already has focus.
  auto* group = form->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  EventSystem::TypeText("ex");
  EventSystem::Backspace();
  EventSystem::DeleteForward();
  EXPECT_EQ(name->text(), "Al");
  group->interactable = true;
  // Typing resumes with no second tap, so focus and caret outlast the lock.
  EventSystem::TypeText("ex");
  EXPECT_EQ(name->text(), "Alex");
}

TEST_F(UiControls, InputField_BadBytesAndSigns) {
  struct Case {
    const char* what;
    InputField::CharacterValidation rule;
    std::vector<std::string> typed;  // each piece typed with the caret where the last left it
    std::string text;
  };
  using V = InputField::CharacterValidation;
  // The first literal is split because a hex escape takes in every hex digit that follows, and b
  // and c are hex digits. E2 announces a three-byte character, but b is no continuation byte, so
  // only E2 may be dropped. In the decimal case the second point and the last minus are refused,
  // which turns "-1.5.2-" into "-1.52".
  const Case cases[] = {
      {"a bad lead byte swallows nothing after it", V::None, {"a\xE2" "bc"}, "abc"},
      {"a cut-off character at the end", V::None, {"ok\xC3"}, "ok"},
      {"a stray continuation byte", V::None, {"\x80x"}, "x"},
      {"an overlong form is no character", V::None, {"\xC0\xAFz"}, "z"},
      {"a sign in front", V::Integer, {"-12"}, "-12"},
      {"a sign after a digit", V::Integer, {"1-2"}, "12"},
      {"a second sign", V::Integer, {"--3"}, "-3"},
      {"decimal: one point, one sign in front", V::Decimal, {"-1.5.2-"}, "-1.52"},
  };
  for (const auto& c : cases) {
    auto* field = Make<InputField>("Field", *canvas, {0, 0, 300, 80});
    field->characterValidation = c.rule;
    for (auto& piece : c.typed) field->Type(piece);
    EXPECT_EQ(field->text(), c.text) << c.what;
    // Removed at once, so fields from earlier cases do not pile up on the canvas in the same
    // place.
    DestroyImmediate(&field->gameObject());
  }
  // Nothing goes in front of a sign.
  auto* field = Make<InputField>("Signed", *canvas, {0, 0, 300, 80});
  field->characterValidation = V::Integer;
  field->Type("-5");
  // In front of the minus both the digit and a second sign must be refused: "7-5" and "--5" are no
  // whole numbers.
  field->caretPosition(0);
  field->Type("7-");
  EXPECT_EQ(field->text(), "-5");
}

// A panel that opens fades in over real time, also while the game stands
// still (a pause panel), and fades in afresh each time it opens; its
// controls take taps from the first frame.
TEST_F(UiControls, Appear_FadesInOverRealTimeEachTimeItOpens) {
  auto* panel = Make<Image>("Panel", *canvas, {100, 100, 600, 400});
  panel->gameObject().AddComponent<Appear>()->duration = 0.2f;
  auto* label = Make<Text>("Label", *panel, {120, 120, 200, 60});
  // Closed first, so that each SetActive(true) below counts as an opening.
  panel->gameObject().SetActive(false);
  // Stops game time, so only real time can move the fade on.
  Time::timeScale(0);
  // The second round shows that the fade starts again from low alpha instead of staying at the 1
  // reached before.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    panel->gameObject().SetActive(true);
    Frames(1);
    // Read from the label, a child of the panel, to show that the fade reaches what lies inside
    // it.
    const float early = label->DrawColor().a;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    Step(0.1f);
    EXPECT_GT(label->DrawColor().a, early);
    // Together with the 0.1 before, this passes the 0.2 duration, so alpha must stop at exactly 1.
    Step(0.2f);
    EXPECT_FLOAT_EQ(label->DrawColor().a, 1.0f);
    EXPECT_FLOAT_EQ(panel->DrawColor().a, 1.0f);
    panel->gameObject().SetActive(false);
  }
  // The time scale is not part of the panel, so it is put back by hand.
  Time::timeScale(1);
}
