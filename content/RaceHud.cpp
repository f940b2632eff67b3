// The race's interface, cameras and sound as the "BikeRace" scene holds them.
#include "content/RaceHud.h"

#include <string>

#include "content/OptionsBuild.h"
#include "content/UiBuild.h"
#include "menu/OptionsScreen.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Templates.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/render/Billboard.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSkin.h"
#include "racing/CameraManager.h"
#include "racing/CinematicCamera.h"
#include "racing/MinimapFollowTarget.h"
#include "racing/PlayerCamera.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/RacerName.h"
#include "racing/RacerPointer.h"
#include "racing/RearViewMirror.h"
#include "racing/ReplayManager.h"
#include "racing/ReplayViewer.h"
#include "racing/SoundManager.h"
#include "racing/StartingGridView.h"
#include "racing/TextAlpha.h"

using namespace kick;

namespace {

// Builds the race's panels, cameras, sounds and name tags in code, and stores each widget in the
// RaceUI, CameraManager, RaceManager or ReplayViewer that drives it. BuildRaceHud runs first and
// makes two render textures, which BuildRacePresentation then gives to the minimap and mirror
// cameras. Panels are built active, and those not needed at the start are switched off afterwards.
// Button callbacks hold a handle or look up a manager when pressed, and test it for null before
// use. The saved-replay scene has its own cameras and canvas but shares the playback controls with
// the race.
constexpr int kRows = 10;
const Color kClear{0, 0, 0, 0};
const Color kShade{0, 0, 0, 0.55f};
const Color kDark{0.04f, 0.05f, 0.08f, 0.85f};

// The texture the minimap and mirror cameras draw into, shared with the HUD.
RenderTexturePtr& MinimapTexture() {
  // Empty until BuildRaceHud assigns it. The function returns a reference so that the assignment
  // replaces the shared pointer itself, and later callers then see the new texture.
  static RenderTexturePtr t;
  return t;
}
RenderTexturePtr& MirrorTexture() {
  static RenderTexturePtr t;
  return t;
}

// Hands the same pointer back, so a label can be created, aligned and stored in one expression.
Text* Left(Text* t) {
  t->alignment = Text::Align::Left;
  return t;
}
Text* Right(Text* t) {
  t->alignment = Text::Align::Right;
  return t;
}

// A row of a table: place, name, bike, best lap, total time; a results row
// sits on a plate of its own (the player's lit).
RacerInfoUI Row(const std::string& name, Transform* parent, float y, bool times, bool plate = false) {
  RacerInfoUI row;
  auto* g = content::Group(name, parent, At(Anchors::Top, {0, y}, {1300, 56}));
  Transform* r = &g->transform();
  if (plate) {
    // The plate reaches 20 past the row on both sides and 2 above and below. A 56 high row thus
    // gets a 60 high plate, and with result rows 62 apart a gap of 2 stays between them. It is
    // made before the labels so that they lie on top of it.
    Image* back = content::Panel(name + "Plate", r, Spread(Anchors::Stretch, {-20, -2}, {20, 2}), kClear)->GetComponent<Image>();
    UiSkin::DressPanel(*back, false);
    // Set after DressPanel so that this colour is the one that remains. It is read from a default
    // RacingUI, which keeps a fresh plate in step with the unlit row colour declared there.
    back->color = RacingUI{}.rowColor;
    back->raycastTarget = false;
    row.plate = back;
  }
  row.position = Left(content::Label(name + "Position", r, At(Anchors::Left, {0, 0}, {80, 56}), "", 36));
  row.name = Left(content::Label(name + "Name", r, At(Anchors::Left, {90, 0}, {430, 56}), "", 36));
  row.vehicleName = Left(content::Label(name + "Vehicle", r, At(Anchors::Left, {530, 0}, {280, 56}), "", 32));
  // The columns fill the 1300 wide row exactly, the last running from 1060 to 1300. Without times
  // both fields stay unset, so code that reads a starting grid row must not expect them.
  if (times) {
    row.bestLapTime = content::Label(name + "BestLap", r, At(Anchors::Left, {820, 0}, {220, 56}), "", 32);
    row.totalTime = content::Label(name + "TotalTime", r, At(Anchors::Left, {1060, 0}, {240, 56}), "", 32);
  }
  return row;
}

Button* Action(const std::string& name, Transform* parent, const RectLayout& at, const std::string& caption,
               std::function<void()> click) {
  Button* b = content::Button(name, parent, at, caption);
  b->onClick.AddListener(std::move(click));
  return b;
}

// The same in one of the skin's variants: the way on, or the way out.
Button* Action(const std::string& name, Transform* parent, const RectLayout& at, const std::string& caption,
               std::function<void()> click, SkinVariant variant) {
  Button* b = Action(name, parent, at, caption, std::move(click));
  // The face is tinted after the plain overload has made the button and attached the click. A
  // button without an Image keeps its usual look and still works.
  if (Image* face = b->GetComponent<Image>()) face->color = UiSkin::VariantColor(variant);
  return b;
}

// The result can be null, so the callbacks test it before calling anything on the RaceUI.
RaceUI* UiOf(const Handle<RaceUI>& h) { return h.get(); }

// Escape, B or Start on this panel pause the race (and resume it).
void PausesOnBack(GameObject* panel, RaceUI* ui, FocusScope::Kind kind) {
  // The scope keeps a handle rather than the raw pointer, and a press does nothing once that
  // handle is empty. PausePanel and ReplayPanel don't use this helper, since back there has to
  // press Resume or Exit.
  auto* scope = panel->AddComponent<FocusScope>();
  scope->kind = kind;
  scope->onBack = [h = Handle<RaceUI>(ui)] {
    if (RaceUI* u = h.get()) u->PauseResume();
  };
}

// The replay's progress bar, speed buttons and camera switch, the same in the
// race's replay panel and in the saved-replay viewer. Returns the bar's fill.
Image* ReplayControls(Transform* p) {
  // The bar keeps 200 free at both ends and is 24 high, from 190 to 214 above the bottom. The
  // buttons below it end at 160, which leaves 30 between them.
  auto* back = content::Panel("ReplayProgress", p, Spread(Anchors::BottomStretch, {200, 190}, {-200, 214}),
                              Color{0.15f, 0.15f, 0.2f, 0.8f});
  Image* bar = content::Panel("ReplayProgressFill", &back->transform(), Spread(), Color{1, 0.3f, 0.25f, 1})->GetComponent<Image>();
  // A filled image shows the share given by fillAmount, so the bar starts empty and whoever
  // receives the returned pointer moves it.
  bar->type = Image::Type::Filled;
  bar->fillAmount(0);
  struct B {
    const char* name;
    const char* caption;
    int speed;
  };
  const B buttons[] = {{"ReplayReverseButton", "<<", -1}, {"ReplayPauseButton", "II", 0}, {"ReplayNormalButton", ">", 1},
                       {"ReplayFastButton", ">>", 2}, {"ReplayFasterButton", ">>>", 4}};
  // The centres go from -700 in steps of 230, so the fifth button sits at 220 and x leaves the
  // loop at 450. The camera button is then centred at 490; being 260 wide it begins at 360, clear
  // of the last speed button's edge at 320.
  float x = -700;
  for (const B& b : buttons) {
    // Copied to a plain int because the click runs long after the local table is gone.
    int speed = b.speed;
    Action(b.name, p, At(Anchors::Bottom, {x, 50}, {200, 110}), b.caption, [speed] {
      // The manager is looked up at each press, so these controls can be built before it exists.
      // That matters in the race, where BuildRacePresentation adds the ReplayManager after the HUD
      // is done.
      ReplayManager* r = ReplayManager::instance.get();
      if (!r) return;
      if (speed == 0) r->PauseReplay();
      else r->AdjustPlaybackSpeed(speed);
    });
    x += 230;
  }
  Action("ReplayCameraButton", p, At(Anchors::Bottom, {x + 40, 50}, {260, 110}), "CAMERA", [] {
    if (CameraManager* c = CameraManager::instance.get()) c->SwicthBetweenReplayCameras();
  });
  return bar;
}

void StartingGridPanel(RaceUI* ui, Transform* root) {
  auto* panel = content::Panel("StartingGridPanel", root, Spread(), kShade);
  ui->startingGridPanel = panel;
  Transform* p = &panel->transform();
  content::Label("StartingGridTitle", p, At(Anchors::Top, {0, -60}, {1000, 90}), "STARTING GRID", 72);
  // Rows are appended in grid order, so index 0 is the top one. They step down by 62 from -170,
  // which puts the tenth at -728. The list is not cleared first, so the panel is to be built once
  // for a RaceUI.
  for (int i = 0; i < kRows; ++i) ui->startingGrid.push_back(Row("GridRow" + std::to_string(i + 1), p, -170.0f - 62 * i, false));
  Handle<RaceUI> h(ui);
  Action("StartRaceButton", p, At(Anchors::Bottom, {0, 60}, {420, 120}), "START", [h] {
    if (RaceUI* u = UiOf(h)) u->StartCountDown(1);
  }, SkinVariant::Primary);
  PausesOnBack(panel, ui, FocusScope::Kind::Panel);
}

void RacePanel(RaceUI* ui, Transform* root) {
  auto* panel = content::Panel("RacePanel", root, Spread(), kClear);
  // The panel covers the whole screen on a canvas above the touch controls. If it caught touches,
  // the steering and throttle buttons beneath it would get none.
  panel->GetComponent<Image>()->raycastTarget = false;
  ui->racePanel = panel;
  // The riding view takes the Hud kind, where the grid, fail and result panels use Panel, but back
  // leads to the same PauseResume call.
  PausesOnBack(panel, ui, FocusScope::Kind::Hud);
  Transform* r = &panel->transform();
  RacingUI& t = ui->racingUI;
  auto* info = content::Panel("PositionPanel", r, At(Anchors::TopLeft, {30, -70}, {420, 200}), kShade);
  t.rank = Left(content::Label("RankText", &info->transform(), At(Anchors::TopLeft, {20, -10}, {400, 80}), "", 60));
  t.lap = Left(content::Label("LapText", &info->transform(), At(Anchors::TopLeft, {20, -95}, {400, 60}), "", 44));
  auto* times = content::Panel("TimesPanel", r, At(Anchors::TopRight, {-30, -150}, {440, 250}), kShade);
  Transform* tp = &times->transform();
  t.currentLapTime = Right(content::Label("LapTimeText", tp, At(Anchors::TopRight, {-20, -10}, {420, 60}), "", 44));
  t.previousLapTime = Right(content::Label("PreviousLapTimeText", tp, At(Anchors::TopRight, {-20, -70}, {420, 56}), "", 36));
  t.bestLapTime = Right(content::Label("BestLapTimeText", tp, At(Anchors::TopRight, {-20, -126}, {420, 56}), "", 36));
  t.totalTime = Right(content::Label("TotalTimeText", tp, At(Anchors::TopRight, {-20, -182}, {420, 56}), "", 36));
  auto* countdown = content::Group("Countdown", r, At(Anchors::Center, {0, 60}, {600, 240}));
  t.countdown = content::Label("CountdownText", &countdown->transform(), Spread(), "", 180, Color{1, 0.85f, 0.2f, 1});
  t.raceInfo = content::Label("RaceInfoText", r, At(Anchors::Top, {0, -300}, {1000, 80}), "", 52);
  t.wrongwayImage = content::Panel("WrongWayImage", r, At(Anchors::Center, {0, 260}, {640, 110}), Color{0.7f, 0.05f, 0.05f, 0.75f})
                        ->GetComponent<Image>();
  // The red plate starts disabled because it would show even with no words on it. The text over it
  // starts empty and needs no such step.
  t.wrongwayImage->enabled(false);
  t.wrongwayText = content::Label("WrongWayText", r, At(Anchors::Center, {0, 260}, {640, 100}), "", 72);
  if (auto* blink = t.wrongwayText->gameObject().AddComponent<TextAlpha>()) blink->text = t.wrongwayText;
  t.finishedText = content::Label("FinishedText", r, At(Anchors::Center, {0, 120}, {1200, 140}), "", 96);

  // Starts 20 below the lap panel, which ends at -270. Ten rows at a step of 46 fill the 460
  // height, and each row is 42 high, leaving a gap of 4.
  auto* standings = content::Group("Standings", r, At(Anchors::TopLeft, {30, -290}, {420, 46 * kRows}));
  for (int i = 0; i < kRows; ++i) {
    auto* row = content::Panel("StandingRow" + std::to_string(i + 1), &standings->transform(),
                               At(Anchors::TopLeft, {0, -46.0f * i}, {420, 42}), kShade);
    RacerInfoUI info;
    // The row's own panel serves as its plate here, so it can be recoloured like a results row.
    // The vehicle and time fields stay unset.
    info.plate = row->GetComponent<Image>();
    info.position = content::Label("StandingPosition" + std::to_string(i + 1), &row->transform(), At(Anchors::Left, {10, 0}, {60, 42}), "", 28);
    info.name = Left(content::Label("StandingName" + std::to_string(i + 1), &row->transform(), At(Anchors::Left, {80, 0}, {330, 42}), "", 28));
    t.inRaceStandings.push_back(info);
  }

  VehicleUI& v = ui->vehicleUI;
  // The speedometer: a dial with its needle and the speed in figures inside
  // it; the gear and the nitro beside it.
  auto* gauge = content::Panel("Speedometer", r, At(Anchors::BottomRight, {-30, 430}, {400, 220}), kShade);
  UiSkin::DressPlate(*gauge->GetComponent<Image>());
  Transform* g = &gauge->transform();
  auto* dial = content::Panel("SpeedDial", g, At(Anchors::Left, {10, 0}, {200, 200}), Color::White());
  Image* face = dial->GetComponent<Image>();
  face->sprite = "SpeedDial";
  face->type = Image::Type::Simple;
  face->shadow = 0;
  face->raycastTarget = false;
  Transform* dialFace = &dial->transform();
  v.currentSpeed = content::Label("SpeedText", dialFace, At(Anchors::Bottom, {0, 26}, {150, 50}), "", 34);
  RectLayout hand;  // turning about its inner end, at the dial's centre
  // A pivot of 1 across is the right end, so the unturned needle points left from the centre.
  // Angles set through v.needle count from there. At 78 long it stays inside the dial's radius of
  // 100.
  hand.pivot = {1, 0.5f};
  hand.sizeDelta = {78, 8};
  Image* needle = content::Panel("Needle", dialFace, hand, Color{1, 0.3f, 0.2f, 1})->GetComponent<Image>();
  UiSkin::DressBar(*needle);
  v.needle = &needle->transform();
  // Made after the needle so that it covers the inner end where the needle turns.
  Image* hub = content::Panel("NeedleHub", dialFace, At(Anchors::Center, {0, 0}, {22, 22}), Color{0.85f, 0.85f, 0.9f, 1})->GetComponent<Image>();
  UiSkin::DressBar(*hub);
  content::Label("GearLabel", g, At(Anchors::TopRight, {-20, -20}, {160, 44}), "GEAR", 30);
  v.currentGear = content::Label("GearText", g, At(Anchors::TopRight, {-20, -64}, {160, 80}), "", 64);
  Image* nitroIcon = content::Panel("NitroIcon", g, At(Anchors::BottomRight, {-140, 16}, {44, 44}), Color::White())->GetComponent<Image>();
  nitroIcon->sprite = "IconNitro";
  nitroIcon->type = Image::Type::Simple;
  nitroIcon->shadow = 0;
  nitroIcon->preserveAspect = true;
  auto* nitroBack = content::Panel("NitroBar", g, At(Anchors::BottomRight, {-20, 24}, {116, 28}), Color{0.15f, 0.15f, 0.2f, 1});
  UiSkin::DressBar(*nitroBack->GetComponent<Image>());
  Image* nitro = content::Panel("NitroFill", &nitroBack->transform(), Spread(), Color{0.2f, 0.7f, 1, 1})->GetComponent<Image>();
  nitro->type = Image::Type::Filled;
  UiSkin::DressBar(*nitro);
  v.nitroBar = nitro;

  // The minimap and the rear-view mirror show what their cameras draw.
  auto* map = content::Panel("MinimapFrame", r, At(Anchors::BottomRight, {-470, 40}, {330, 330}), kShade);
  auto* mapImage = content::Group("MinimapImage", &map->transform(), Spread(Anchors::Stretch, {8, 8}, {-8, -8}))->AddComponent<RawImage>();
  // Takes whatever texture is current now, so BuildRaceHud has to assign the new one before it
  // builds this panel. The frame's inset of 8 leaves a square of 314, which suits the square 256
  // texture.
  mapImage->texture = MinimapTexture();
  mapImage->raycastTarget = false;
  auto* mirror = content::Panel("MirrorFrame", r, At(Anchors::Top, {0, -20}, {520, 170}), kShade);
  auto* mirrorImage = content::Group("MirrorImage", &mirror->transform(), Spread(Anchors::Stretch, {8, 8}, {-8, -8}))->AddComponent<RawImage>();
  mirrorImage->texture = MirrorTexture();
  // A camera facing backwards puts things on the rider's left at the right of its picture.
  // Flipping it gives the sides a real mirror would show.
  mirrorImage->flipHorizontally = true;
  mirrorImage->raycastTarget = false;

  DriftingUI& d = ui->driftUI;
  // A drift race is ridden alone, so its points take the standings' place
  // under the lap panel, clear of the times and the speedometer on the right.
  auto* drift = content::Panel("DriftPanel", r, At(Anchors::TopLeft, {30, -290}, {420, 330}), kShade);
  d.driftPanel = drift;
  Transform* dp = &drift->transform();
  d.totalDriftPoints = Right(content::Label("TotalDriftPointsText", dp, At(Anchors::TopRight, {-20, -10}, {380, 64}), "", 52));
  d.currentDriftPoints = Right(content::Label("CurrentDriftPointsText", dp, At(Anchors::TopRight, {-20, -80}, {380, 50}), "", 40));
  d.driftMultiplier = Right(content::Label("DriftMultiplierText", dp, At(Anchors::TopRight, {-20, -132}, {380, 50}), "", 40));
  d.goldPoints = Right(content::Label("GoldPointsText", dp, At(Anchors::TopRight, {-20, -184}, {300, 44}), "", 32, Color{1, 0.84f, 0, 1}));
  d.silverPoints = Right(content::Label("SilverPointsText", dp, At(Anchors::TopRight, {-20, -230}, {300, 44}), "", 32, Color{0.8f, 0.8f, 0.85f, 1}));
  d.bronzePoints = Right(content::Label("BronzePointsText", dp, At(Anchors::TopRight, {-20, -276}, {300, 44}), "", 32, Color{0.8f, 0.5f, 0.2f, 1}));
  // Hangs on the race panel and not on the drift panel, so switching the drift panel off leaves
  // this text as it is.
  d.driftStatus = content::Label("DriftStatusText", r, At(Anchors::Center, {0, -160}, {900, 80}), "", 56);
}

void PausePanel(RaceUI* ui, Transform* root) {
  auto* pause = content::Panel("PausePanel", root, Spread(), kShade);
  ui->pausePanel = pause;
  Transform* p = &pause->transform();
  content::Label("PausedText", p, At(Anchors::Center, {0, 360}, {800, 120}), "PAUSED", 96);
  Handle<RaceUI> h(ui);
  Button* resume = Action("ResumeButton", p, At(Anchors::Center, {0, 210}, {520, 120}), "RESUME", [h] { if (RaceUI* u = UiOf(h)) u->Resume(); },
                          SkinVariant::Primary);
  // Back is tied to the Resume button here, so the key and the button take the same path.
  pause->AddComponent<FocusScope>()->back = &resume->gameObject();
  Action("PausePanelRestartButton", p, At(Anchors::Center, {0, 70}, {520, 120}), "RESTART", [h] { if (RaceUI* u = UiOf(h)) u->Restart(); });
  Action("PausePanelMenuButton", p, At(Anchors::Center, {0, -70}, {520, 120}), "EXIT", [h] { if (RaceUI* u = UiOf(h)) u->Exit(); },
         SkinVariant::Danger);
  Action("ControlsButton", p, At(Anchors::Center, {0, -210}, {520, 120}), "STEERING", [h] { if (RaceUI* u = UiOf(h)) u->ControlsChange(); });
  // The options screen is built under the canvas root and not inside the pause panel, which is
  // passed along as a separate argument. The click handler tests its handle before opening it.
  Handle<OptionsScreen> options(content::BuildOptions(root, pause));
  Action("PauseOptionsButton", p, At(Anchors::Center, {0, -350}, {520, 120}), "OPTIONS", [options] {
    if (options) options->Open();
  });
}

void FailPanel(RaceUI* ui, Transform* root) {
  auto* fail = content::Panel("FailRacePanel", root, Spread(), kShade);
  ui->failRacePanel = fail;
  Transform* f = &fail->transform();
  // Title and reason are left empty, and RaceUI gets both labels, so one panel can serve different
  // kinds of failure.
  ui->failTitle = content::Label("FailTitle", f, At(Anchors::Center, {0, 160}, {1200, 130}), "", 100, Color{1, 0.3f, 0.25f, 1});
  ui->failReason = content::Label("FailReason", f, At(Anchors::Center, {0, 40}, {1200, 70}), "", 44);
  Handle<RaceUI> h(ui);
  Action("FailRacePanelRestartButton", f, At(Anchors::Center, {-280, -160}, {480, 120}), "RESTART", [h] { if (RaceUI* u = UiOf(h)) u->Restart(); },
         SkinVariant::Primary);
  Action("FailRacePanelMenuButton", f, At(Anchors::Center, {280, -160}, {480, 120}), "EXIT", [h] { if (RaceUI* u = UiOf(h)) u->Exit(); },
         SkinVariant::Danger);
  PausesOnBack(fail, ui, FocusScope::Kind::Panel);
}

void CompletePanel(RaceUI* ui, Transform* root) {
  auto* done = content::Panel("RaceCompletePanel", root, Spread(), kDark);
  ui->raceCompletePanel = done;
  Transform* c = &done->transform();
  content::Label("CompleteTitle", c, At(Anchors::Top, {0, -40}, {1000, 100}), "RESULTS", 80);
  // Room for eleven lines of 62, which is 682: the header at 0 and ten racers from -62 to -620.
  // Changing kRows resizes the group along with the rows.
  auto* results = content::Group("RaceResultsPanel", c, At(Anchors::Top, {0, -150}, {1300, 62 * (kRows + 1)}));
  ui->raceResultsPanel = results;
  // The table's backing: a window the rows sit in, not text over the scene.
  Image* table = content::Panel("RaceResultsPlate", &results->transform(), Spread(Anchors::Stretch, {-50, -20}, {50, 20}), kClear)
                     ->GetComponent<Image>();
  UiSkin::DressPanel(*table);
  table->color = UiSkin::Palette().panel;
  table->raycastTarget = false;
  // The header uses the same Row layout so that its captions line up with the columns. It is not
  // added to raceResults, so index 0 there is the first racer.
  RacerInfoUI header = Row("ResultHeader", &results->transform(), 0, true);
  header.position->text("#"), header.name->text("RIDER"), header.vehicleName->text("BIKE");
  header.bestLapTime->text("BEST LAP"), header.totalTime->text("TIME");
  for (int i = 0; i < kRows; ++i)
    ui->raceResults.push_back(Row("ResultRow" + std::to_string(i + 1), &results->transform(), -62.0f * (i + 1), true, true));

  // Occupies the same part of the screen as the results table. RaceUI holds the two groups
  // separately, so it can show one without the other.
  auto* drift = content::Group("DriftResultsPanel", c, At(Anchors::Top, {0, -200}, {1200, 500}));
  ui->driftResultsPanel = drift;
  Transform* d = &drift->transform();
  DriftResults& dr = ui->driftResults;
  dr.totalPoints = content::Label("DriftTotalPointsText", d, At(Anchors::Top, {0, 0}, {1000, 80}), "", 60);
  dr.driftRaceTime = content::Label("DriftRaceTimeText", d, At(Anchors::Top, {0, -90}, {1000, 60}), "", 44);
  dr.bestDrift = content::Label("BestDriftText", d, At(Anchors::Top, {0, -160}, {1000, 60}), "", 44);
  dr.longestDrift = content::Label("LongestDriftText", d, At(Anchors::Top, {0, -230}, {1000, 60}), "", 44);
  dr.gold = content::Panel("GoldMedal", d, At(Anchors::Top, {0, -360}, {140, 140}), Color{1, 0.84f, 0, 1})->GetComponent<Image>();
  dr.silver = content::Panel("SilverMedal", d, At(Anchors::Top, {0, -360}, {140, 140}), Color{0.8f, 0.8f, 0.85f, 1})->GetComponent<Image>();
  dr.bronze = content::Panel("BronzeMedal", d, At(Anchors::Top, {0, -360}, {140, 140}), Color{0.8f, 0.5f, 0.2f, 1})->GetComponent<Image>();
  // The three medals share one spot, so all start hidden and the one that was earned can be
  // switched on alone.
  for (Image* medal : {dr.gold.get(), dr.silver.get(), dr.bronze.get()}) medal->gameObject().SetActive(false);

  Rewards& rw = ui->rewardTexts;
  rw.rewardCurrency = content::Label("RewardCurrencyText", c, At(Anchors::Bottom, {0, 330}, {1200, 64}), "", 48, Color{1, 0.85f, 0.2f, 1});
  rw.rewardVehicle = content::Label("RewardVehicleText", c, At(Anchors::Bottom, {0, 270}, {1200, 54}), "", 38);
  rw.rewardTrack = content::Label("RewardTrackText", c, At(Anchors::Bottom, {0, 215}, {1200, 54}), "", 38);
  // The balance the rewards go to, beside the title.
  Text* credits = content::Label("RaceCreditsText", c, At(Anchors::TopRight, {-40, -55}, {400, 60}), "", 38, Color{1, 0.85f, 0.2f, 1});
  content::ShowBalance(credits, Balance::Currency, "Credits : ", " Cr", true);
  Handle<RaceUI> h(ui);
  // The four buttons are 340 wide and 370 apart, leaving gaps of 30. Replay and saved replay go to
  // the ReplayManager, while restart and exit go through the RaceUI.
  Action("ReplayButton", c, At(Anchors::Bottom, {-560, 60}, {340, 120}), "REPLAY", [] {
    if (ReplayManager* r = ReplayManager::instance.get()) r->ViewReplay();
  });
  Action("SavedReplayButton", c, At(Anchors::Bottom, {-190, 60}, {340, 120}), "SAVED", [] {
    if (ReplayManager* r = ReplayManager::instance.get()) r->WatchSavedReplay();
  });
  Action("RaceCompletePanelRestartButton", c, At(Anchors::Bottom, {180, 60}, {340, 120}), "RESTART", [h] { if (RaceUI* u = UiOf(h)) u->Restart(); },
         SkinVariant::Primary);
  Action("RaceCompletePanelMenuButton", c, At(Anchors::Bottom, {550, 60}, {340, 120}), "EXIT", [h] { if (RaceUI* u = UiOf(h)) u->Exit(); },
         SkinVariant::Danger);
  // The bike rides on under the results: Escape pauses it there too.
  PausesOnBack(done, ui, FocusScope::Kind::Panel);
}

void ReplayPanel(RaceUI* ui, Transform* root) {
  auto* replay = content::Panel("ReplayPanel", root, Spread(), kClear);
  replay->GetComponent<Image>()->raycastTarget = false;
  ui->replayPanel = replay;
  Transform* p = &replay->transform();
  content::Label("ReplayTitle", p, At(Anchors::TopLeft, {40, -30}, {400, 80}), "REPLAY", 64, Color{1, 0.3f, 0.25f, 1});
  ui->progressBar = ReplayControls(p);
  Button* exit = Action("ExitReplayButton", p, At(Anchors::BottomRight, {-40, 50}, {260, 110}), "EXIT", [] {
    if (ReplayManager* r = ReplayManager::instance.get()) r->ExitReplay();
  });
  // Back presses Exit here, so Escape leaves the replay and does not pause the race.
  replay->AddComponent<FocusScope>()->back = &exit->gameObject();
}

void LoadingPanel(RaceUI* ui, Transform* root) {
  auto* loading = content::Panel("LoadingPanel", root, Spread(), Color{0.05f, 0.05f, 0.08f, 1});
  ui->LoadingPanel = loading;
  content::Label("LoadingPanelText", &loading->transform(), At(Anchors::Center, {0, 80}, {800, 100}), "LOADING...", 72);
  ui->loadingBar = content::Bar("LoadingBar", &loading->transform(), At(Anchors::Center, {0, -60}, {1000, 40}), 1);
  loading->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;  // nothing under it takes a key
  loading->SetActive(false);
}

}  // namespace

// Leaves the starting grid, pause, fail, result and replay panels hidden and the race panel
// active. Both canvases go under the given parent, so they are switched on and off with the rest
// of the race.
void BuildRaceHud(RaceUI* ui, Transform* parent) {
  // Fresh pictures for this race: the HUD shows them, the cameras draw them.
  MinimapTexture() = std::make_shared<RenderTexture>(256, 256, 16, "MinimapTexture");
  MirrorTexture() = std::make_shared<RenderTexture>(512, 160, 16, "MirrorTexture");
  // Above the touch controls: the result and replay panels cover them.
  auto* canvas = content::Canvas("RaceCanvas", 7);
  canvas->transform().SetParent(parent);
  Transform* root = &canvas->transform();
  StartingGridPanel(ui, root);
  RacePanel(ui, root);
  PausePanel(ui, root);
  FailPanel(ui, root);
  CompletePanel(ui, root);
  ReplayPanel(ui, root);
  // At 30 this canvas lies over the race canvas at 7 and also over the host scene's loading screen
  // at 20, so a fade covers everything.
  auto* overlay = content::Canvas("RaceFadeCanvas", 30);
  overlay->transform().SetParent(parent);
  LoadingPanel(ui, &overlay->transform());
  // Made after the loading panel so that it can darken that too. It spans the screen even while
  // invisible, so it must not catch touches.
  Image* fade = content::Panel("ScreenFade", &overlay->transform(), Spread(), Color{0, 0, 0, 0})->GetComponent<Image>();
  fade->raycastTarget = false;
  ui->screenFade = fade;
  for (GameObject* g : {ui->startingGridPanel.get(), ui->pausePanel.get(), ui->failRacePanel.get(), ui->raceCompletePanel.get(),
                        ui->replayPanel.get()})
    g->SetActive(false);
}

Transform* BuildRacePresentation(RaceManager* race, Transform* parent) {
  const int uiLayer = LayerMask::NameToLayer("UI");
  // Every layer bit except the one for UI. If UI were layer 5, the mask would clear the bit worth
  // 32. The racer pointers are put on that layer, so this mask keeps them out of the riding views.
  const int worldMask = ~(1 << uiLayer);
  auto makeCamera = [&](const std::string& name, bool mainTag) {
    auto* g = GameObject::Create(name, parent);
    if (mainTag) g->tag("MainCamera");
    auto* cam = g->AddComponent<Camera>();
    cam->farClipPlane = 4000;
    cam->cullingMask = worldMask;
    return cam;
  };
  // Three cameras carry the MainCamera tag, and the grid camera is the one left enabled at the
  // end. The view therefore opens on the starting grid until the CameraManager changes it.
  Camera* grid = makeCamera("StartingGridCamera", true);
  grid->transform().position({0, 30, -60});
  grid->gameObject().AddComponent<StartingGridView>();
  Camera* player = makeCamera("PlayerCamera", true);
  player->gameObject().AddComponent<PlayerCamera>();
  Camera* cinematic = makeCamera("CinematicCamera", true);
  cinematic->gameObject().AddComponent<CinematicCamera>();
  Camera* minimap = makeCamera("MinimapCamera", false);
  minimap->orthographic = true;
  minimap->orthographicSize = 90;
  // All bits set, overriding the mask from makeCamera, so the map shows the racer pointers that
  // the other cameras skip.
  minimap->cullingMask = -1;
  minimap->depth = 2;
  minimap->clearFlags = CameraClearFlags::SolidColor;
  minimap->backgroundColor = Color{0.12f, 0.2f, 0.12f, 1};
  // A pitch of 90 degrees looks straight down. With followRotation off below, the map keeps its
  // heading while the rider turns.
  minimap->transform().rotation(Quaternion::Euler(90, 0, 0));
  minimap->targetTexture = MinimapTexture();
  auto* follow = minimap->gameObject().AddComponent<MinimapFollowTarget>();
  follow->height = 150;
  follow->followPosition = true;
  follow->followRotation = false;

  Camera* mirror = makeCamera("MirrorCamera", false);
  mirror->fieldOfView = 40;
  mirror->depth = 1;
  // Cut from 4000 to 600, so the small mirror picture draws far less of the track.
  mirror->farClipPlane = 600;
  mirror->targetTexture = MirrorTexture();
  mirror->gameObject().AddComponent<RearViewMirror>();

  auto* managerObject = GameObject::Create("CameraManager", parent);
  auto* cams = managerObject->AddComponent<CameraManager>();
  cams->startingGridCamera = grid;
  cams->playerCamera = player;
  cams->cinematicCamera = cinematic;
  cams->minimapCamera = minimap;
  player->enabled(false);
  cinematic->enabled(false);

  auto* sound = GameObject::Create("SoundManager", parent)->AddComponent<SoundManager>();
  sound->defaultSounds.countdownSound = AudioClip::Load("Countdown");
  sound->defaultSounds.startRaceSound = AudioClip::Load("RaceStart");
  sound->defaultSounds.checkpointSound = AudioClip::Load("Checkpoint");
  sound->defaultSounds.speedTrapSound = AudioClip::Load("SpeedTrap");
  sound->musicStart = MusicStart::BeforeCountdown;
  sound->playMode = PlayMode::Order;
  // Added if it loads, so the playlist never holds a null clip and is simply empty when the music
  // is missing.
  if (AudioClipPtr music = AudioClip::Load("RaceMusic")) sound->backgroundMusic.push_back(music);

  race->gameObject().AddComponent<ReplayManager>();
  // These lookups depend on RegisterRaceHudTemplates having run, and the names must match the ones
  // registered there. RegisterRaceContent takes care of that before it registers the host scene.
  race->racerName = Templates::Find("RaceHud/RacerName");
  race->playerPointer = Templates::Find("RaceHud/PlayerPointer");
  race->opponentPointer = Templates::Find("RaceHud/OpponentPointer");
  return &player->transform();
}

void RegisterRaceHudTemplates() {
  // The function is stored and builds a new tag each time it runs. Its three lines stand 0.45
  // apart, with the position on top and the distance at the bottom, and each has its own
  // Billboard.
  Templates::Register("RaceHud/RacerName", [] {
    auto* root = GameObject::Create("RacerName");
    auto* label = root->AddComponent<RacerName>();
    auto text = [&](const char* name, float y, int size, Color c) {
      auto* g = GameObject::Create(name, &root->transform());
      g->transform().localPosition({0, y, 0});
      auto* m = g->AddComponent<TextMesh>();
      m->fontSize = size;
      m->characterSize = 0.45f;
      m->color = c;
      g->AddComponent<Billboard>();
      return m;
    };
    label->racerPosition = text("RacerPositionText", 0.9f, 10, Color{1, 0.85f, 0.2f, 1});
    label->racerName = text("RacerNameText", 0.45f, 8, Color::White());
    label->racerDistance = text("RacerDistanceText", 0.0f, 7, Color{0.7f, 0.9f, 1, 1});
    return root;
  });
  auto pointer = [](const char* name, Color c) {
    // Name and colour are captured by value because the builder runs after this helper has
    // returned. The name is a bare pointer, which is fine for the literals passed below but not
    // for a temporary string.
    Templates::Register(std::string("RaceHud/") + name, [name, c] {
      auto* root = GameObject::Create(name);
      root->layer(LayerMask::NameToLayer("UI"));
      root->AddComponent<RacerPointer>();
      auto* arrow = GameObject::Create("Arrow", &root->transform());
      // The layer is set on the arrow as well as the root, since the arrow is the object that
      // carries the mesh the camera masks act on.
      arrow->layer(LayerMask::NameToLayer("UI"));
      arrow->transform().localScale({5, 0.5f, 9});
      arrow->AddComponent<MeshRenderer>(PrimitiveType::Box, c);
      return root;
    });
  };
  pointer("PlayerPointer", Color{0.1f, 1, 0.2f, 1});
  pointer("OpponentPointer", Color{1, 0.25f, 0.2f, 1});
}

void BuildReplayViewerScene() {
  auto* root = GameObject::Create("ReplayViewer");
  Transform* r = &root->transform();
  auto* cinematic = GameObject::Create("CinematicCamera", r);
  cinematic->tag("MainCamera");
  auto* cineCam = cinematic->AddComponent<Camera>();
  cineCam->farClipPlane = 4000;
  cinematic->AddComponent<CinematicCamera>();
  auto* chase = GameObject::Create("PlayerCamera", r);
  chase->tag("MainCamera");
  auto* chaseCam = chase->AddComponent<Camera>();
  chaseCam->farClipPlane = 4000;
  chase->AddComponent<PlayerCamera>();
  // Playback opens on the cinematic camera, with the chase camera off but registered, so the
  // camera button has both to switch between.
  chaseCam->enabled(false);
  auto* cams = GameObject::Create("CameraManager", r)->AddComponent<CameraManager>();
  cams->playerCamera = chaseCam;
  cams->cinematicCamera = cineCam;

  auto* viewer = root->AddComponent<ReplayViewer>();
  root->AddComponent<ReplayManager>()->saveReplayFiles = false;
  auto* canvas = content::Canvas("ReplayViewerCanvas", 5);
  canvas->transform().SetParent(r);
  Transform* c = &canvas->transform();
  viewer->titleText = Left(content::Label("ReplayTitle", c, At(Anchors::TopLeft, {40, -30}, {1400, 80}), "REPLAY", 56,
                                         Color{1, 0.3f, 0.25f, 1}));
  viewer->progressBar = ReplayControls(c);
  Handle<ReplayViewer> h(viewer);
  // Leaves through the ReplayViewer, unlike the race's replay panel, which calls ExitReplay on the
  // ReplayManager. Back is tied to the same button below.
  Button* exit = Action("ExitReplayButton", c, At(Anchors::BottomRight, {-40, 50}, {260, 110}), "EXIT", [h] {
    if (ReplayViewer* v = h.get()) v->Exit();
  });
  canvas->AddComponent<FocusScope>()->back = &exit->gameObject();
}
