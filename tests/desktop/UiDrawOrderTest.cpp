// How the UI's pieces share draws: any two that overlap keep their painter's
// order (so the picture is the same), and pieces of one texture and state that
// nothing overlapping separates go into one draw.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/desktop/UiDrawOrder.h"

using namespace kick::desktop;

namespace {

struct Ordered {
  std::vector<size_t> order;
  std::vector<UiDraw> draws;
};

Ordered Order(const std::vector<int>& keys, const std::vector<UiBox>& boxes) {
  Ordered o;
  OrderUiPieces(keys, boxes, o.order, o.draws);
  return o;
}

// Every piece drawn once, each draw of one key, overlapping pairs in their order.
void ExpectSamePicture(const std::vector<int>& keys, const std::vector<UiBox>& boxes, const Ordered& o) {
  ASSERT_EQ(o.order.size(), keys.size());
  std::vector<size_t> position(keys.size(), keys.size());
  for (size_t p = 0; p < o.order.size(); ++p) {
    ASSERT_LT(o.order[p], keys.size());
    ASSERT_EQ(position[o.order[p]], keys.size()) << "piece " << o.order[p] << " drawn twice";
    position[o.order[p]] = p;
  }
  size_t next = 0;
  for (const UiDraw& d : o.draws) {
    EXPECT_EQ(d.first, next);
    for (size_t k = d.first; k < d.first + d.count; ++k) EXPECT_EQ(keys[o.order[k]], d.key);
    next = d.first + d.count;
  }
  EXPECT_EQ(next, keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j) {
      if (boxes[i].Overlaps(boxes[j])) {
        EXPECT_LT(position[i], position[j]) << "pieces " << i << " and " << j;
      }
    }
}

}  // namespace

TEST(UiDrawOrder, AListOfPanelsWithLabelsTakesOneDrawPerKind) {
  // Ten rows, each a solid panel (key 0) with a label on it (key 1), and an
  // icon (key 2) beside the label: painter's order switches 30 times.
  std::vector<int> keys;
  std::vector<UiBox> boxes;
  for (int row = 0; row < 10; ++row) {
    const float y = 40.0f * static_cast<float>(row);
    keys.insert(keys.end(), {0, 1, 2});
    boxes.push_back({0, y, 300, y + 36});
    boxes.push_back({10, y + 4, 200, y + 30});
    boxes.push_back({250, y + 4, 280, y + 32});
  }
  const Ordered o = Order(keys, boxes);
  ExpectSamePicture(keys, boxes, o);
  EXPECT_EQ(o.draws.size(), 3u);
}

TEST(UiDrawOrder, OverlapsDecideWhatMayShareADraw) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<UiBox> boxes;
    size_t draws;
  };
  const UiBox a{0, 0, 100, 100}, inA{20, 20, 80, 80}, apart{200, 0, 300, 100}, touching{100, 0, 200, 100};
  const std::vector<Case> cases = {
      {"a stack of three kinds, each over the last", {0, 1, 0}, {a, inA, a}, 3},
      {"the last goes back to the first's draw when it is clear of the middle one", {0, 1, 0}, {a, inA, apart}, 2},
      {"shapes that only touch along an edge overlap nothing", {0, 1, 0}, {a, touching, {200, 0, 300, 100}}, 2},
      {"one kind over itself stays one draw", {0, 0, 0}, {a, inA, a}, 1},
      {"a picture of its own between two panels", {0, 7, 0}, {a, apart, {20, 20, 60, 60}}, 2},
      {"nothing to draw", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ordered o = Order(c.keys, c.boxes);
    ExpectSamePicture(c.keys, c.boxes, o);
    EXPECT_EQ(o.draws.size(), c.draws);
  }
}

TEST(UiDrawOrder, RandomScreensKeepEveryOverlapInOrder) {
  std::mt19937 random(23);
  std::uniform_real_distribution<float> at(0, 1200), size(4, 300);
  std::uniform_int_distribution<int> key(0, 4);
  for (int screen = 0; screen < 50; ++screen) {
    std::vector<int> keys;
    std::vector<UiBox> boxes;
    for (int i = 0; i < 120; ++i) {
      const float x = at(random), y = at(random);
      keys.push_back(key(random));
      boxes.push_back({x, y, x + size(random), y + size(random)});
    }
    const Ordered o = Order(keys, boxes);
    ExpectSamePicture(keys, boxes, o);
    EXPECT_LT(o.draws.size(), keys.size());
  }
}
