// Pointer events: what a tap hits, where events go, clicks against drags,
// and the scripted taps, presses and drags.
#include <string>
#include <vector>

#include "UiTestScene.h"

using namespace kick;

namespace {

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
  std::vector<PointerEventData> drags;
  void Log(const char* what) { events.push_back(name() + "." + what); }
  void OnPointerDown(const PointerEventData&) override { Log("down"); }
  void OnPointerUp(const PointerEventData&) override { Log("up"); }
  void OnPointerClick(const PointerEventData&) override { Log("click"); }
  void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
  void OnPointerExit(const PointerEventData&) override { Log("exit"); }
  void OnBeginDrag(const PointerEventData&) override { Log("begin"); }
  void OnDrag(const PointerEventData& e) override {
    Log("drag");
    drags.push_back(e);
  }
  void OnEndDrag(const PointerEventData&) override { Log("end"); }
};

// Only hears downs and ups (the hold button of the bikes).
struct HoldButton : Behaviour, IPointerDownHandler, IPointerUpHandler {
  bool isPressed = false;
  void OnPointerDown(const PointerEventData&) override { isPressed = true; }
  void OnPointerUp(const PointerEventData&) override { isPressed = false; }
};

class UiEvents : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events.clear();
    canvas = MakeCanvas();
  }
  // Enter/exit noise aside, the events in order.
  static std::vector<std::string> Presses() {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.find(".enter") == std::string::npos && e.find(".exit") == std::string::npos) out.push_back(e);
    return out;
  }
  Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiEvents, Hit_TopmostElementWins_LaterSiblingDeeperChildHigherCanvas) {
  auto* back = Make<Image>("Back", *canvas, {0, 0, 1000, 1000});
  auto* front = Make<Image>("Front", *canvas, {100, 100, 200, 200});
  auto* child = Make<Image>("Child", *back, {500, 500, 100, 100});  // drawn after Back, before Front
  auto* overlay = MakeCanvas("Overlay", 10);
  auto* popup = Make<Image>("Popup", *overlay, {800, 800, 100, 100});
  auto* later = Make<Image>("Later", *canvas, {850, 850, 100, 100});  // later in the lower canvas

  EXPECT_EQ(EventSystem::Hit({150, 150}), &front->gameObject());
  EXPECT_EQ(EventSystem::Hit({550, 550}), &child->gameObject());
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());
  EXPECT_EQ(EventSystem::Hit({870, 870}), &popup->gameObject());
  EXPECT_EQ(EventSystem::Hit({920, 920}), &later->gameObject());
  EXPECT_EQ(EventSystem::Hit({1500, 50}), nullptr);
}

TEST_F(UiEvents, Hit_SkipsInactiveParentsDisabledAndNonTargetsAndPassThroughGroups) {
  auto* back = Make<Image>("Back", *canvas, {0, 0, 400, 400});
  auto* panel = Make<Image>("Panel", *canvas, {0, 0, 400, 400});
  auto* button = Make<Button>("Button", *panel, {0, 0, 100, 100});
  panel->gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());

  panel->gameObject().SetActive(true);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &button->gameObject());

  button->raycastTarget = false;
  EXPECT_EQ(EventSystem::Hit({50, 50}), &panel->gameObject());

  panel->enabled(false);
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());

  panel->enabled(true);
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::Hit({50, 50}), &back->gameObject());
}

TEST_F(UiEvents, Click_IsAnUpOnTheObjectThatTookTheDown_WithinTheDragThreshold) {
  struct Case {
    const char* what;
    Vector2 upAt;
    bool clicks;
  };
  const Case cases[] = {
      {"still", {150, 150}, true},
      {"moved 9 px", {159, 150}, true},
      {"moved 10 px", {160, 150}, false},
      {"released elsewhere", {600, 600}, false},
  };
  auto* button = Make<Button>("Play", *canvas, {100, 100, 200, 200});
  Make<Image>("Elsewhere", *canvas, {500, 500, 200, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  for (const auto& c : cases) {
    clicks = 0;
    EventSystem::PointerDown(0, {150, 150});
    EventSystem::PointerMove(0, c.upAt);
    EventSystem::PointerUp(0, c.upAt);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
  }
}

TEST_F(UiEvents, NonInteractableButton_CatchesTheTapButDoesNotClick) {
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

  button->interactable(true);
  EventSystem::PointerDown(0, {50, 50});
  EventSystem::PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, 1);
  (void)behind;
}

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

TEST_F(UiEvents, Events_BubbleToTheFirstParentWithAHandler) {
  auto* area = Make<Image>("Area", *canvas, {0, 0, 500, 500});
  auto* recorder = area->gameObject().AddComponent<Recorder>();
  auto* icon = Make<Image>("Icon", *area, {100, 100, 50, 50});  // no handler of its own

  EventSystem::PointerDown(3, {120, 120});
  EventSystem::PointerUp(3, {120, 120});
  EXPECT_EQ(Presses(), (std::vector<std::string>{"Area.down", "Area.up", "Area.click"}));

  // A disabled handler does not count; the event goes on up (here: nowhere).
  events.clear();
  recorder->enabled(false);
  EventSystem::PointerDown(3, {120, 120});
  EventSystem::PointerUp(3, {120, 120});
  EXPECT_TRUE(events.empty());
  (void)icon;
}

TEST_F(UiEvents, HoldButton_LetsGoWhenTheFingerLiftsAfterSlidingOff) {
  auto* hold = Make<Image>("Throttle", *canvas, {0, 0, 200, 200})->gameObject().AddComponent<HoldButton>();
  EventSystem::PointerDown(0, {100, 100});
  EXPECT_TRUE(hold->isPressed);
  EventSystem::PointerMove(0, {900, 900});
  EXPECT_TRUE(hold->isPressed);
  EventSystem::PointerUp(0, {900, 900});
  EXPECT_FALSE(hold->isPressed);
}

TEST_F(UiEvents, Drag_BeginsAtTheThreshold_ReportsDeltas_AndEndsOnTheDraggedObject) {
  auto* surface = Make<Image>("Steer", *canvas, {0, 0, 800, 400})->gameObject().AddComponent<Recorder>();
  EventSystem::PointerDown(0, {100, 100});
  EventSystem::PointerMove(0, {105, 100});  // under the threshold: no drag yet
  EventSystem::PointerMove(0, {200, 100});
  EventSystem::PointerMove(0, {1000, 100});  // off the surface, still its drag
  EventSystem::PointerUp(0, {1000, 100});

  EXPECT_EQ(Presses(), (std::vector<std::string>{"Steer.down", "Steer.begin", "Steer.drag", "Steer.drag",
                                                 "Steer.up", "Steer.end"}));
  ASSERT_EQ(surface->drags.size(), 2u);
  EXPECT_EQ(surface->drags[0].delta, (Vector2{95, 0}));
  EXPECT_EQ(surface->drags[0].position, (Vector2{200, 100}));
  EXPECT_EQ(surface->drags[0].pressPosition, (Vector2{100, 100}));
  EXPECT_TRUE(surface->drags[0].dragging);
  EXPECT_EQ(surface->drags[1].delta, (Vector2{800, 0}));
}

TEST_F(UiEvents, DragOverAParentSurface_ReleasesTheButtonUnclicked) {
  auto* surface = Make<Image>("Surface", *canvas, {0, 0, 800, 800})->gameObject().AddComponent<Recorder>();
  auto* button = Make<Button>("Button", *surface, {0, 0, 100, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  EventSystem::PointerDown(0, {50, 50});
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  EventSystem::PointerMove(0, {50, 80});
  EXPECT_NE(button->state(), Selectable::State::Pressed);
  EventSystem::PointerMove(0, {50, 60});
  EventSystem::PointerUp(0, {50, 60});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Presses(), (std::vector<std::string>{"Surface.begin", "Surface.drag", "Surface.drag", "Surface.end"}));
}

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
  EventSystem::PointerUp(2, {150, 150});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
}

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
    EXPECT_EQ(EventSystem::Drag(*c.object, {10, 0}), c.tap);
  }
  EXPECT_EQ(EventSystem::Release(ok->gameObject()), "Ok is not pressed");
  EXPECT_EQ(EventSystem::Press(ok->gameObject()), "");
  EXPECT_EQ(EventSystem::Press(ok->gameObject()), "Ok is already pressed");
  EXPECT_EQ(EventSystem::Release(ok->gameObject()), "");
  EXPECT_EQ(EventSystem::Release(*plain), "Plain has no UI element");
}

TEST_F(UiEvents, ScriptedTap_ActsOnTheObjectEvenUnderAnotherElement) {
  auto* button = Make<Button>("ConsentOk", *canvas, {100, 100, 100, 50});
  Make<Image>("Cover", *canvas, {0, 0, 1920, 1080});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(EventSystem::Tap(button->gameObject()), "");
  EXPECT_EQ(clicks, 1);
}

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
  EXPECT_EQ(EventSystem::Drag(surface->gameObject(), {200, 0}), "");
  ASSERT_FALSE(surface->drags.empty());
  float total = 0;
  for (auto& d : surface->drags) total += d.delta.x;
  EXPECT_NEAR(total, 100, 1e-3f);
  EXPECT_EQ(Presses().back(), "Steer.end");
}

TEST_F(UiEvents, EventTrigger_HandsPointerEventsToItsLists) {
  auto* trigger = Make<Image>("Drag", *canvas, {0, 0, 500, 500})->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->onBeginDrag.AddListener([&](const PointerEventData&) { seen.push_back("begin"); });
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
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(EventSystem::IsPointerDown(0));
  EventSystem::PointerUp(0, {100, 100});  // nothing to release, nothing to crash on
}
