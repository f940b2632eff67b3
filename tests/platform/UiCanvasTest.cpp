// Canvas scaling, where elements sit on screen, draw order and the text dump.
#include <cmath>

#include "UiTestScene.h"

using namespace kick;

namespace {

class UiCanvas : public test::UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST_F(UiCanvas, ScaleFactor_IsLogAverageOfWidthAndHeightRatios) {
  struct Case {
    int w, h;
    float expected;
  };
  const Case cases[] = {
      {1920, 1080, 1.0f},
      {1280, 720, 2.0f / 3.0f},
      {3840, 2160, 2.0f},
      {3840, 540, 1.0f},                         // twice as wide, half as tall
      {2560, 1080, std::sqrt(2560.0f / 1920.0f)},  // ultra-wide: only the width grew
  };
  auto* canvas = MakeCanvas();
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f) << c.w << "x" << c.h;
    Vector2 size = canvas->size();
    EXPECT_NEAR(size.x * canvas->ScaleFactor(), static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(size.y * canvas->ScaleFactor(), static_cast<float>(c.h), 1e-2f);
  }
}

TEST_F(UiCanvas, ScreenAndCanvasConversions_RoundTrip) {
  Screen::SetSize(1280, 720);
  auto* canvas = MakeCanvas();
  auto* image = Make<Image>("Bar", *canvas, {960, 540, 200, 100});
  ExpectRect(image->ScreenRect(), {640, 360, 133.3333f, 66.6667f});
  Vector2 back = canvas->ScreenToCanvas(Vector2{640, 360});
  EXPECT_NEAR(back.x, 960, 1e-3f);
  EXPECT_NEAR(back.y, 540, 1e-3f);
}

TEST_F(UiCanvas, TransformsMoveScaleAndTurnElementsFromTheirRect) {
  auto* canvas = MakeCanvas();
  auto* panel = Make<Image>("Panel", *canvas, {100, 100, 400, 200});  // centre (300, 200)
  auto* icon = Make<Image>("Icon", *panel, {100, 100, 100, 100});     // panel's bottom-left corner

  ExpectRect(icon->CanvasRect(), {100, 100, 100, 100});

  icon->transform().localPosition({50, -20, 0});
  ExpectRect(icon->CanvasRect(), {150, 80, 100, 100});
  icon->transform().localPosition({0, 0, 0});

  // A popup growing from nothing: children shrink toward the panel's centre.
  panel->transform().localScale({0.5f, 0.5f, 1});
  ExpectRect(panel->CanvasRect(), {200, 150, 200, 100});
  ExpectRect(icon->CanvasRect(), {200, 150, 50, 50});

  panel->transform().localScale({1, 1, 1});
  panel->transform().localEulerAngles({0, 0, 90});
  ExpectRect(panel->CanvasRect(), {200, 0, 200, 400});
  EXPECT_NEAR(icon->CanvasRotation(), 90, 1e-3f);
}

TEST_F(UiCanvas, Anchor_KeepsDistanceToItsScreenPointWhenTheShapeChanges) {
  auto* canvas = MakeCanvas();
  auto* left = Make<Image>("Brake", *canvas, {20, 20, 100, 100});
  auto* right = Make<Image>("Throttle", *canvas, {1800, 20, 100, 100});
  right->anchor = Vector2{1, 0};
  auto* label = Make<Text>("Label", *right, {1800, 130, 100, 40});  // follows its parent's anchor

  Screen::SetSize(1920, 1080);
  ExpectRect(right->CanvasRect(), {1800, 20, 100, 100});

  Screen::SetSize(2560, 1080);  // wider: the canvas gains width
  float width = canvas->size().x;
  ExpectRect(left->CanvasRect(), {20, 20, 100, 100});
  ExpectRect(right->CanvasRect(), {width - 120, 20, 100, 100});
  ExpectRect(label->CanvasRect(), {width - 120, 130, 100, 40});
}

TEST_F(UiCanvas, DrawList_FollowsSortingOrderThenHierarchy_AndSkipsHiddenParts) {
  auto* top = MakeCanvas("Top", 5);
  auto* bottom = MakeCanvas("Bottom", 0);
  auto* a = Make<Image>("A", *bottom, {});
  auto* b = Make<Image>("B", *bottom, {});
  auto* bChild = Make<Image>("BChild", *b, {});
  auto* t = Make<Image>("T", *top, {});
  auto* hidden = Make<Image>("Hidden", *bottom, {});
  hidden->gameObject().SetActive(false);
  auto* off = Make<Image>("Off", *bottom, {});
  off->enabled(false);
  auto* loose = GameObject::Create("NoCanvas")->AddComponent<Image>();  // not on any canvas

  auto list = Canvas::DrawList();
  EXPECT_EQ(list, (std::vector<UiElement*>{a, b, bChild, t}));
  (void)loose;

  top->enabled(false);
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{a, b, bChild}));
}

// The draw list walks the canvases it knows, not the scene: it must still
// see canvases wherever and whenever they are made, in hierarchy order.
TEST_F(UiCanvas, DrawList_FindsCanvasesMadeAnywhereInHierarchyOrder) {
  auto* world = GameObject::Create("World");  // a scene root made before any canvas
  GameObject::Create("Plain", &world->transform());
  auto* first = MakeCanvas("First");
  auto* a = Make<Image>("A", *first, {});
  // A canvas deep below a plain object, made later but under the earlier root.
  auto* holder = GameObject::Create("Holder", &world->transform());
  auto* nestedPlace = GameObject::Create("Deeper", &holder->transform());
  auto* deep = nestedPlace->AddComponent<Canvas>();
  auto* d = Make<Image>("D", *deep, {});
  // A canvas added to an object that already holds elements.
  auto* late = GameObject::Create("Late");
  auto* l = Make<Image>("L", late->transform(), {});
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{d, a}));  // "Late" is no canvas yet
  late->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{d, a, l}));

  // Sibling order decides within a root; an inner canvas draws with its outer one.
  auto* second = GameObject::Create("Second", &world->transform())->AddComponent<Canvas>();
  auto* e = Make<Image>("E", *second, {});
  auto* inner = Make<Image>("InnerHost", *second, {});
  inner->gameObject().AddComponent<Canvas>();
  auto* i = Make<Image>("I", *inner, {});
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{d, e, inner, i, a, l}));
  second->transform().SetAsFirstSibling();
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{e, inner, i, d, a, l}));

  // Destroyed and inactive canvases drop out.
  Engine::Get().DestroyImmediate(&second->gameObject());
  holder->SetActive(false);
  EXPECT_EQ(Canvas::DrawList(), (std::vector<UiElement*>{a, l}));
}

TEST_F(UiCanvas, ActiveTexts_ListsEnabledTextsOfActiveObjectsWithTheirPaths) {
  auto* canvas = MakeCanvas();
  auto* panel = GameObject::Create("Panel", &canvas->transform());
  auto* title = GameObject::Create("Title", &panel->transform())->AddComponent<Text>("Loading Data...");
  auto* hiddenPanel = GameObject::Create("Hidden", &canvas->transform());
  GameObject::Create("Tip", &hiddenPanel->transform())->AddComponent<Text>("never shown");
  hiddenPanel->SetActive(false);
  auto* muted = GameObject::Create("Muted", &canvas->transform())->AddComponent<Text>("muted");
  muted->enabled(false);

  auto texts = ActiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, "Canvas/Panel/Title");
  EXPECT_EQ(texts[0].second, "Loading Data...");
  EXPECT_EQ(ObjectPath(title->gameObject()), "Canvas/Panel/Title");
  EXPECT_EQ(title->Describe(), "text=\"Loading Data...\"");
}

TEST_F(UiCanvas, TextOf_ReadsTheTextTheFieldOrTheLabelBelow) {
  auto* canvas = MakeCanvas();
  auto* button = Make<Button>("Play", *canvas, {0, 0, 100, 50});
  GameObject::Create("Label", &button->transform())->AddComponent<Text>("PLAY");
  auto* field = Make<InputField>("Name", *canvas, {});
  field->text("Rider");
  auto* empty = GameObject::Create("Empty", &canvas->transform());

  EXPECT_EQ(TextOf(button->gameObject()), "PLAY");
  EXPECT_EQ(TextOf(field->gameObject()), "Rider");
  EXPECT_FALSE(TextOf(*empty).has_value());
}
