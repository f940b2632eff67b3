// Pointer events: what a tap hits, where events go, clicks against drags,
// and the scripted taps, presses and drags.
#include <string>
#include <vector>

#include "UiTestScene.h"

using namespace kick;

namespace {

// Log shared by the Recorders of a test, one "name.event" string per call, in the order the calls
// arrive. It outlives the fixture, so SetUp empties it, and some tests empty it again halfway to
// look at one step alone.
std::vector<std::string> events;

// A hold area like the on-screen throttle: records every pointer event.
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Full data of the drag calls, filled by OnDrag alone; begin and end leave their mark only in
  // the log.
  std::vector<PointerEventData> drags;
  // The object's name goes in front, so a test with several objects can tell which one heard the
  // event, as in "Surface.begin". Presses() searches these strings for ".enter" and ".exit", so an
  // object name must not contain either.
  void Log(const char* what) { events.push_back(name() + "." + what); }
  void OnPointerDown(const PointerEventData&) override { Log("down"); }
  void OnPointerUp(const PointerEventData&) override { Log("up"); }
  void OnPointerClick(const PointerEventData&) override { Log("click"); }
  void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
  void OnPointerExit(const PointerEventData&) override { Log("exit"); }
  void OnBeginDrag(const PointerEventData&) override { Log("begin"); }
  void OnDrag(const PointerEventData& e) override {
    Log("drag");
    // Stores a copy, because the reference is only good for the call and the tests read the deltas
    // afterwards.
    drags.push_back(e);
  }
  void OnEndDrag(const PointerEventData&) override { Log("end"); }
};

// Only hears downs and ups (the hold button of the bikes).
struct HoldButton : Behaviour, IPointerDownHandler, IPointerUpHandler {
  // A flag, not a count: one up clears it, however many pointers pressed the object before.
  bool isPressed = false;
  void OnPointerDown(const PointerEventData&) override { isPressed = true; }
  void OnPointerUp(const PointerEventData&) override { isPressed = false; }
};

class UiEvents : public test::UiTest {
 protected:
  // Clears the log before the test builds its scene, so entries from an earlier test cannot reach
  // its expectations.
  void SetUp() override {
    UiTest::SetUp();
    events.clear();
    canvas = MakeCanvas();
  }
  // Enter/exit noise aside, the events in order.
  static std::vector<std::string> Presses() {
    // Builds a filtered copy and leaves the log as it is, so tests can still check the raw events
    // for emptiness.
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.find(".enter") == std::string::npos && e.find(".exit") == std::string::npos) out.push_back(e);
    return out;
  }
  Canvas* canvas = nullptr;
};

}  // namespace

// Probes points where the rectangles overlap in different ways. (150, 150) lies in Back and Front,
// and the later sibling wins; (550, 550) lies in Back and its Child, and the child wins.
TEST_F(UiEvents, Hit_TopmostElementWins_LaterSiblingDeeperChildHigherCanvas) {
  auto* back = Make<Image>("Back", *canvas, {0, 0, 1000, 1000});
  auto* front = Make<Image>("Front", *canvas, {100, 100, 200, 200});
  auto* child = Make<Image>("Child", *back, {500, 500, 100, 100});  // drawn after Back, before Front
  // Created before Later, yet Popup must still win where the two overlap: the canvas order of 10
  // outranks the order of creation.
  auto* overlay = MakeCanvas("Overlay", 10);
  auto* popup = Make<Image>("Popup", *overlay, {800, 800, 100, 100});
  auto* later = Make<Image>("Later", *canvas, {850, 850, 100, 100});  // later in the lower canvas

  EXPECT_EQ(EventSystem::Hit({150, 150}), &front->gameObject());
  EXPECT_EQ(EventSystem::Hit({550, 550}), &child->gameObject());
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());
  // (870, 870) lies in Back, Popup (800 to 900) and Later (850 to 950); the higher canvas decides.
  // The next point, (920, 920), is past Popup's edge, so Later gets it.
  EXPECT_EQ(EventSystem::Hit({870, 870}), &popup->gameObject());
  EXPECT_EQ(EventSystem::Hit({920, 920}), &later->gameObject());
  // Back ends at x = 1000, so no element lies here and the hit is null.
  EXPECT_EQ(EventSystem::Hit({1500, 50}), nullptr);
}

// Peels the stack at (50, 50), where Button, its parent Panel and Back all overlap. Each step
// takes one more element out of the hit test and expects the next one below.
TEST_F(UiEvents, Hit_SkipsInactiveParentsDisabledAndNonTargetsAndPassThroughGroups) {
  auto* back = Make<Image>("Back", *canvas, {0, 0, 400, 400});
  auto* panel = Make<Image>("Panel", *canvas, {0, 0, 400, 400});
  auto* button = Make<Button>("Button", *panel, {0, 0, 100, 100});
  // Button itself stays active here; its inactive parent is enough to take it out.
  panel->gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());

  panel->gameObject().SetActive(true);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &button->gameObject());

  // A child that is no raycast target uncovers its parent, not what lies behind the parent.
  button->raycastTarget = false;
  EXPECT_EQ(EventSystem::Hit({50, 50}), &panel->gameObject());

  // Turns off the Image but leaves its object active. Button is still no raycast target, so the
  // hit falls through to Back.
  panel->enabled(false);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());

  // Panel has to be hittable again first, or the next expectation would hold without the group
  // doing anything.
  panel->enabled(true);
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());
}

// Presses at (150, 150), moves and lifts, counting clicks. The cases put the drag threshold at 10
// px for 96 dpi and show it growing with the density: at 288 dpi, three times as dense, 20 px is
// still a tap and 30 px drags.
TEST_F(UiEvents, Click_IsAnUpOnTheObjectThatTookTheDown_UnlessADragBegan) {
  struct Case {
    const char* what;
    float dpi;
    bool onSurface;  // the button lies on a drag surface (a scroll view)
    // Both the move and the up use this point, so its distance from (150, 150) is the whole
    // travel: {159, 150} is 9 px.
    Vector2 upAt;
    bool clicks;
  };
  const Case cases[] = {
      {"still", 96, false, {150, 150}, true},
      {"a wobble with nothing to drag", 96, false, {190, 150}, true},
      {"released elsewhere", 96, false, {600, 600}, false},
      {"9 px on a surface", 96, true, {159, 150}, true},
      {"10 px on a surface drags", 96, true, {160, 150}, false},
      {"20 px at 288 dpi is still a tap", 288, true, {170, 150}, true},
      {"30 px at 288 dpi drags", 288, true, {180, 150}, false},
  };
  // The Recorder makes this a drag surface, since it handles drags; the button is its child, so a
  // drag that starts on the button can bubble up to it.
  auto* surface = Make<Image>("Surface", *canvas, {0, 0, 400, 400})->gameObject().AddComponent<Recorder>();
  auto* button = Make<Button>("Play", *surface, {100, 100, 200, 200});
  // Gives the "released elsewhere" case another element under the finger at (600, 600), well
  // outside the button.
  Make<Image>("Elsewhere", *canvas, {500, 500, 200, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  for (const auto& c : cases) {
    Screen::SetDpi(c.dpi);
    // Disabling the Recorder takes the drag handler away but keeps the scene. With nothing to
    // drag, even a 40 px wobble inside the button stays a click.
    surface->enabled(c.onSurface);
    // The scene and the listener are shared by the cases, so the count starts again for each.
    clicks = 0;
    EventSystem::PointerDown(0, {150, 150});
    EventSystem::PointerMove(0, c.upAt);
    EventSystem::PointerUp(0, c.upAt);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
  }
}

TEST_F(UiEvents, NonInteractableButton_CatchesTheTapButDoesNotClick) {
  // Lies under the locked button and would log a down if the tap fell through.
  auto* behind = Make<Image>("Behind", *canvas, {0, 0, 500, 500})->gameObject().AddComponent<Recorder>();
  auto* button = Make<Button>("Locked", *canvas, {0, 0, 200, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->interactable(false);
  EXPECT_EQ(button->state(), Selectable::State::Disabled);

  EventSystem::PointerDown(0, {50, 50});
  EventSystem::PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Presses().empty()) << "the locked button must not let the tap through";

  // The same tap on the same button now clicks, so the lock alone held back the first one.
  button->interactable(true);
  EventSystem::PointerDown(0, {50, 50});
  EventSystem::PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, 1);
  (void)behind;
}

// The button's own flag is never touched; the group on its parent locks it, and Tap names the
// button, not the group, in its answer.
TEST_F(UiEvents, CanvasGroupNotInteractable_LocksTheButtonsBelowIt) {
  auto* panel = Make<Image>("Panel", *canvas, {0, 0, 500, 500});
  auto* button = Make<Button>("Ok", *panel, {0, 0, 100, 100});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(EventSystem::Tap(button->gameObject()), "Ok is not interactable");
  group->interactable = true;
  EXPECT_EQ(EventSystem::Tap(button->gameObject()), "");
}

// The finger lands on Icon, which handles nothing, and the events are logged under Area's name.
// The up comes before the click.
TEST_F(UiEvents, Events_BubbleToTheFirstParentWithAHandler) {
  auto* area = Make<Image>("Area", *canvas, {0, 0, 500, 500});
  auto* recorder = area->gameObject().AddComponent<Recorder>();
  auto* icon = Make<Image>("Icon", *area, {100, 100, 50, 50});  // no handler of its own

  EventSystem::PointerDown(3, {120, 120});
  EventSystem::PointerUp(3, {120, 120});
  EXPECT_EQ(Presses(), (std::vector<std::string>{"Area.down", "Area.up", "Area.click"}));

  // A disabled handler does not count; the event goes on up (here: nowhere).
  events.clear();
  // No other parent has a handler, so even enter and exit must stay out of the log; that is why
  // the raw list is checked here and not Presses().
  recorder->enabled(false);
  EventSystem::PointerDown(3, {120, 120});
  EventSystem::PointerUp(3, {120, 120});
  EXPECT_TRUE(events.empty());
  (void)icon;
}

// The up belongs to the object that took the down, not to what lies under the finger at the end.
// Otherwise a thumb sliding off the throttle would leave it stuck on.
TEST_F(UiEvents, HoldButton_LetsGoWhenTheFingerLiftsAfterSlidingOff) {
  auto* hold = Make<Image>("Throttle", *canvas, {0, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  EventSystem::PointerDown(0, {100, 100});
  EXPECT_TRUE(hold->isPressed);
  EventSystem::PointerMove(0, {900, 900});
  EXPECT_TRUE(hold->isPressed);
  EventSystem::PointerUp(0, {900, 900});
  EXPECT_FALSE(hold->isPressed);
}

// One move can start the drag and report it: the step to x = 200 is 100 px from the press, so
// begin and the first drag both come from it. At the end the up comes before the end of the drag,
// and no click follows.
TEST_F(UiEvents, Drag_BeginsAtTheThreshold_ReportsDeltas_AndEndsOnTheDraggedObject) {
  auto* surface = Make<Image>("Steer", *canvas, {0, 0, 800, 400})->gameObject().AddComponent<Recorder>();
  EventSystem::PointerDown(0, {100, 100});
  EventSystem::PointerMove(0, {105, 100});  // under the threshold: no drag yet
  EventSystem::PointerMove(0, {200, 100});
  // The surface ends at x = 800. The drag stays with the object it began on, so this move is still
  // reported there.
  EventSystem::PointerMove(0, {1000, 100});  // off the surface, still its drag
  EventSystem::PointerUp(0, {1000, 100});

  EXPECT_EQ(Presses(), (std::vector<std::string>{"Steer.down", "Steer.begin", "Steer.drag", "Steer.drag",
                                                 "Steer.up", "Steer.end"}));
  ASSERT_EQ(surface->drags.size(), 2u);
  // Measured from the previous move, not from the press: 200 - 105 = 95. The 5 px below the
  // threshold appear in no delta, so code that needs the full travel must use position minus
  // pressPosition.
  EXPECT_EQ(surface->drags[0].delta, (Vector2{95, 0}));
  EXPECT_EQ(surface->drags[0].position, (Vector2{200, 100}));
  EXPECT_EQ(surface->drags[0].pressPosition, (Vector2{100, 100}));
  EXPECT_TRUE(surface->drags[0].dragging);
  EXPECT_EQ(surface->drags[1].delta, (Vector2{800, 0}));
}

// Button takes the down, but the drag bubbles to Surface, its parent. That is why the log has
// neither "Surface.down" nor "Surface.up".
TEST_F(UiEvents, DragOverAParentSurface_ReleasesTheButtonUnclicked) {
  auto* surface = Make<Image>("Surface", *canvas, {0, 0, 800, 800})->gameObject().AddComponent<Recorder>();
  auto* button = Make<Button>("Button", *surface, {0, 0, 100, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  EventSystem::PointerDown(0, {50, 50});
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  // 30 px from the press but still inside the button: the start of the drag releases it, not
  // leaving its rectangle.
  EventSystem::PointerMove(0, {50, 80});
  EXPECT_NE(button->state(), Selectable::State::Pressed);
  // Comes back to 10 px from the press point, over the button. A drag that has begun is not
  // undone, so the up must not click.
  EventSystem::PointerMove(0, {50, 60});
  EventSystem::PointerUp(0, {50, 60});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Presses(), (std::vector<std::string>{"Surface.begin", "Surface.drag", "Surface.drag", "Surface.end"}));
}

// The mouse hovers without being pressed, so a move alone highlights the button. Asked without a
// pointer id, the query answers for the mouse here.
TEST_F(UiEvents, Mouse_HighlightsWhatItHoversAndKnowsWhenItIsOverTheUi) {
  auto* button = Make<Button>("Play", *canvas, {100, 100, 200, 200});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EventSystem::PointerMove(EventSystem::kMousePointer, {150, 150});
  EXPECT_EQ(button->state(), Selectable::State::Highlighted);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EventSystem::PointerMove(EventSystem::kMousePointer, {600, 600});
  EXPECT_EQ(button->state(), Selectable::State::Normal);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  // Fingers are over the UI only while down.
  EventSystem::PointerDown(2, {150, 150});
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
  // Lifts where it went down, so it is the lift and not the place that ends being over the UI.
  EventSystem::PointerUp(2, {150, 150});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
}

// The reasons come in a fixed order. Ok is the last sibling on the same 10x10 spot and so lies
// over Locked, yet Locked is reported as not interactable: that check comes before the one for
// covering elements.
TEST_F(UiEvents, ScriptedActions_ReportWhyTheyCannotAct) {
  auto* plain = GameObject::Create("Plain", &canvas->transform());
  auto* hidden = Make<Button>("Hidden", *canvas, {0, 0, 10, 10});
  hidden->gameObject().SetActive(false);
  auto* locked = Make<Button>("Locked", *canvas, {0, 0, 10, 10});
  locked->interactable(false);
  auto* ok = Make<Button>("Ok", *canvas, {0, 0, 10, 10});

  struct Case {
    GameObject* object;
    std::string tap;
  };
  const Case cases[] = {
      {plain, "Plain has no UI element"},
      {&hidden->gameObject(), "Hidden is not active"},
      {&locked->gameObject(), "Locked is not interactable"},
      {&ok->gameObject(), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventSystem::Tap(*c.object), c.tap);
    // Drag refuses for the same reasons, in the same words, as Tap.
    EXPECT_EQ(EventSystem::Drag(*c.object, {10, 0}), c.tap);
  }
  // Press and Release keep state between calls: a release needs an earlier press, and a second
  // press on a held object is refused.
  EXPECT_EQ(EventSystem::Release(ok->gameObject()), "Ok is not pressed");
  EXPECT_EQ(EventSystem::Press(ok->gameObject()), "");
  EXPECT_EQ(EventSystem::Press(ok->gameObject()), "Ok is already pressed");
  EXPECT_EQ(EventSystem::Release(ok->gameObject()), "");
  // The missing element is reported before the missing press.
  EXPECT_EQ(EventSystem::Release(*plain), "Plain has no UI element");
}

// By default the scripted actions behave like a finger at the object's centre, so what lies on top
// there decides. Reach::Direct skips that question.
TEST_F(UiEvents, ScriptedTap_AsAFingerIsTakenByWhatCoversIt_DirectActsOnTheObject) {
  auto* garage = Make<Image>("Garage", *canvas, {0, 0, 1920, 1080});
  auto* buy = Make<Button>("Buy", *garage, {100, 100, 300, 100});
  Make<Image>("BuyIcon", *buy, {200, 120, 60, 60});              // a child takes the tap for its button
  auto* label = Make<Text>("BuyLabel", *buy, {100, 100, 300, 100});
  label->raycastTarget = false;                                  // a finger goes through to the button
  auto* hint = Make<Text>("Hint", *canvas, {1500, 900, 100, 50});  // on no raycast target at all
  hint->raycastTarget = false;
  int buys = 0;
  buy->onClick.AddListener([&] { ++buys; });

  struct Case {
    GameObject* object;
    std::string error;
  };
  // Buy and BuyLabel share the centre (250, 150), where BuyIcon is the topmost target; its click
  // bubbles up to Buy. Hint's centre, (1550, 925), falls on Garage, which is no part of Hint.
  const Case open[] = {{&buy->gameObject(), ""},
                       {&label->gameObject(), ""},
                       {&hint->gameObject(), "Hint is covered by Garage"}};
  for (const auto& c : open) EXPECT_EQ(EventSystem::Tap(*c.object), c.error) << c.object->name();
  // One click came through Buy and one through its label; the refused tap on Hint added none.
  EXPECT_EQ(buys, 2);

  // A popup over the garage: the garage's buttons are out of reach.
  auto* popups = MakeCanvas("Popups", 5);
  auto* popup = Make<Image>("Popup", *popups, {0, 0, 1920, 1080});
  buys = 0;
  EXPECT_EQ(EventSystem::Tap(buy->gameObject()), "Buy is covered by Popup");
  EXPECT_EQ(EventSystem::Press(buy->gameObject()), "Buy is covered by Popup");
  EXPECT_EQ(EventSystem::Drag(buy->gameObject(), {50, 0}), "Buy is covered by Popup");
  // Asks the same question without acting, and gives the same text the refused actions gave.
  EXPECT_EQ(EventSystem::CoveredBy(buy->gameObject()), "Buy is covered by Popup");
  EXPECT_EQ(buys, 0);
  EXPECT_EQ(EventSystem::Tap(buy->gameObject(), EventSystem::Reach::Direct), "");
  EXPECT_EQ(buys, 1);

  // A popup that lets taps through covers nothing; one hidden covers nothing either.
  popup->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::CoveredBy(buy->gameObject()), "");
  popup->gameObject().SetActive(false);
  // Hint is no target itself, and with Garage out as well nothing is left at its centre, so the
  // answer changes from "covered by" to "nothing takes taps".
  garage->raycastTarget = false;
  EXPECT_EQ(EventSystem::Tap(hint->gameObject()), "nothing takes taps at the centre of Hint");
  buy->transform().localPosition({-1000, 0, 0});  // slid out of the screen
  EXPECT_EQ(EventSystem::Tap(buy->gameObject()), "Buy is off the screen");
}

// The scripted actions must pick pointers of their own. If they reused the first script finger,
// their ups would let go of the throttle held by hand here.
TEST_F(UiEvents, ScriptedTaps_NeverLiftAFingerTheScriptHolds) {
  auto* gas = Make<Image>("Gas", *canvas, {1700, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  auto* pause = Make<Button>("Pause", *canvas, {900, 900, 100, 100});
  int pauses = 0;
  pause->onClick.AddListener([&] { ++pauses; });
  // The script's finger 0 holds the throttle.
  EventSystem::PointerDown(EventSystem::kFirstScriptFinger + 0, {1800, 100});
  ASSERT_TRUE(gas->isPressed);
  EXPECT_EQ(EventSystem::Tap(pause->gameObject()), "");
  EXPECT_EQ(EventSystem::Press(pause->gameObject()), "");
  EXPECT_EQ(EventSystem::Release(pause->gameObject()), "");
  EXPECT_EQ(EventSystem::Drag(pause->gameObject(), {5, 0}), "");
  // Tap gives one click, Press with Release the second. The Drag gives the third: Pause has no
  // drag handler above it, so the short slide ends as a click.
  EXPECT_EQ(pauses, 3);
  EXPECT_TRUE(gas->isPressed) << "the throttle finger stays down";
  EXPECT_TRUE(EventSystem::IsPointerDown(EventSystem::kFirstScriptFinger));
  EventSystem::PointerUp(EventSystem::kFirstScriptFinger, {1800, 100});
  EXPECT_FALSE(gas->isPressed);
}

// Each press holds its own pointer, and Release finds it by the object. Letting go of Left,
// pressed last, must leave Gas held.
TEST_F(UiEvents, ScriptedPresses_HoldSeveralControlsAtOnce) {
  auto* gas = Make<Image>("Gas", *canvas, {1700, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  auto* left = Make<Image>("Left", *canvas, {0, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  EXPECT_EQ(EventSystem::Press(gas->gameObject()), "");
  EXPECT_EQ(EventSystem::Press(left->gameObject()), "");
  EXPECT_TRUE(gas->isPressed);
  EXPECT_TRUE(left->isPressed);
  EXPECT_EQ(EventSystem::Release(left->gameObject()), "");
  EXPECT_TRUE(gas->isPressed);
  EXPECT_FALSE(left->isPressed);
  EXPECT_EQ(EventSystem::Release(gas->gameObject()), "");
  EXPECT_FALSE(gas->isPressed);
}

TEST_F(UiEvents, ScriptedDrag_MovesByCanvasUnitsInScreenPixels) {
  Screen::SetSize(960, 540);  // half the reference: 1 canvas unit = 0.5 px
  auto* surface = Make<Image>("Steer", *canvas, {0, 0, 800, 400})->gameObject().AddComponent<Recorder>();
  // The distance is in canvas units and the deltas are in screen pixels: 200 units at 0.5 px each
  // make 100 px.
  EXPECT_EQ(EventSystem::Drag(surface->gameObject(), {200, 0}), "");
  ASSERT_FALSE(surface->drags.empty());
  float total = 0;
  // Adds up the deltas because the number of moves a scripted drag makes is not part of the check,
  // only their sum.
  for (auto& d : surface->drags) total += d.delta.x;
  EXPECT_NEAR(total, 100, 1e-3f);
  EXPECT_EQ(Presses().back(), "Steer.end");
}

TEST_F(UiEvents, EventTrigger_HandsPointerEventsToItsLists) {
  auto* trigger = Make<Image>("Drag", *canvas, {0, 0, 500, 500})->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->onBeginDrag.AddListener([&](const PointerEventData&) { seen.push_back("begin"); });
  // The cast to int keeps the text short: a float would print as "50.000000". The delta is 150 -
  // 100 = 50, and the begin that precedes it uses none of it up.
  trigger->onDrag.AddListener([&](const PointerEventData& e) { seen.push_back("drag " + std::to_string(int(e.delta.x))); });
  trigger->onEndDrag.AddListener([&](const PointerEventData&) { seen.push_back("end"); });
  EventSystem::PointerDown(0, {100, 100});
  EventSystem::PointerMove(0, {150, 100});
  EventSystem::PointerUp(0, {150, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag 50", "end"}));
}

TEST_F(UiEvents, ANewEngine_ForgetsPointersHeldInThePreviousOne) {
  auto* hold = Make<Image>("Gas", *canvas, {0, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  EventSystem::PointerDown(0, {100, 100});
  EXPECT_TRUE(EventSystem::IsPointerDown(0));
  (void)hold;
  // Resets first, since a plain assignment would build the new engine while the old one still
  // exists. Finger 0 is never lifted, and neither hold nor canvas is used after this line.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(EventSystem::IsPointerDown(0));
  EventSystem::PointerUp(0, {100, 100});  // nothing to release, nothing to crash on
}

namespace {

// Destroys an object at once from inside one of its pointer events.
struct SelfDestruct : Behaviour,
                      IPointerDownHandler,
                      IPointerEnterHandler,
                      IPointerExitHandler,
                      IPointerUpHandler,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler {
  // Fires once: Go clears it when the named event arrives.
  std::string onEvent;  // "down", "enter", "exit", "up", "begin", "drag" or "end"
  Handle<GameObject> victim;  // the object to destroy (its own when unset)
  // Looks up the target and clears onEvent before destroying. The destruction may take this
  // component with it, so no member can be read afterwards, and a pointer event raised along the
  // way finds nothing left to fire.
  void Go(const char* what) {
    if (onEvent != what) return;
    GameObject* g = victim ? victim.get() : &gameObject();
    onEvent.clear();
    DestroyImmediate(g);
  }
  void OnPointerDown(const PointerEventData&) override { Go("down"); }
  void OnPointerEnter(const PointerEventData&) override { Go("enter"); }
  void OnPointerExit(const PointerEventData&) override { Go("exit"); }
  void OnPointerUp(const PointerEventData&) override { Go("up"); }
  void OnBeginDrag(const PointerEventData&) override { Go("begin"); }
  void OnDrag(const PointerEventData&) override { Go("drag"); }
  void OnEndDrag(const PointerEventData&) override { Go("end"); }
};

}  // namespace

// Runs one gesture over Card with the bomb set to a different event each time: down on Card,
// across to Next, back and up. The later events then have to cope with an object that has gone.
TEST_F(UiEvents, AHandlerDestroyingItsObjectAtOnce_LeavesTheEventSystemSound) {
  struct Case {
    const char* event;
    bool victimIsNext;  // the exit handler destroys what the finger comes into
  };
  const Case cases[] = {{"down", false}, {"enter", false}, {"up", false},  {"exit", true},
                        {"begin", false}, {"drag", false}, {"end", false}};
  for (const auto& c : cases) {
    auto* area = Make<Image>("Area", *canvas, {0, 0, 400, 400});
    auto* card = Make<Image>("Card", *area, {0, 0, 200, 200});
    auto* next = Make<Image>("Next", *area, {200, 0, 200, 200});
    // Gives Next a component that reacts to pointers, so the exit case destroys something the
    // finger was about to affect.
    next->gameObject().AddComponent<Button>();
    auto* bomb = card->gameObject().AddComponent<SelfDestruct>();
    bomb->onEvent = c.event;
    if (c.victimIsNext) bomb->victim = &next->gameObject();

    EventSystem::PointerDown(0, {100, 100});
    // This 200 px step leaves Card for Next and also passes the drag threshold, so exit, begin and
    // drag can all go off in a single move.
    EventSystem::PointerMove(0, {300, 100});
    EventSystem::PointerMove(0, {100, 100});
    EventSystem::PointerUp(0, {100, 100});
    // The finger must count as lifted even if the object it pressed was destroyed before the up.
    EXPECT_FALSE(EventSystem::IsPointerDown(0)) << c.event;
    // The next tap finds what is left.
    EventSystem::PointerDown(1, {300, 100});
    EventSystem::PointerUp(1, {300, 100});
    // Takes whatever is left of Card and Next with it, so the next case builds on an empty canvas.
    DestroyImmediate(&area->gameObject());
  }
}

// Popup is on the higher canvas and its unscaled rectangle (760 to 1160 by 340 to 740) contains
// Play, so only the zero scale lets the tap through.
TEST_F(UiEvents, AZeroSizedPopupCatchesNoTap) {
  auto* play = Make<Button>("Play", *canvas, {900, 500, 120, 80});
  int plays = 0;
  play->onClick.AddListener([&] { ++plays; });
  auto* popups = MakeCanvas("Popups", 5);
  auto* popup = Make<Image>("Popup", *popups, {760, 340, 400, 400});  // centred on Play
  popup->transform().localScale(Vector3::Zero());  // about to grow in
  Vector2 centre = play->ScreenCenter();
  EXPECT_EQ(EventSystem::Hit(centre), &play->gameObject());
  EXPECT_EQ(EventSystem::Tap(play->gameObject()), "");
  EXPECT_EQ(plays, 1);
  // At half scale it has an area again and takes the same point from Play.
  popup->transform().localScale({0.5f, 0.5f, 1});
  EXPECT_EQ(EventSystem::Hit(centre), &popup->gameObject());
}

// Two held pointers have to end differently: the button must not click, while the hold button must
// hear its up or the throttle would stay on.
TEST_F(UiEvents, LosingTheWindow_LetsGoOfAHeldButtonWithoutClickingIt) {
  auto* pause = Make<Button>("Pause", *canvas, {900, 900, 100, 100});
  auto* gas = Make<Image>("Gas", *canvas, {1700, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  int pauses = 0;
  pause->onClick.AddListener([&] { ++pauses; });
  EventSystem::PointerDown(EventSystem::kMousePointer, {950, 950});
  EventSystem::PointerDown(0, {1800, 100});
  ASSERT_TRUE(gas->isPressed);

  EventSystem::ReleaseAll();
  EXPECT_EQ(pauses, 0) << "a press let go by the focus loss is not a tap";
  EXPECT_FALSE(gas->isPressed) << "a hold button still gets its up";
  EXPECT_FALSE(EventSystem::IsPointerDown(EventSystem::kMousePointer));
  // The press is already forgotten, so this late up has nothing to complete and must not count as
  // a click.
  EventSystem::PointerUp(EventSystem::kMousePointer, {950, 950});  // the real up, once focus is back
  EXPECT_EQ(pauses, 0);
}

// Sets up four kinds of hold at once: a finger on a hold button, a finger in the middle of a drag,
// the mouse on a button and a scripted press.
TEST_F(UiEvents, CancelAll_LetsEveryPointerGoWithoutAClick) {
  auto* gas = Make<Image>("Gas", *canvas, {1700, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  auto* steer = Make<Image>("Steer", *canvas, {0, 0, 800, 400})->gameObject().AddComponent<Recorder>();
  auto* pause = Make<Button>("Pause", *canvas, {900, 900, 100, 100});
  int pauses = 0;
  pause->onClick.AddListener([&] { ++pauses; });

  EventSystem::PointerDown(0, {1800, 100});  // the throttle
  EventSystem::PointerDown(1, {100, 100});   // steering, dragging
  EventSystem::PointerMove(1, {300, 100});
  EventSystem::PointerDown(EventSystem::kMousePointer, {950, 950});
  // Gas is now held twice, by finger 0 and by the script; cancelling has to end both.
  ASSERT_EQ(EventSystem::Press(gas->gameObject(), EventSystem::Reach::Direct), "");
  // Drops the down, begin and drag of the set-up, so the expectation below sees just what
  // CancelAll sends.
  events.clear();

  EventSystem::CancelAll();
  EXPECT_FALSE(gas->isPressed);
  EXPECT_EQ(Presses(), (std::vector<std::string>{"Steer.up", "Steer.end"}));
  EXPECT_EQ(pauses, 0);
  for (int id : {0, 1, EventSystem::kMousePointer}) EXPECT_FALSE(EventSystem::IsPointerDown(id)) << id;
  // Scripted presses are forgotten along with the real pointers, so the script cannot release one
  // that was cancelled.
  EXPECT_EQ(EventSystem::Release(gas->gameObject()), "Gas is not pressed");
  // Their late ups find nothing to do.
  EventSystem::PointerUp(EventSystem::kMousePointer, {950, 950});
  EventSystem::PointerUp(0, {1800, 100});
  EXPECT_EQ(pauses, 0);
  (void)steer;
}

// The mouse creeps 10 px at a time inside the area both buttons share, so a change of highlight
// can only come from the scene. Four ways of changing it are tried in turn.
TEST_F(UiEvents, Moves_SeeWhatHandlersAndFramesChanged) {
  auto* back = Make<Button>("Back", *canvas, {0, 0, 400, 400});
  auto* panel = Make<Button>("Panel", *canvas, {0, 0, 400, 400});
  // Starts hidden, since as the later sibling it would otherwise take the hover and the click
  // meant for Back.
  panel->gameObject().SetActive(false);
  back->onClick.AddListener([&] { panel->gameObject().SetActive(true); });  // a click opens a panel on top

  EventSystem::PointerMove(EventSystem::kMousePointer, {100, 100});
  EXPECT_EQ(back->state(), Selectable::State::Highlighted);
  EventSystem::PointerDown(EventSystem::kMousePointer, {100, 100});
  EventSystem::PointerUp(EventSystem::kMousePointer, {100, 100});
  EventSystem::PointerMove(EventSystem::kMousePointer, {110, 100});
  EXPECT_EQ(panel->state(), Selectable::State::Highlighted) << "the panel a handler opened";

  // Changed by the frame (a behaviour, a tween), not by a handler.
  panel->gameObject().SetActive(false);
  // The change above is made by the test, not by a handler; a frame has to pass before the move is
  // expected to see it.
  Frames(1);
  EventSystem::PointerMove(EventSystem::kMousePointer, {120, 100});
  EXPECT_EQ(back->state(), Selectable::State::Highlighted);

  // Changed between two moves by code outside a handler: it says so.
  panel->gameObject().SetActive(true);
  // No frame passes here, so the caller has to announce the change itself before the next move.
  EventSystem::InvalidateHits();
  EventSystem::PointerMove(EventSystem::kMousePointer, {130, 100});
  EXPECT_EQ(panel->state(), Selectable::State::Highlighted);

  // Destroyed at once between two moves: the list is made again.
  DestroyImmediate(&panel->gameObject());
  // Needs neither a frame nor InvalidateHits: destroying the object is enough for the move to find
  // Back again.
  EventSystem::PointerMove(EventSystem::kMousePointer, {140, 100});
  EXPECT_EQ(back->state(), Selectable::State::Highlighted);
}
