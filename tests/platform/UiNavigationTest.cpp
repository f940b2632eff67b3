// The keyboard and gamepad navigation over canvases: what the keys reach,
// where the arrows go, what Enter and Escape press, and what they leave to
// the game.
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/Behaviour.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Navigation.h"

using namespace kick;

namespace {

class UiNavigation : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // A button with its picture, counting its clicks in `clicks[name]`.
  Button* Btn(const std::string& name, Component& parent, Rect r) {
    auto* g = GameObject::Create(name, &parent.transform());
    g->AddComponent<Image>()->rect = r;
    auto* b = g->AddComponent<Button>();
    b->rect = r;
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  GameObject* Panel(const std::string& name, Component& parent, Rect r) {
    auto* g = GameObject::Create(name, &parent.transform());
    g->AddComponent<Image>()->rect = r;
    return g;
  }
  void Press(KeyCode k) {
    Input::SetKey(k, true);
    Frames(1);
    Input::SetKey(k, false);
    Frames(1);
  }
  std::string Focused() const {
    GameObject* f = Navigation::Focused();
    return f ? f->name() : "";
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

// Reads Escape and Enter as game code does, in Update.
class KeyWatcher : public Behaviour {
 public:
  int escapes = 0, enters = 0, starts = 0;
  void Update() override {
    escapes += Input::GetKeyDown(KeyCode::Escape);
    enters += Input::GetKeyDown(KeyCode::Return);
    starts += Input::GetButtonDown("Start");
  }
};

}  // namespace

TEST_F(UiNavigation, ArrowsGoToTheNearestControlThatWayAndRoundTheRow) {
  // A B C on the top row, D under B, E far down at the right.
  Btn("A", *canvas, {100, 800, 200, 100});
  Btn("B", *canvas, {500, 800, 200, 100});
  Btn("C", *canvas, {900, 800, 200, 100});
  Btn("D", *canvas, {500, 500, 200, 100});
  Btn("E", *canvas, {1500, 100, 200, 100});
  Press(KeyCode::RightArrow);  // the first key only shows the focus: top-left
  EXPECT_EQ(Focused(), "A");
  EXPECT_TRUE(clicks.empty());
  struct Case {
    KeyCode key;
    const char* to;
  };
  const Case cases[] = {
      {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "D"}, {KeyCode::UpArrow, "B"},
      {KeyCode::RightArrow, "C"}, {KeyCode::RightArrow, "E"},  // nothing straight right: the one that way
      {KeyCode::LeftArrow, "D"},  {KeyCode::UpArrow, "B"},    {KeyCode::LeftArrow, "A"},
      {KeyCode::LeftArrow, "C"},                               // nothing left at all: round the row
      {KeyCode::Tab, "D"},        {KeyCode::Tab, "E"},        {KeyCode::Tab, "A"},  // Tab in reading order, round again
      {KeyCode::Tab, "B"},
  };
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(Focused(), c.to) << KeyCodeName(c.key);
  }
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
  Rect frame;
  EXPECT_TRUE(Navigation::FrameRect(frame));
  // A click puts the player on the mouse: the frame goes; the next key shows it again without acting.
  ASSERT_EQ(EventSystem::Tap(*GameObject::Find("C")), "");
  EXPECT_FALSE(Navigation::FrameRect(frame));
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(Navigation::FrameRect(frame));
}

TEST_F(UiNavigation, EveryControlIsReachedByTheArrowsAlone) {
  // An uneven layout: a column on the left, a row at the bottom, a lone corner button.
  for (int i = 0; i < 5; ++i) Btn("Left" + std::to_string(i), *canvas, {60, 800.0f - 120 * i, 300, 90});
  for (int i = 0; i < 4; ++i) Btn("Bottom" + std::to_string(i), *canvas, {500.0f + 260 * i, 30, 200, 80});
  Btn("Back", *canvas, {60, 60, 220, 90});
  Btn("Next", *canvas, {1560, 160, 320, 120});
  Btn("Corner", *canvas, {1150, 990, 60, 60});
  Press(KeyCode::DownArrow);
  std::vector<std::string> seen{Focused()}, todo{Focused()};
  const KeyCode arrows[] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow};
  while (!todo.empty()) {
    std::string from = todo.back();
    todo.pop_back();
    for (KeyCode k : arrows) {
      Navigation::Focus(GameObject::Find(from));
      Press(k);
      if (std::find(seen.begin(), seen.end(), Focused()) == seen.end()) seen.push_back(Focused()), todo.push_back(Focused());
    }
  }
  EXPECT_EQ(seen.size(), Navigation::Controls().size());
  EXPECT_EQ(seen.size(), 12u);
}

TEST_F(UiNavigation, APopupTakesTheKeysAndEscapePressesItsClose) {
  Btn("Play", *canvas, {800, 400, 300, 100});
  Btn("Quit", *canvas, {800, 200, 300, 100});
  GameObject* popup = Panel("Popup", *canvas, {0, 0, 1920, 1080});  // dims the screen
  Btn("Yes", *popup->GetComponent<Image>(), {600, 500, 200, 100});
  Btn("PopupClose", *popup->GetComponent<Image>(), {1100, 500, 200, 100});
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Yes");
  Press(KeyCode::Escape);
  EXPECT_EQ(clicks, std::vector<std::string>{"PopupClose"});
  // A modal scope shuts out what it does not cover; one without controls lets no key through.
  popup->GetComponent<Image>()->rect = {600, 480, 720, 140};
  popup->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;
  Press(KeyCode::Tab), Press(KeyCode::Tab), Press(KeyCode::Tab);
  EXPECT_TRUE(Focused() == "Yes" || Focused() == "PopupClose") << Focused();
  for (auto* s : popup->GetComponentsInChildren<Selectable>()) s->gameObject().SetActive(false);
  auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
  Frames(1);
  Press(KeyCode::Return);
  Press(KeyCode::Escape);
  EXPECT_EQ(watcher->enters, 0);
  EXPECT_EQ(watcher->escapes, 0);
  EXPECT_EQ(clicks, std::vector<std::string>{"PopupClose"});
}

TEST_F(UiNavigation, TheHudIsNeverFocusedAndEscapeOrStartPressItsPauseOnce) {
  auto* hudRoot = Panel("Hud", *canvas, {0, 0, 1920, 1080});
  hudRoot->GetComponent<Image>()->raycastTarget = false;
  Button* pause = Btn("PauseBtn", *hudRoot->GetComponent<Image>(), {40, 960, 120, 90});
  Btn("NextBike", *hudRoot->GetComponent<Image>(), {1700, 960, 180, 90});
  auto* scope = hudRoot->AddComponent<FocusScope>();
  scope->kind = FocusScope::Kind::Hud;
  scope->back = &pause->gameObject();
  auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
  Frames(1);
  Press(KeyCode::RightArrow);
  Press(KeyCode::Return);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(watcher->enters, 1);  // riding keys stay the game's
  Press(KeyCode::Escape);
  Press(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + 7));  // Start
  EXPECT_EQ(clicks, (std::vector<std::string>{"PauseBtn", "PauseBtn"}));
  EXPECT_EQ(watcher->escapes, 0);  // taken: the game does not pause a second time
  EXPECT_EQ(watcher->starts, 0);
  // Without a HUD nothing takes Escape: the game reads it.
  scope->enabled(false);
  hudRoot->SetActive(false);
  Press(KeyCode::Escape);
  EXPECT_EQ(watcher->escapes, 1);
}

TEST_F(UiNavigation, LeftAndRightChangeSlidersTogglesAndSteppers) {
  auto* volume = Make<Slider>("Volume", *canvas, {700, 800, 500, 60});
  volume->value(0.5f);
  auto* laps = Make<Slider>("Laps", *canvas, {700, 650, 500, 60});
  laps->wholeNumbers = true;
  laps->maxValue(5);
  laps->value(3);
  auto* mute = Make<Toggle>("Mute", *canvas, {700, 500, 100, 100});
  Button* quality = Btn("Quality", *canvas, {700, 300, 500, 100});
  int stepped = 0;
  quality->onStep = [&](int d) { stepped += d; };
  for (auto* e : std::vector<UiElement*>{volume, laps, mute})
    e->gameObject().AddComponent<Image>()->rect = e->rect;
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "Volume");
  Press(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(volume->value(), 0.6f);
  Press(KeyCode::LeftArrow), Press(KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(volume->value(), 0.4f);
  Press(KeyCode::Return);  // Enter leaves a slider where it is
  EXPECT_FLOAT_EQ(volume->value(), 0.4f);
  Press(KeyCode::DownArrow);
  Press(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(laps->value(), 4);
  Press(KeyCode::DownArrow);
  Press(KeyCode::RightArrow);
  EXPECT_TRUE(mute->isOn());
  Press(KeyCode::LeftArrow);
  EXPECT_FALSE(mute->isOn());
  Press(KeyCode::DownArrow);
  Press(KeyCode::RightArrow), Press(KeyCode::RightArrow), Press(KeyCode::LeftArrow);
  EXPECT_EQ(stepped, 1);
  EXPECT_EQ(Focused(), "Quality");
}

TEST_F(UiNavigation, EnterStartsAndEndsTypingAndEscapeKeepsTheText) {
  auto* field = Make<InputField>("Name", *canvas, {700, 600, 500, 90});
  field->gameObject().AddComponent<Image>()->rect = field->rect;
  Btn("Save", *canvas, {700, 400, 500, 90});
  Press(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "Name");
  for (KeyCode end : {KeyCode::Return, KeyCode::Escape}) {
    Press(KeyCode::Return);
    ASSERT_TRUE(field->isFocused());
    EventSystem::TypeText("ab");
    Press(end);
    EXPECT_FALSE(field->isFocused()) << KeyCodeName(end);
    EXPECT_EQ(Focused(), "Name");
  }
  EXPECT_EQ(field->text(), "abab");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiNavigation, NothingOffTheScreenIsFocused) {
  Btn("OffScreen", *canvas, {2100, 500, 200, 100});
  Btn("OnScreen", *canvas, {800, 500, 200, 100});
  Press(KeyCode::Tab);
  Press(KeyCode::Tab);
  EXPECT_EQ(Focused(), "OnScreen");
  EXPECT_EQ(Navigation::Controls().size(), 1u);
}

TEST_F(UiNavigation, AControlWaitingForAKeyTakesThemAll) {
  Btn("Bind", *canvas, {800, 500, 300, 100});
  Btn("Other", *canvas, {800, 300, 300, 100});
  Press(KeyCode::Tab);
  Navigation::CaptureKeys(GameObject::Find("Bind"));
  auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
  Frames(1);
  Press(KeyCode::Escape);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(watcher->escapes, 1);
  EXPECT_EQ(Focused(), "Bind");
  Navigation::ReleaseKeys();
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Other");
}
