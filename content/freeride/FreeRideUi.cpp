/*
 * Builds the free-ride HUD, its dialogs and a separate loading canvas in one pass, then hands the
 * finished pieces to the scripts that drive them. Riding buttons go to the bike inputs, nitro,
 * camera rigs and bike switcher as they are made, while the mode gets its panels in one block at
 * the end. Traffic the other way runs through click listeners, which hold Handles and test them
 * before each call. The mode, nitro and switcher may be null: the canvas is still built in full
 * and their buttons simply reach nobody.
 */
#include "content/freeride/FreeRideUi.h"

#include "bike/BikeInputProvider.h"
#include "bike/BikeSwitcher.h"
#include "bike/CameraController.h"
#include "bike/CustomNItroScriptArcade.h"
#include "bike/ResetBike.h"
#include "bike/UiButton_Rivo.h"
#include "content/OptionsBuild.h"
#include "content/UiBuild.h"
#include "menu/OptionsScreen.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchOnly.h"
#include "shell/HideMe.h"

using namespace kick;

namespace freeride {

namespace {

const Color kDim{0, 0, 0, 0.7f};
const Color kCard{0.1f, 0.12f, 0.18f, 0.95f};
// Green marks the way forward (resume, claim, watch), kStop the way out or a refusal. HOME is red
// on the pause and fail dialogs but green on the complete one, where it is the sole choice.
const Color kGo{0.15f, 0.6f, 0.3f, 1};
const Color kStop{0.75f, 0.2f, 0.15f, 1};

// A full-screen dim with a centred card and a title; hidden until shown.
// Pieces are drawn on the 1920x1080 reference and pinned to the corner or
// edge they sit by (content::Within), so they hold at every window shape.
// While it shows, the keys reach only its buttons.
GameObject* Dialog(const std::string& name, Transform* parent, const std::string& title) {
  // Card, title and later buttons are all children of the dim panel, not of the card, so their
  // rects share one set of full-screen coordinates. The card covers x 560 to 1360 and y 240 to
  // 840; anything a caller adds has to fit inside that.
  auto* panel = content::Panel(name, parent, Spread(), kDim);
  panel->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;
  content::Panel(name + "Card", &panel->transform(), content::Centred({560, 240, 800, 600}), kCard);
  content::Label(name + "Title", &panel->transform(), content::Centred({560, 700, 800, 100}), title, 56);
  // Hidden once its own pieces are in place; callers go on adding buttons and sliders to the
  // inactive panel.
  panel->SetActive(false);
  return panel;
}

// A note that goes by itself also goes on Escape.
void ClosesOnBack(GameObject* panel) {
  // Expects a panel made by Dialog, since the FocusScope is used without a null check. The Handle
  // lets the callback outlive the panel harmlessly. It hides the panel and tells the mode nothing,
  // so it suits notes that wait for no answer.
  panel->GetComponent<FocusScope>()->onBack = [h = Handle<GameObject>(panel)] {
    if (h) h->SetActive(false);
  };
}

// Takes any callable as the click listener and works out the layout from the parent, so one helper
// serves both HUD and dialogs.
template <class F>
Button* Action(const std::string& name, GameObject* parent, Rect r, const std::string& caption, Color c, F f) {
  // On a dialog the pieces keep to its centred card; on the canvas to their corner.
  const bool onDialog = !parent->GetComponent<kick::Canvas>();
  // The parent counts as a dialog when it has no Canvas component. A HUD button must therefore be
  // given the canvas object itself; under a plain HUD panel it would be centred instead of pinned
  // to its corner.
  auto* b = content::Button(name, &parent->transform(), onDialog ? content::Centred(r) : content::Within(r), caption, c);
  b->onClick.AddListener(f);
  return b;
}

// A panel rather than a Button, because riding needs the press and the release, not a finished
// click. The label spreads over the whole panel; pass an empty caption when an icon goes on top.
UiButton_Rivo* Hold(const std::string& name, Transform* parent, Rect r, const std::string& caption) {
  auto* g = content::Panel(name, parent, content::Within(r), Color{0, 0, 0, 0.35f});
  content::Label(name + "Label", &g->transform(), Spread(), caption, 36);
  g->AddComponent<TouchOnly>();
  return g->AddComponent<UiButton_Rivo>();
}

}  // namespace

// The wiring is read during this call and not kept. The mode's _resetBikeScript must already be
// set, as it is looked up once below, and the two vectors must hold no null pointers.
void BuildCanvas(const UiWiring& w) {
  FreeRoamingMode_Manager* m = w.mode;
  Handle<FreeRoamingMode_Manager> mh(m);
  // Turns a member function of the mode into a click listener. The inner lambda copies the Handle
  // and the function pointer, so it stays valid after this function returns and does nothing once
  // the mode is gone.
  auto call = [mh](void (FreeRoamingMode_Manager::*fn)()) {
    return [mh, fn] {
      if (mh) (mh.get()->*fn)();
    };
  };
  auto* canvas = content::Canvas("FreeRideCanvas", 10);
  Transform* root = &canvas->transform();

  // Riding controls, shared by every bike.
  UiButton_Rivo* left = Hold("SteeringLeftButton", root, {40, 40, 200, 200}, "<");
  UiButton_Rivo* right = Hold("SteeringRightButton", root, {260, 40, 200, 200}, ">");
  UiButton_Rivo* gas = Hold("AccelerateButton", root, {1680, 40, 200, 200}, "GO");
  UiButton_Rivo* brake = Hold("ReverseButton", root, {1460, 40, 200, 200}, "BRK");
  UiButton_Rivo* hand = Hold("HandBrakeButton", root, {1460, 260, 200, 140}, "HB");
  UiButton_Rivo* wheelie = Hold("WheelieButton", root, {1680, 260, 200, 140}, "WHL");
  // Each provider gets the same six buttons, so changing bikes needs no rewiring.
  for (BikeInputProvider* in : w.inputs) {
    in->SteeringLeftButton = Handle<UiButton_Rivo>(left);
    in->SteeringRightButton = Handle<UiButton_Rivo>(right);
    in->AccelerateButton = Handle<UiButton_Rivo>(gas);
    in->ReverseButton = Handle<UiButton_Rivo>(brake);
    in->HandBrakeButton = Handle<UiButton_Rivo>(hand);
    in->WheelieButton = Handle<UiButton_Rivo>(wheelie);
  }

  // Nitro: the hold button, its gauge and the full / empty badges.
  UiButton_Rivo* nitroButton = Hold("NitroBtn", root, {1680, 420, 200, 140}, "NOS");
  content::Panel("NitroGauge", root, content::Within({1680, 570, 200, 24}), Color{0.15f, 0.15f, 0.2f, 1});
  // Same rect as the gauge panel, so the dark panel shows through wherever the blue filler has run
  // down. It starts full.
  auto* fillerObject = GameObject::Create("nosFiller", root);
  SetLayout(*fillerObject, content::Within({1680, 570, 200, 24}));
  auto* filler = fillerObject->AddComponent<Image>();
  filler->color = Color{0.3f, 0.7f, 1, 1};
  filler->type = Image::Type::Filled;
  filler->raycastTarget = false;
  filler->fillAmount(1);
  auto* full = content::Label("nitroBtnFull", root, content::Within({1680, 600, 200, 40}), "NOS FULL", 24);
  auto* empty = content::Label("nitroBtnEmpty", root, content::Within({1680, 600, 200, 40}), "NOS EMPTY", 24);
  // Both badges occupy one rect, so they must not show together; they start hidden and the nitro
  // script gets both.
  empty->gameObject().SetActive(false);
  full->gameObject().SetActive(false);
  if (CustomNItroScriptArcade* n = w.nitro) {
    n->gas = Handle<UiButton_Rivo>(gas);
    n->nosFiller = Handle<Image>(filler);
    n->nitroBtnFull = Handle<GameObject>(&full->gameObject());
    n->nitroBtnEmpty = Handle<GameObject>(&empty->gameObject());
    Handle<CustomNItroScriptArcade> nh(n);
    // Both edges are forwarded: without the release the script would never hear that the button
    // was let go.
    nitroButton->onButtonDown.AddListener([nh] {
      if (nh) nh->onButtonDown();
    });
    nitroButton->onButtonUp.AddListener([nh] {
      if (nh) nh->onButtonUp();
    });
  }

  // Top bar: pause, camera, bikes, the star counter and the claim button.
  Button* pauseButton = Action("PauseBtn", canvas, {40, 960, 120, 90}, "", kCard, call(&FreeRoamingMode_Manager::PauseBtnClick));
  content::Icon("PauseBtnIcon", &pauseButton->transform(), At(Anchors::Center, {0, 0}, {52, 52}), "IconPause");
  // The riding HUD: its buttons are for fingers and the mouse (the keys ride
  // the bike); Escape, B or Start press its pause.
  auto* hud = canvas->AddComponent<FocusScope>();
  hud->kind = FocusScope::Kind::Hud;
  hud->back = &pauseButton->gameObject();
  UiButton_Rivo* camButton = Hold("CameraSwitchBtn", root, {180, 960, 160, 90}, "");
  content::Icon("CameraSwitchBtnIcon", &camButton->transform(), At(Anchors::Center, {0, 0}, {60, 52}), "IconCamera");
  for (CameraController* c : w.cameraRigs) c->switchCameraButton = Handle<UiButton_Rivo>(camButton);
  // Back to the start point: for a bike stuck on its side or lost on the map.
  Button* resetBike = content::Button("ResetBikeButton", root, content::Within({360, 960, 160, 90}), "RESET", kCard);
  // The reset script is reached through the mode, not through UiWiring. This button gets no
  // listener here; the script is handed the button instead.
  if (m && m->_resetBikeScript) m->_resetBikeScript->resetBikeButton = Handle<Button>(resetBike);
  Button* prev = content::Button("PreviousBikeButton", root, content::Within({1480, 960, 180, 90}), "< BIKE", kCard);
  Button* next = content::Button("NextBikeButton", root, content::Within({1700, 960, 180, 90}), "BIKE >", kCard);
  // Same pattern as the reset button: the switcher receives the buttons, and without one they stay
  // on screen with no listener from here.
  if (BikeSwitcher* s = w.switcher) {
    s->previousBikeButton = Handle<Button>(prev);
    s->nextBikeButton = Handle<Button>(next);
  }
  const Rect counterRect{820, 960, 280, 90};
  auto* counter = content::Panel("CoinsCollectorParent", root, content::Within(counterRect), kCard);
  // The second argument is the parent's rect: children are written in screen coordinates and
  // placed relative to it. The star at x 830 thus sits 10 units inside a counter that starts at
  // 820.
  content::Label("StarIcon", &counter->transform(), content::Within({830, 960, 80, 90}, counterRect), "*", 60, Color{1, 0.85f, 0.1f, 1});
  Text* count = content::Label("CoinsCollectorText", &counter->transform(), content::Within({910, 960, 180, 90}, counterRect), "0", 48);
  Button* claim = Action("ClaimBtn", canvas, {1120, 960, 300, 90}, "CLAIM (VIDEO)", kGo,
                         call(&FreeRoamingMode_Manager::WatchVideotoClaimCoins));
  claim->gameObject().SetActive(false);

  // Claim conversion and success.
  auto* claimLoading = Dialog("claimLoadingPanel", root, "Converting stars to coins");
  // This dialog has no button and gets no back action here, so the player is given no way to cut
  // the conversion short. The mode receives both the panel and this bar.
  Slider* converting = content::Bar("ConvertingSlider", &claimLoading->transform(), content::Centred({660, 480, 600, 60}), 1);
  auto* success = Dialog("ClaimSuccessPanel", root, "Coins added!");
  // The note hides itself after two seconds, counted in real time so that a paused game clock does
  // not hold it on screen.
  auto* hideSuccess = success->AddComponent<HideMe>();
  hideSuccess->_time = 2;
  hideSuccess->_isRealTime = true;
  ClosesOnBack(success);

  // Revive offer.
  auto* revive = Dialog("ReviviePanel", root, "Revive?");
  Action("WatchVideoToReviveBtn", revive, {660, 420, 280, 110}, "WATCH VIDEO", kGo, call(&FreeRoamingMode_Manager::WatchVideoToRevive));
  Button* noThanks = Action("NoThanksBtn", revive, {980, 420, 280, 110}, "NO THANKS", kStop, call(&FreeRoamingMode_Manager::no_ResetBtn));
  // Backing out counts as a refusal and runs no_ResetBtn. Merely hiding the panel would leave the
  // mode without an answer.
  revive->GetComponent<FocusScope>()->back = &noThanks->gameObject();

  // Pause, fail and complete.
  auto* pause = Dialog("PausePanel", root, "Paused");
  Button* resume = Action("ResumeBtn", pause, {660, 580, 600, 90}, "RESUME", kGo, call(&FreeRoamingMode_Manager::ResumeGame));
  pause->GetComponent<FocusScope>()->back = &resume->gameObject();
  // BuildOptions takes the pause panel, so it comes after that panel is made and before the button
  // that opens the options.
  Handle<OptionsScreen> options(content::BuildOptions(root, pause));
  Action("PauseOptionsBtn", pause, {660, 475, 600, 90}, "OPTIONS", kCard, [options] {
    if (options) options->Open();
  });
  // The four pause buttons step down by 105 (580, 475, 370, 265), leaving 15 between them. The
  // last one sits 25 above the card's lower edge at 240, so a fifth would not fit.
  Action("PauseRestartBtn", pause, {660, 370, 600, 90}, "RESTART", kCard, call(&FreeRoamingMode_Manager::Restart));
  Action("PauseHomeBtn", pause, {660, 265, 600, 90}, "HOME", kStop, call(&FreeRoamingMode_Manager::Home_Btn));
  auto* fail = Dialog("FailPanel", root, "Ride over");
  Action("FailRestartBtn", fail, {660, 460, 600, 100}, "RESTART", kGo, call(&FreeRoamingMode_Manager::Restart));
  Button* failHome = Action("FailHomeBtn", fail, {660, 330, 600, 100}, "HOME", kStop, call(&FreeRoamingMode_Manager::Home_Btn));
  fail->GetComponent<FocusScope>()->back = &failHome->gameObject();  // the ride is over: back is home
  auto* complete = Dialog("CompletePanel", root, "Well ridden!");
  Button* completeHome = Action("CompleteHomeBtn", complete, {660, 400, 600, 100}, "HOME", kGo, call(&FreeRoamingMode_Manager::Home_Btn));
  complete->GetComponent<FocusScope>()->back = &completeHome->gameObject();
  auto* noVideo = Dialog("VideoNotAvailablePanel", root, "No video right now");
  auto* hideNoVideo = noVideo->AddComponent<HideMe>();
  hideNoVideo->_time = 2;
  hideNoVideo->_isRealTime = true;
  ClosesOnBack(noVideo);

  // The scene-leaving loading screen, drawn over everything.
  auto* loadingCanvas = content::Canvas("FreeRideLoadingCanvas", 50);
  auto* loading = content::Panel("LoadingPanel", &loadingCanvas->transform(), Spread(), Color{0.05f, 0.05f, 0.08f, 1});
  content::Label("LoadingText", &loading->transform(), content::Centred({560, 600, 800, 100}), "Loading...", 56);
  Slider* bar = content::Bar("loadingBar", &loading->transform(), content::Centred({460, 420, 1000, 50}), 1);
  loading->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;  // nothing under it takes a key
  loading->SetActive(false);

  // Everything below only fills in the mode's fields, so stopping here still leaves a complete
  // canvas.
  if (!m) return;
  m->PausePanel = Handle<GameObject>(pause);
  m->CompletePanel = Handle<GameObject>(complete);
  m->FailPanel = Handle<GameObject>(fail);
  m->LoadingPanel = Handle<GameObject>(loading);
  m->loadingBar = Handle<Slider>(bar);
  m->CoinsCollectorParent = Handle<GameObject>(counter);
  m->CoinsCollectorText = Handle<Text>(count);
  // Handed over as a GameObject, not a Button, because the mode's part is to show or hide it; its
  // click is already wired.
  m->ClaimBtn = Handle<GameObject>(&claim->gameObject());
  m->claimLoadingPanel = Handle<GameObject>(claimLoading);
  m->ConvertingSlider = Handle<Slider>(converting);
  m->ClaimSuccessPanel = Handle<GameObject>(success);
  m->ReviviePanel = Handle<GameObject>(revive);
  m->VideoNotAvailablePanel = Handle<GameObject>(noVideo);
}

}  // namespace freeride
