// The desktop front end's logic that needs no window: frame pacing, keys by
// position, letting go of everything on focus loss, screenshot names.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "Fixture.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/Screenshot.h"
#include "platform/Input.h"
#include "platform/KeyBindings.h"
#include "shell/GameKeys.h"
#include "platform/ui/Ui.h"

using namespace kick;
using Clock = desktop::FramePacer::Clock;

namespace {

// Builds a motion event or a left-button event from the same arguments. The event starts zeroed,
// so fields not set here read as 0. leftHeld counts only for motion, where it fills the button
// mask; for a press or release it is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, bool leftHeld = false) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Scancode and keycode are separate arguments so that a test can make a key's place and its label
// disagree. The repeat count stays 0, so the event is a first press unless the caller changes it.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// Each frame works 2 ms and wakes 0.3 to 0.9 ms after its deadline, as a
// sleep does: the deadlines still march one period apart.
TEST(FramePacer, HoldsTheRateOnAverageThoughEveryWakeUpIsLate) {
  // At 62.5 fps the period is exactly 16 ms, while at 144 and 60 it is no whole number of
  // nanoseconds. Rounding that piled up from frame to frame would show in those two.
  for (double fps : {144.0, 60.0, 62.5}) {
    desktop::FramePacer pacer;
    pacer.SetRate(fps);
    const auto start = Clock::now();
    // Time is simulated: the clock is read once for a start and then only moved by hand, so the
    // test never sleeps and its result does not depend on the machine's load.
    auto now = start;
    Clock::time_point first{}, last{};
    const int frames = 1000;
    for (int i = 0; i < frames; ++i) {
      now += std::chrono::microseconds(2000);  // the frame's work
      Clock::time_point deadline = pacer.NextDeadline(now);
      if (i == 0) first = deadline;
      last = deadline;
      ASSERT_GE(deadline, now) << "a deadline in the past would start a burst";
      // The lateness runs from 300 to 899 microseconds. With the 2 ms of work a frame uses at most
      // 2.9 ms, well inside the shortest period of about 6.9 ms, so no deadline is ever missed. A
      // pacer that added a period to the current time instead would drift: at 60 fps the frames
      // would come about 19 ms apart.
      now = deadline + std::chrono::microseconds(300 + (i * 37) % 600);  // woke late
    }
    // 1000 deadlines enclose 999 periods, hence frames - 1. At 60 fps that is 16.65 s, and the
    // tolerance of one in a million allows about 17 microseconds of drift over the whole run.
    double rate = (frames - 1) / Seconds(last - first);
    EXPECT_NEAR(rate, fps, fps * 1e-6) << fps;
  }
}

// A frame whose work outlasts the period hands over at once: 24 ms of work
// is a 24 ms frame at any cap, never 24 ms plus a wait.
TEST(FramePacer, ALateFrameStartsTheNextAtOnce) {
  for (double fps : {60.0, 144.0, 30.0}) {
    desktop::FramePacer pacer;
    pacer.SetRate(fps);
    auto now = Clock::now();
    Clock::time_point previous = pacer.NextDeadline(now);
    for (int i = 0; i < 10; ++i) {
      now = previous + std::chrono::milliseconds(40);  // the frame's work, late at every rate here
      Clock::time_point deadline = pacer.NextDeadline(now);
      EXPECT_EQ(deadline, now) << fps << " Hz, frame " << i << " waits " << Seconds(deadline - now) * 1000 << " ms";
      previous = deadline;
    }
  }
}

// After a late frame the count starts from it: the next frames keep to the
// period from there, with no burst to make up for the lost time.
TEST(FramePacer, AfterALateFrameTheCountStartsAfresh) {
  desktop::FramePacer pacer;
  pacer.SetRate(100);  // 10 ms
  auto now = Clock::now();
  auto d1 = pacer.NextDeadline(now);
  now = d1 + std::chrono::milliseconds(50);  // a stall of five frames
  auto d2 = pacer.NextDeadline(now);
  EXPECT_EQ(d2, now);
  auto d3 = pacer.NextDeadline(d2 + std::chrono::milliseconds(1));
  EXPECT_NEAR(Seconds(d3 - d2), 0.010, 1e-6);
  auto d4 = pacer.NextDeadline(d3 + std::chrono::microseconds(300));
  EXPECT_NEAR(Seconds(d4 - d3), 0.010, 1e-6);
  // No cap: the frame goes on at once.
  pacer.SetRate(0);
  EXPECT_EQ(pacer.NextDeadline(now), now);
}

class DesktopInput : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KeyBindings::Clear();
    gamekeys::Define();  // the game's riding keys, bound by place
    KeyBindings::SetMode("FreeRide");
  }
  void TearDown() override {
    KeyBindings::Clear();
    EngineTest::TearDown();
  }
  desktop::InputMapper mapper;
};

// An AZERTY keyboard sends the scancode of the key's place and the keycode of
// its label: the riding keys go by place, other keys by label.
TEST_F(DesktopInput, RidingKeysGoByTheirPlaceOtherKeysByTheirName) {
  struct Case {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    KeyCode expectHeld;  // None: nothing is held
  };
  const Case cases[] = {
      {"Z printed where W sits: throttle", SDL_SCANCODE_W, SDLK_z, KeyCode::W},
      {"Q printed where A sits: left", SDL_SCANCODE_A, SDLK_q, KeyCode::A},
      {"W printed where Z sits: not a second throttle", SDL_SCANCODE_Z, SDLK_w, KeyCode::None},
      {"A printed where Q sits: not a second left", SDL_SCANCODE_Q, SDLK_a, KeyCode::None},
      {"US layout: W is W", SDL_SCANCODE_W, SDLK_w, KeyCode::W},
      {"other keys by name", SDL_SCANCODE_R, SDLK_r, KeyCode::R},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
  };
  const KeyCode watched[] = {KeyCode::W, KeyCode::A, KeyCode::Z, KeyCode::Q, KeyCode::R, KeyCode::Escape};
  for (const auto& c : cases) {
    mapper.Handle(Key(SDL_KEYDOWN, c.scancode, c.sym));
    Input::BeginFrame(1.0f / 60);
    for (KeyCode k : watched) EXPECT_EQ(Input::GetKey(k), k == c.expectHeld) << c.what;
    mapper.Handle(Key(SDL_KEYUP, c.scancode, c.sym));
    Input::BeginFrame(1.0f / 60);
    for (KeyCode k : watched) EXPECT_FALSE(Input::GetKey(k)) << c.what;
  }
  EXPECT_NE(desktop::InputMapper::KeyLegend().find("Throttle W"), std::string::npos);
}

TEST_F(DesktopInput, LosingFocusLetsGoOfKeysButtonsAndFingers) {
  mapper.SetWindowSize(800, 600, 800, 600);
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 100;
  mapper.Handle(down);
  Input::BeginFrame(1.0f / 60);
  ASSERT_TRUE(Input::GetKey(KeyCode::W));
  ASSERT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);

  mapper.ReleaseAll();
  // Letting go shows up as an ordinary release: in this frame GetKeyUp reports W, so code waiting
  // for the key to rise is told. The touch count is checked one frame later, which leaves a frame
  // for the touch's end to be seen.
  Input::BeginFrame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  Input::BeginFrame(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 0);
  // The key coming back up after the focus returns changes nothing.
  mapper.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
  Input::BeginFrame(1.0f / 60);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST(Screenshot, ShotsInTheSameSecondEachGetTheirOwnFile) {
  std::set<std::string> files;
  // The set plays the part of the disk. It is captured by reference, so names inserted further
  // down count as taken on the next round: the plain name goes first, then -2, then -3.
  auto exists = [&](const std::string& f) { return files.count(f) > 0; };
  for (const char* expected : {"kickstand-20261224-070000.png", "kickstand-20261224-070000-2.png",
                               "kickstand-20261224-070000-3.png"}) {
    std::string name = desktop::FreeScreenshotName("kickstand-20261224-070000", exists);
    EXPECT_EQ(name, expected);
    files.insert(name);
  }
}

namespace {

// The on-screen throttle: held while a pointer holds it down.
struct Throttle : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IDragHandler {
  bool isPressed = false;
  int clicks = 0;
  // One entry for each OnDrag call, so the size tells how often the UI heard of a motion and not
  // just where the pointer ended.
  std::vector<Vector2> drags;
  void OnPointerDown(const PointerEventData&) override { isPressed = true; }
  void OnPointerUp(const PointerEventData&) override { isPressed = false; }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  void OnDrag(const PointerEventData& e) override { drags.push_back(e.position); }
};

// The image is far larger than the 800 by 600 screen, so the presses in these tests land on the
// throttle. The screen size is shared state, which is why the callers end with Screen::Reset().
Throttle* FullScreenThrottle() {
  Screen::SetSize(800, 600);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* image = GameObject::Create("Throttle", &canvas->transform())->AddComponent<Image>();
  image->rect = {0, 0, 4000, 4000};
  return image->gameObject().AddComponent<Throttle>();
}

}  // namespace

TEST_F(DesktopInput, AFullScreenAdLetsGoOfTheHeldThrottle_PressesUnderItGoNowhere) {
  mapper.SetWindowSize(800, 600, 800, 600);
  auto* throttle = FullScreenThrottle();
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 700, 500));
  Input::BeginFrame(1.0f / 60);
  ASSERT_TRUE(throttle->isPressed);
  ASSERT_EQ(Input::touchCount(), 1);

  // Covering ends the held press by itself, before any mouse button comes up. The touch ends as
  // Canceled and the throttle gets its pointer-up, but no click is counted.
  mapper.SetCovered(true);  // an interstitial comes up under the finger
  Input::BeginFrame(1.0f / 60);
  EXPECT_FALSE(throttle->isPressed);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 700, 500));  // let go on the ad
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 400, 300));  // taps on the ad itself
  mapper.Handle(Mouse(SDL_MOUSEMOTION, 420, 300, true));
  // The flush matters here: motion is held back until then, so without it a drag that wrongly
  // survived the cover would go unnoticed.
  mapper.FlushMotion();
  Input::BeginFrame(1.0f / 60);
  EXPECT_FALSE(throttle->isPressed);
  EXPECT_EQ(Input::touchCount(), 0);
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 420, 300));

  mapper.SetCovered(false);  // closed: the race takes the finger again
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 700, 500));
  // No frame is begun between the event and this check: the UI's handlers run inside Handle, while
  // the touches are read after BeginFrame.
  EXPECT_TRUE(throttle->isPressed);
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 700, 500));
  EXPECT_FALSE(throttle->isPressed);
  EXPECT_EQ(throttle->clicks, 1) << "only the press after the ad clicks";
  Screen::Reset();
}

TEST_F(DesktopInput, MouseMotionReachesTheUiOncePerFrame_AndBeforeARelease) {
  mapper.SetWindowSize(800, 600, 800, 600);
  auto* throttle = FullScreenThrottle();
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
  // Ten motions from x = 110 to 200 must end as one drag at 200. The y of 300 is the middle of the
  // window, so it reads the same from the top or the bottom edge.
  for (int x = 110; x <= 200; x += 10) mapper.Handle(Mouse(SDL_MOUSEMOTION, x, 300, true));
  EXPECT_TRUE(throttle->drags.empty()) << "nothing before the frame's flush";
  EXPECT_EQ(Input::mousePosition().x, 200) << "the engine's mouse follows at once";
  mapper.FlushMotion();
  EXPECT_EQ(throttle->drags, (std::vector<Vector2>{{200, 300}}));
  mapper.Handle(Mouse(SDL_MOUSEMOTION, 300, 300, true));
  // A release first hands over the motion still waiting. Otherwise the UI would see the pointer go
  // up at 200 and miss the last stretch to 300.
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 300));  // the motion lands first
  EXPECT_EQ(throttle->drags.back(), (Vector2{300, 300}));
  EXPECT_FALSE(throttle->isPressed);
  Screen::Reset();
}

TEST_F(DesktopInput, EditingKeysMoveTheCaretOfTheFocusedField) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* field = GameObject::Create("Name", &canvas->transform())->AddComponent<InputField>();
  field->rect = {0, 0, 300, 80};
  ASSERT_EQ(EventSystem::Tap(field->gameObject()), "");
  auto type = [&](const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text buffer has a fixed size; snprintf cuts longer text to fit and always ends it with
    // a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    mapper.Handle(e);
  };
  // The text goes "Rdr", "Rder" after Left and e, "der" after Home and Delete, "rder" after r, and
  // "rderi" after End and i. The Left before End moves the caret to the front, so an End that did
  // nothing would give "irder".
  type("Rdr");
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
  mapper.Handle(Key(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT));
  type("e");
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_HOME, SDLK_HOME));
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_DELETE, SDLK_DELETE));
  type("r");
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
  mapper.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_END, SDLK_END));
  type("i");
  EXPECT_EQ(field->text(), "rderi");
  SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  mapper.Handle(repeat);
  // A nonzero repeat marks the press as the keyboard's auto-repeat. Both presses must delete:
  // "rderi" becomes "rder", then "rde".
  repeat.key.repeat = 1;
  mapper.Handle(repeat);  // a held Backspace goes on deleting
  EXPECT_EQ(field->text(), "rde");
}
