/*
 * Casts rays at colliders placed at known spots and compares the hits with distances worked out
 * from the shapes' sizes. Place puts a shape in the scene, and the frame's first query takes in
 * its transform, so no explicit sync is needed before it. Where a body has to move or a new frame
 * has to begin, the tests advance the engine with Steps or Frames. Changes to the global Physics
 * settings are undone by PhysicsTest around each test. A box given no size is a unit cube, so its
 * near face lies 0.5 in front of its centre.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace kick::test {

class QueriesTest : public PhysicsTest {
 protected:
  // The extra arguments go to the collider's constructor. The collider itself is returned, and its
  // transform() and gameObject() give access to the object for turning it or changing its layer.
  template <class T, class... Args>
  T* Place(const char* name, Vector3 at, Args&&... args) {
    auto* g = GameObject::Create(name);
    g->transform().position(at);
    return g->AddComponent<T>(std::forward<Args>(args)...);
  }
};

TEST_F(QueriesTest, Raycast_HitsEachShapeAtItsSurface) {
  // The near face is at z = 10 - 1 = 9, so a ray from z = 0 travels 9.
  Place<BoxCollider>("Box", {0, 0, 10}, Vector3{2, 2, 2});
  // The ray aims at the centre, so it meets the surface at 10 - 1.5 = 8.5.
  Place<SphereCollider>("Sphere", {10, 0, 10}, 1.5f);
  // The height of 3 includes both caps: the tips lie 1.5 from the centre, which again gives 8.5.
  Place<CapsuleCollider>("Capsule", {20, 0, 10}, 0.5f, 3.0f, 2);  // lying along z
  // A grid has no thickness, so its distance is the full 10 to the object's position. At y = 1 the
  // ray goes through a vertex shared by several triangles, which must still count as a hit.
  auto* mesh = Place<MeshCollider>("Mesh", {30, 0, 10}, Grid(2, 4));
  mesh->transform().rotation(Quaternion::Euler(-90, 0, 0));  // the grid stands up, facing -z
  struct Case {
    const char* name;
    Vector3 origin;
    float distance;
    Vector3 normal;
  } cases[] = {
      {"Box", {0, 0.5f, 0}, 9, {0, 0, -1}},
      {"Sphere", {10, 0, 0}, 8.5f, {0, 0, -1}},
      {"Capsule", {20, 0, 0}, 8.5f, {0, 0, -1}},  // the cap's tip
      {"Mesh", {30, 1, 0}, 10, {0, 0, -1}},
  };
  for (auto c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, {0, 0, 1}, hit)) << c.name;
    EXPECT_EQ(hit.collider()->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4f) << c.name;
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + Vector3{0, 0, c.distance}), 0, 1e-4f) << c.name;
    // Without a rigidbody the hit's transform is the collider's own.
    EXPECT_EQ(hit.transform(), &hit.collider()->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
  }
  // The capsule's side, from above.
  RaycastHit side;
  // The straight part runs from z = 9 to 11, so z = 10.7 meets the side, not a cap. Its top is at
  // y = 0.5, 4.5 below the origin.
  ASSERT_TRUE(Physics::Raycast({20, 5, 10.7f}, {0, -1, 0}, side));
  EXPECT_NEAR(side.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(side.normal.y, 1, 1e-4f);
}

TEST_F(QueriesTest, Raycast_StartingInsideAShapeDoesNotHitIt) {
  // The origin lies inside both shapes. Neither is reported where the ray leaves it (z = 1 and z =
  // 1.5), so the first hit is the box further on.
  Place<BoxCollider>("Box", {0, 0, 0}, Vector3{2, 2, 2});
  Place<SphereCollider>("Sphere", {0, 0, 0}, 1.5f);
  Place<BoxCollider>("Far", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "Far");
}

TEST_F(QueriesTest, Raycast_RespectsDistanceLayerMaskAndTriggerChoice) {
  // The three boxes stand in line with near faces at 4.5, 9.5 and 14.5, so the name of the hit
  // tells which of them the query let through.
  auto* trigger = Place<BoxCollider>("Zone", {0, 0, 5});
  trigger->isTrigger(true);
  auto* wall = Place<BoxCollider>("Wall", {0, 0, 10});
  // Off the Default layer, so that a mask naming just "Default" can miss it.
  wall->gameObject().layer(LayerMask::NameToLayer("Obstacle"));
  Place<BoxCollider>("Hidden", {0, 0, 15})->gameObject().layer(2);  // Ignore Raycast
  const Vector3 o{0, 0, 0}, f{0, 0, 1};
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast(o, f, hit));
  EXPECT_EQ(hit.collider(), trigger);  // queries hit triggers by default
  ASSERT_TRUE(Physics::Raycast(o, f, hit, 100, {Physics::DefaultRaycastLayers}, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), wall);
  // The global setting decides for calls that leave the trigger choice open; an explicit Collide
  // in the call overrides it.
  Physics::queriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(o, f, hit));
  EXPECT_EQ(hit.collider(), wall);
  ASSERT_TRUE(Physics::Raycast(o, f, hit, 100, {Physics::DefaultRaycastLayers}, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider(), trigger);

  // The wall's face is at 9.5: a reach of 9.4 falls short and 9.6 gets there.
  EXPECT_FALSE(Physics::Raycast(o, f, 9.4f, {Physics::AllLayers}, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast(o, f, 9.6f, {Physics::AllLayers}, QueryTriggerInteraction::Ignore));
  // The trigger is ignored, and the wall and the hidden box are on other layers, so nothing is
  // left to hit.
  EXPECT_FALSE(Physics::Raycast(o, f, 100, LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Ignore));
  // "Ignore Raycast" is out of the default mask but in a mask that names it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 12}, f, hit));
  // Starting at z = 12, past the wall, leaves the hidden box as the one thing ahead.
  ASSERT_TRUE(Physics::Raycast({0, 0, 12}, f, hit, 100, {Physics::AllLayers}));
  EXPECT_EQ(hit.collider()->name(), "Hidden");
}

TEST_F(QueriesTest, RaycastAll_OneHitPerColliderNearestFirst) {
  // Created out of order, so the expected order has to come from distance and not from creation.
  Place<BoxCollider>("C", {0, 0, 30});
  Place<BoxCollider>("A", {0, 0, 10});
  // The ray meets the grid's middle vertex, where six triangles join, yet the mesh may appear once
  // in the result.
  Place<MeshCollider>("B", {0, 0, 20}, Grid(2, 4))->transform().rotation(Quaternion::Euler(-90, 0, 0));
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider()->name(), "A");
  EXPECT_EQ(hits[1].collider()->name(), "B");
  EXPECT_EQ(hits[2].collider()->name(), "C");
  // A reach of 15 gets to A's face at 9.5 but not to B at 20.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 15).size(), 1u);
}

TEST_F(QueriesTest, Linecast_StopsAtTheEndPoint) {
  Place<BoxCollider>("Post", {0, 0, 10});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 9}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 11}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  // A line of no length has no direction to cast along and counts as a miss.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueriesTest, Raycast_MeshFacesHitOnlyFromTheFrontUnlessAsked) {
  auto* mesh = Place<MeshCollider>("Floor", {0, 0, 0}, Grid(10, 20));
  EXPECT_EQ(mesh->triangleCount(), 800);
  RaycastHit hit;
  // Grid winds its triangles to face up, so a ray from above meets the front. The uneven x and z
  // keep it off the grid lines, which are 1 apart.
  ASSERT_TRUE(Physics::Raycast({3.3f, 5, -2.7f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  EXPECT_GE(hit.triangleIndex, 0);
  // The same spot from below shows the back face, which is passed through until
  // queriesHitBackfaces is set.
  EXPECT_FALSE(Physics::Raycast({3.3f, -5, -2.7f}, {0, 1, 0}, hit));
  Physics::queriesHitBackfaces(true);
  ASSERT_TRUE(Physics::Raycast({3.3f, -5, -2.7f}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.normal.y, -1, 1e-5f);  // facing the ray
  // Off the mesh: nothing.
  EXPECT_FALSE(Physics::Raycast({30, 5, 0}, {0, -1, 0}, hit));
}

// A wheel's ray: through its own body and through faces too steep to ride,
// on to the ground behind them.
TEST_F(QueriesTest, Raycast_FilterPassesThroughItsOwnBodyAndSteepFaces) {
  Place<MeshCollider>("Floor", {0, 0, 0}, Grid(20, 8));
  auto* wallMesh = Place<MeshCollider>("SteepMesh", {0, 3, 4}, Grid(2, 2));
  wallMesh->transform().rotation(Quaternion::Euler(-60, 0, 0));  // 60 degrees from level, facing up the ray
  auto* tilted = Place<BoxCollider>("SteepBox", {-6, 3, 0}, Vector3{0.2f, 4, 2});
  tilted->transform().rotation(Quaternion::Euler(0, 0, 30));  // a slab leaning over: its broad faces 60 degrees from level
  Collider* own = nullptr;
  auto* rb = Body("Bike", {6, 3, 0}, &own);
  // Keeps the bike at y = 3 during the step, above the floor and in the path of its rays.
  rb->useGravity(false);
  Steps(1);
  // The filter holds the body to pass through and the steepest face, in degrees from level, that
  // still counts. At 50 both 60-degree faces are passed; at 70 the mesh face is hit. With a null
  // body and 50, the bike's level top still stops the ray.
  const Physics::RayFilter wheel{rb, 50};
  struct Case {
    const char* name;
    Vector3 origin;
    Physics::RayFilter filter;
    const char* hits;
  } cases[] = {
      {"own body seen without the filter", {6, 6, 0}, {}, "Bike"},
      {"own body passed through", {6, 6, 0}, wheel, "Floor"},
      {"another body's box is still hit", {6, 6, 0}, {nullptr, 50}, "Bike"},
      {"steep mesh face without the filter", {0, 6, 4}, {}, "SteepMesh"},
      {"steep mesh face passed through", {0, 6, 4}, wheel, "Floor"},
      {"a steep mesh face within a wider limit", {0, 6, 4}, {nullptr, 70}, "SteepMesh"},
      {"steep box face without the filter", {-6, 6, 0}, {}, "SteepBox"},
      {"steep box face passed through", {-6, 6, 0}, wheel, "Floor"},
      {"level ground is hit", {10, 6, 0}, wheel, "Floor"},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, Vector3::Down(), hit, 20, LayerMask::Everything(),
                                 QueryTriggerInteraction::UseGlobal, c.filter))
        << c.name;
    EXPECT_EQ(hit.collider()->name(), c.hits) << c.name;
  }
}

TEST_F(QueriesTest, Raycast_FindsBodiesWhereTheyAreAndNamesTheirBody) {
  Collider* c = nullptr;
  auto* rb = Body("Crate", {0, 0, 10}, &c);
  rb->useGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), &rb->transform());
  rb->velocity({0, 0, 50});
  // Ten steps of 0.02 s at 50 m/s carry the crate 10 m, so its near face is at 19.5.
  Steps(10);  // now at z = 20
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(QueriesTest, Raycast_SeesMovedTransformsOnceAFrameOrOnRequest) {
  auto* box = Place<BoxCollider>("Box", {0, 0, 10});
  RaycastHit hit;
  // This query fixes the transforms for the rest of the frame, which is why the move below goes
  // unseen until SyncTransforms.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->transform().position({0, 0, 20});
  // Same frame: as of the frame's first query, until synced.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  box->transform().position({0, 0, 30});
  // With this on, a query takes in moved transforms itself, even within the same frame.
  Physics::autoSyncTransforms(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 29.5f, 1e-4f);
  // Off again, so that the next move is picked up through the new frame alone.
  Physics::autoSyncTransforms(false);
  box->transform().position({0, 0, 40});
  Frames(1);  // a new frame: synced
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 39.5f, 1e-4f);
  // Scaled and turned.
  box->transform().localScale({4, 4, 4});
  // The half size is now 2 and a vertical edge points at the ray, 2 * sqrt(2) = 2.83 before the
  // centre, giving about 37.17.
  box->transform().rotation(Quaternion::Euler(0, 45, 0));
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 40 - 2 * std::sqrt(2.0f), 1e-3f);
}

TEST_F(QueriesTest, Raycast_SkipsDisabledInactiveAndWheelColliders) {
  auto* box = Place<BoxCollider>("Box", {0, 0, 10});
  auto* rb = Body("Car", {0, 0, 5});
  rb->useGravity(false);
  // Removed at once, so that the wheel is the car's one collider when the ray is cast. It stands
  // nearer than the box, so a hit on it would show.
  DestroyImmediate(rb->GetComponent<BoxCollider>());
  auto* wheel = GameObject::Create("Wheel", &rb->transform());
  wheel->AddComponent<WheelCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider(), box);
  box->enabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Enabled again so that the next miss is due to the inactive object. Unlike a moved transform,
  // both changes count within the same frame.
  box->enabled(true);
  box->gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueriesTest, Collider_RaycastAndBoundsOfOneCollider) {
  auto* box = Place<BoxCollider>("Box", {0, 0, 10}, Vector3{2, 2, 2});
  // Stands in front of the box with its face at 4.5; a ray cast on the box alone has to ignore it.
  auto* other = Place<BoxCollider>("Other", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
  EXPECT_EQ(hit.collider(), box);
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  EXPECT_FALSE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8));
  (void)other;
  box->transform().rotation(Quaternion::Euler(0, 45, 0));
  // The bounds follow the rotation without a sync. They are aligned to the world axes, so a half
  // size of 1 turned by 45 degrees reaches sqrt(2) along x, while y stays 1.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.extents.y, 1, 1e-4f);
  EXPECT_NEAR(b.center.z, 10, 1e-4f);
  // Direction 0 lays the capsule along x: half its height, 1.5, on that axis and its radius, 0.5,
  // across it.
  auto* capsule = Place<CapsuleCollider>("Capsule", {0, 0, 0}, 0.5f, 3.0f, 0);
  EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(capsule->bounds().extents.z, 0.5f, 1e-4f);
}

// Rays that only just reach a shape (a corner, a rim, the end of a cap, the
// end of the ray) hit it; a hair further out they miss.
TEST_F(QueriesTest, Raycast_ShapesAreMetRightToTheirEdges) {
  auto* box = Place<BoxCollider>("Box", {0, 0, 10}, Vector3{2, 2, 2});
  box->transform().rotation(Quaternion::Euler(0, 45, 0));  // a corner at x = 1.414
  // The rim is at x = 11.5; the two rays pass 0.01 to either side of it.
  auto* sphere = Place<SphereCollider>("Sphere", {10, 0, 10}, 1.5f);
  auto* capsule = Place<CapsuleCollider>("Capsule", {20, 0, 10}, 0.5f, 3.0f, 2);  // ends at z = 8.5 and 11.5
  struct Case {
    const char* name;
    Collider* collider;
    Vector3 origin, direction;
    float maxDistance;
    bool hits;
  } cases[] = {
      {"box corner", box, {1.40f, 0, 0}, {0, 0, 1}, 100, true},
      {"past the box corner", box, {1.43f, 0, 0}, {0, 0, 1}, 100, false},
      {"box face just in reach", box, {0, 0, 0}, {0, 0, 1}, 8.60f, true},  // the face's nearest point at 8.586
      {"box face just out of reach", box, {0, 0, 0}, {0, 0, 1}, 8.57f, false},
      {"sphere rim", sphere, {11.49f, 0, 0}, {0, 0, 1}, 100, true},
      {"past the sphere rim", sphere, {11.51f, 0, 0}, {0, 0, 1}, 100, false},
      {"capsule end from above", capsule, {20, 5, 11.49f}, {0, -1, 0}, 100, true},
      {"past the capsule end", capsule, {20, 5, 11.51f}, {0, -1, 0}, 100, false},
      {"capsule tip along its axis", capsule, {20, 0, 20}, {0, 0, -1}, 8.51f, true},
      {"capsule tip out of reach", capsule, {20, 0, 20}, {0, 0, -1}, 8.49f, false},
  };
  // The collider's own cast and the world's are both held to the same edges, so the two paths
  // cannot drift apart unnoticed.
  for (const Case& c : cases) {
    RaycastHit hit;
    EXPECT_EQ(c.collider->Raycast(Ray(c.origin, c.direction), hit, c.maxDistance), c.hits) << c.name;
    const bool worldHit = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    // worldHit is tested first, because after a miss the hit may not describe this cast. The
    // shapes stand 10 apart in x, so none blocks another's ray.
    EXPECT_EQ(worldHit && hit.collider() == c.collider, c.hits) << c.name;
  }
}

}  // namespace kick::test
