// The transform hierarchy: world and local values and conversions.
#include "Fixture.h"

using namespace kick;

namespace {
class Transforms : public test::EngineTest {};
// The tolerance takes up the rounding that rotations bring in; a quarter turn seldom gives exact
// zeros in floats.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST_F(Transforms, ChildFollowsParentPositionRotationAndScale) {
  auto& p = GameObject::Create("P")->transform();
  auto& c = GameObject::Create("C", &p)->transform();
  c.localPosition({0, 0, 1});
  p.position({5, 0, 0});
  p.rotation(Quaternion::Euler(0, 90, 0));  // forward turns to +x (right)
  p.localScale({2, 2, 2});
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by (5,
  // 0, 0), which gives (7, 0, 0). Any other order of the three steps gives a different point.
  ExpectNear(c.position(), {7, 0, 0});
  ExpectNear(c.forward(), {1, 0, 0});
  ExpectNear(p.InverseTransformPoint(c.position()), {0, 0, 1});
  // A direction is turned but not scaled: it keeps length 1 under a parent scaled by 2.
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(c.lossyScale(), {2, 2, 2});
}

TEST_F(Transforms, SetParent_KeepsWorldPoseOrLocalValues) {
  auto& p = GameObject::Create("P")->transform();
  p.position({0, 10, 0});
  auto& a = GameObject::Create("A")->transform();
  a.position({1, 1, 1});
  // Keeping the world pose means new local values: y becomes 1 - 10 = -9.
  a.SetParent(&p, true);
  ExpectNear(a.position(), {1, 1, 1});
  ExpectNear(a.localPosition(), {1, -9, 1});
  auto& b = GameObject::Create("B")->transform();
  b.position({1, 1, 1});
  // Keeping the local values means a new world pose: the same (1, 1, 1) now lies above the parent,
  // at y = 1 + 10 = 11.
  b.SetParent(&p, false);
  ExpectNear(b.position(), {1, 11, 1});
}

TEST_F(Transforms, ChildrenInSiblingOrder_FindByPath_NoCycles) {
  auto& root = GameObject::Create("Root")->transform();
  auto& a = GameObject::Create("A", &root)->transform();
  auto& b = GameObject::Create("B", &root)->transform();
  auto& deep = GameObject::Create("Deep", &b)->transform();
  EXPECT_EQ(root.GetChild(0), &a);
  b.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(root.Find("B/Deep"), &deep);
  EXPECT_EQ(root.Find("B/Nope"), nullptr);
  // Deep sits under Root by way of B, so the check has to look up the whole chain and not just at
  // the direct parent. The refused call leaves the tree as it was.
  root.SetParent(&deep);  // refused: would be a cycle
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_TRUE(deep.IsChildOf(root));
}

TEST_F(Transforms, VersionGrowsWhenAParentMoves) {
  auto& p = GameObject::Create("P")->transform();
  auto& c = GameObject::Create("C", &p)->transform();
  // The child's own values are not touched below, yet its version must grow, so that whoever
  // remembers a version can see that the world pose has changed.
  auto v = c.version();
  p.position({1, 0, 0});
  EXPECT_GT(c.version(), v);
}

TEST_F(Transforms, EulerAnglesAndAxes) {
  auto& t = GameObject::Create("T")->transform();
  t.eulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  // With y up and z forward, a quarter turn about y takes forward to +x and right to -z.
  ExpectNear(t.right(), {0, 0, -1});
  // Adds to the present turn: 90 + 90 = 180 degrees, so forward now points to -z.
  t.Rotate({0, 90, 0});
  ExpectNear(t.forward(), {0, 0, -1});
  EXPECT_NEAR(t.eulerAngles().y, 180, 1e-3);
  t.LookAt(Vector3{0, 0, 10});
  ExpectNear(t.forward(), {0, 0, 1});
}

TEST_F(Transforms, CachedWorldValues_FollowEveryChangeUpTheChain) {
  auto& a = GameObject::Create("A")->transform();
  auto& b = GameObject::Create("B", &a)->transform();
  auto& c = GameObject::Create("C", &b)->transform();
  c.localPosition({0, 0, 1});
  ExpectNear(c.position(), {0, 0, 1});  // cached now, all the way up
  a.position({10, 0, 0});
  ExpectNear(c.position(), {10, 0, 1});
  b.localRotation(Quaternion::Euler(0, 90, 0));
  // B turns C's offset (0, 0, 1) into (1, 0, 0), and A adds 10 in x. B is the middle link, so a
  // change there must reach C as well.
  ExpectNear(c.position(), {11, 0, 0});
  // Moving under a parent whose cache was dropped, then moving that parent.
  auto& d = GameObject::Create("D")->transform();
  d.position({0, 5, 0});
  // Drops the cached values below A just before C leaves that chain, so C arrives under D with
  // nothing cached. The later move of D must still reach it.
  a.position({0, 0, 0});
  c.SetParent(&d, false);
  ExpectNear(c.position(), {0, 5, 1});
  d.position({0, 7, 0});
  ExpectNear(c.position(), {0, 7, 1});
}

// Uneven scale above a rotated child shears space, so one combined position, rotation and scale
// cannot undo it; the inverse has to go back through the parents one by one.
TEST_F(Transforms, InverseConversions_UndoRotatedNonUniformScale_AndZeroScaleReadsZero) {
  auto& p = GameObject::Create("P")->transform();
  p.localScale({2, 1, 0.5f});
  p.rotation(Quaternion::Euler(0, 45, 0));
  auto& c = GameObject::Create("C", &p)->transform();
  c.localRotation(Quaternion::Euler(30, 0, 10));
  c.localScale({1, 3, 1});
  c.localPosition({1, 2, 3});
  for (Vector3 local : {Vector3{1, 0, 0}, Vector3{0.5f, -2, 4}}) {
    ExpectNear(c.InverseTransformPoint(c.TransformPoint(local)), local);
    ExpectNear(c.InverseTransformVector(c.TransformVector(local)), local);
  }
  // A zero scale has no inverse. The flattened axis must read exactly 0, not infinity or NaN,
  // while y still converts, as the turn about y and the scale of 1 leave it alone.
  p.localScale({0, 1, 1});
  Vector3 back = p.InverseTransformPoint({3, 4, 5});
  EXPECT_EQ(back.x, 0);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST_F(Transforms, TransformsAreFoundAmongComponents_SelfThenChildren) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", &root->transform());
  auto* hidden = GameObject::Create("Hidden", &root->transform());
  hidden->SetActive(false);
  GameObject::Create("B", &a->transform());
  EXPECT_EQ(root->GetComponents<Transform>().size(), 1u);
  auto active = root->GetComponentsInChildren<Transform>();
  // Root, A and B; Hidden is left out until the call asks for inactive objects too, which makes
  // four.
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[0], &root->transform());
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 4u);
}
