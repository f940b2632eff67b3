/*
 * Checks where grid, vertical and horizontal layout groups put their children. The tests build a
 * box with children, add a group, set its fields, and then run the layout, either by calling
 * Layout() or by letting a frame pass. The results are compared as canvas rectangles, where y
 * grows upwards: the box's top edge is at 400, and rows and stacks count down from there.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace kick;

namespace {

class UiLayoutGroup : public test::UiTest {
 protected:
  // A 400x300 box at (100, 100) with `n` 50x40 children, each with a label inside.
  Image* Box(int n) {
    // A new canvas per call, so two boxes in one test do not share a parent.
    Canvas* canvas = MakeCanvas();
    auto* box = Make<Image>("Box", *canvas, {100, 100, 400, 300});
    for (int i = 0; i < n; ++i) {
      auto* child = Make<Image>("Child" + std::to_string(i), *box, {0, 0, 50, 40});
      Make<Text>("Label", *child, {5, 5, 40, 30});
    }
    return box;
  }
  // The index counts inactive children too, so hiding one does not renumber the others.
  static Rect At(Image* box, int i) {
    return box->transform().GetChild(i)->gameObject().GetComponent<Image>()->CanvasRect();
  }
};

TEST_F(UiLayoutGroup, AGridFillsRowsFromTheTopLeftAsItsConstraintSays) {
  using C = GridLayoutGroup::Constraint;
  struct Case {
    const char* what;
    C constraint;
    int count;
    int children;
    // With 7 children in two rows there are four columns, so the fourth ends the first row at x =
    // 110 + 3 * 70 = 320. With three columns it starts the second row, 50 + 10 lower.
    Vector2 fourth;  // bottom-left corner of the fourth child's 60x50 cell
  };
  const Case cases[] = {
      // Inner width 380 holds five 60-wide cells with 10 between them.
      {"flexible: as many columns as fit", C::Flexible, 0, 7, {110 + 3 * 70, 400 - 10 - 50}},
      {"three columns", C::FixedColumnCount, 3, 7, {110, 400 - 10 - 50 - 60}},
      {"two rows: four columns for seven", C::FixedRowCount, 2, 7, {110 + 3 * 70, 400 - 10 - 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image* box = Box(c.children);
    auto* grid = box->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 50};
    grid->spacing = {10, 10};
    grid->padding = RectOffset{10, 10, 10, 10};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->Layout();
    // Children keep their size and sit centred in their cells; what is inside them moves along.
    Rect fourth = At(box, 3);
    // A 50x40 child in a 60x50 cell leaves 10 spare each way, so centring shifts it by 5.
    EXPECT_NEAR(fourth.x, c.fourth.x + 5, 1e-3);
    EXPECT_NEAR(fourth.y, c.fourth.y + 5, 1e-3);
    EXPECT_EQ(fourth.size(), (Vector2{50, 40}));
    Rect label = box->transform().GetChild(3)->GetChild(0)->gameObject().GetComponent<Text>()->CanvasRect();
    EXPECT_NEAR(label.x, fourth.x + 5, 1e-3);
    // Removes the whole canvas, as Box() makes another for the next case.
    Engine::Get().DestroyImmediate(&box->canvas()->gameObject());
  }
}

TEST_F(UiLayoutGroup, StacksSkipInactiveChildrenAndReflowWhenTheyShow) {
  Image* box = Box(3);
  auto* stack = box->gameObject().AddComponent<VerticalLayoutGroup>();
  stack->spacing = 5;
  stack->padding = RectOffset{10, 0, 20, 0};
  box->transform().GetChild(1)->gameObject().SetActive(false);
  // Layout() is not called here; the frame has to arrange the stack by itself.
  Frames(1);
  EXPECT_EQ(At(box, 0), (Rect{110, 400 - 20 - 40, 50, 40}));
  // Two 40-high children and one gap of 5 make 85; the hidden child adds neither height nor
  // spacing.
  EXPECT_EQ(At(box, 2), (Rect{110, 400 - 20 - 85, 50, 40}));  // takes the hidden one's place
  box->transform().GetChild(1)->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(At(box, 1), (Rect{110, 400 - 20 - 85, 50, 40}));
  EXPECT_EQ(At(box, 2), (Rect{110, 400 - 20 - 130, 50, 40}));

  Image* row = Box(2);
  auto* across = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  across->spacing = 8;
  across->Layout();
  // x = 100 + 50 + 8 = 158; with no padding the row touches the top, 400 - 40 = 360.
  EXPECT_EQ(At(row, 1), (Rect{158, 360, 50, 40}));
}

// Unlike the plain children above, which keep their size, this one takes the 80x60 of its cell.
TEST_F(UiLayoutGroup, AGridCellSizesAChildThatHasARectTransform) {
  Canvas* canvas = MakeCanvas();
  auto* box = Make<Image>("Box", *canvas, {100, 100, 400, 300});
  auto* child = Make<Image>("Cell", *box, {});
  SetLayout(child->gameObject(), Spread(Anchors::Stretch));
  auto* inner = Make<Image>("Inner", *child, {});
  SetLayout(inner->gameObject(), Spread(Anchors::Stretch, {5, 5}, {-5, -5}));
  auto* grid = box->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {80, 60};
  grid->Layout();
  EXPECT_EQ(child->CanvasRect(), (Rect{100, 340, 80, 60}));
  EXPECT_EQ(inner->CanvasRect(), (Rect{105, 345, 70, 50}));  // anchored inside it, so it follows
}

}  // namespace
