#include <limits>
#include <cmath>

#include "RaceFixture.h"
#include "racing/ProgressTracker.h"
#include "racing/WaypointCircuit.h"

namespace kick::test {

class RouteTest : public RaceTest {
 protected:
  // A 100 x 100 square, corners in route order.
  WaypointCircuit* Square() {
    auto* path = GameObject::Create("Path");
    auto* circuit = path->AddComponent<WaypointCircuit>();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 100}, Vector3{100, 0, 100}, Vector3{100, 0, 0}}) {
      auto* node = GameObject::Create("Node", &path->transform());
      node->transform().position(p);
      circuit->waypointList.items.push_back(&node->transform());
    }
    circuit->CachePositionsAndDistances();
    return circuit;
  }
};

TEST_F(RouteTest, ClosedLoopDistancesAndWrapping) {
  WaypointCircuit* c = Square();
  ASSERT_EQ(c->numPoints, 4);
  ASSERT_EQ(c->distances.size(), 5u);
  EXPECT_FLOAT_EQ(c->distances[0], 0);
  EXPECT_FLOAT_EQ(c->distances[2], 200);
  EXPECT_FLOAT_EQ(c->Length(), 400);
  struct Case {
    float dist;
    Vector3 at;
  };
  // The spline runs through every node, and any distance wraps into the loop.
  for (Case k : {Case{0, {0, 0, 0}}, Case{100, {0, 0, 100}}, Case{200, {100, 0, 100}}, Case{400, {0, 0, 0}},
                 Case{-100, {100, 0, 0}}, Case{1300, {0, 0, 100}}}) {
    Vector3 p = c->GetRoutePoint(k.dist).position;
    EXPECT_NEAR(Vector3::Distance(p, k.at), 0, 1e-3f) << k.dist;
  }
  RoutePoint mid = c->GetRoutePoint(50);
  EXPECT_NEAR(mid.direction.Magnitude(), 1, 1e-4f);
  EXPECT_GT(mid.direction.z, 0.9f);  // heading along the first side
}

TEST_F(RouteTest, TrackerTargetRunsAheadAndProgressFollowsTheRacer) {
  Square();
  auto* manager = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
  manager->enabled(false);  // its start spawns racers; only its presence counts here
  auto* racer = GameObject::Create("Racer");
  auto* tracker = racer->AddComponent<ProgressTracker>();
  Frames(1, 50);  // one fixed step: the tracker moves on the fixed step
  ASSERT_TRUE(tracker->target);
  EXPECT_EQ(tracker->target->gameObject().name(), "Racer Progress Tracker");
  // About 20 units along the route (the spline bends toward the corners).
  EXPECT_GT(tracker->target->position().z, 12);
  EXPECT_LT(tracker->target->position().z, 24);
  // Moving along the first side drags the progress with it.
  for (int i = 1; i <= 60; ++i) {
    racer->transform().position({0, 0, float(i)});
    Frames(1, 50);
  }
  EXPECT_GT(tracker->progressDistance, 50);
  EXPECT_LT(tracker->progressDistance, 70);
  Destroy(racer);
  Frames(2);
  EXPECT_EQ(GameObject::Find("Racer Progress Tracker"), nullptr);
}

TEST_F(RouteTest, FormatTime) {
  struct Case {
    float t;
    const char* text;
  };
  for (Case c : {Case{65.5f, "01:05:50"}, Case{0, "00:00:00"}, Case{600.25f, "10:00:25"}, Case{59.999f, "00:59:99"}})
    EXPECT_EQ(RaceManager::FormatTime(c.t), c.text) << c.t;
  EXPECT_EQ(RaceManager::FormatTime(-1.5f), "-01:-01:-50");
  // Times it cannot show (an edited ghost's lap): no int cast of them.
  const float kInf = std::numeric_limits<float>::infinity();
  for (float t : {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 1e38f, -1e38f, 6e6f, -6e6f})
    EXPECT_EQ(RaceManager::FormatTime(t), "--:--:--") << t;
  EXPECT_EQ(RaceManager::FormatTime(5999999.0f).substr(0, 6), "99999:");
}

}  // namespace kick::test
