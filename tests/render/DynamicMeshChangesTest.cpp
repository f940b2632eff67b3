// Dynamic meshes tell the front end which parts changed, so a skid-mark ring
// uploads the quads written this frame and not the whole ring.
#include <gtest/gtest.h>

#include <vector>

#include "Fixture.h"
#include "bike/SkidmarkController.h"
#include "platform/GameObject.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"
#include "racing/Skidmark.h"

namespace kick {
namespace {

using test::EngineTest;
using Spans = std::vector<MeshSpan>;

// A span is a first index and a count, so {4, 4} covers 4 to 7 and touches {0, 4}.
TEST(MeshSpans, JoinTouchingSpansAndMergeTheClosestPastTheLimit) {
  struct Case {
    const char* what;
    Spans start;
    MeshSpan add;
    size_t max;
    Spans want;
  };
  // In "bridges two", adding 3 to 8 overlaps both 0 to 3 and 8 to 11, which leaves one span of 12.
  // In "closest pair merges" a fourth span exceeds the limit of 3. The gaps are 8, 1 and 15, so
  // the middle pair joins into {10, 5}, which also takes in the unchanged item 12.
  const Case cases[] = {
      {"into empty", {}, {4, 4}, 8, {{4, 4}}},
      {"kept sorted", {{10, 2}}, {2, 2}, 8, {{2, 2}, {10, 2}}},
      {"touching joins", {{0, 4}}, {4, 4}, 8, {{0, 8}}},
      {"bridges two", {{0, 4}, {8, 4}}, {3, 6}, 8, {{0, 12}}},
      {"inside is no change", {{0, 10}}, {2, 3}, 8, {{0, 10}}},
      {"empty ignored", {{0, 4}}, {6, 0}, 8, {{0, 4}}},
      {"negative start clipped", {}, {-2, 5}, 8, {{0, 3}}},
      {"closest pair merges", {{0, 2}, {10, 2}, {13, 2}}, {30, 2}, 3, {{0, 2}, {10, 5}, {30, 2}}},
  };
  for (const auto& c : cases) {
    Spans s = c.start;
    AddMeshSpan(s, c.add, c.max);
    EXPECT_EQ(s, c.want) << c.what;
  }
}

TEST(MeshSpans, ManyScatteredEditsStayAFewSpansCoveringThemAll) {
  Spans s;
  // The starts are scattered multiples of 4: i = 28 gives 1036 % 1000 * 4 = 144. Since 37 and 1000
  // share no factor, no start repeats within the 200.
  for (int i = 0; i < 200; ++i) AddMeshSpan(s, {(i * 37) % 1000 * 4, 4}, 8);
  ASSERT_LE(s.size(), 8u);
  for (int i = 0; i < 200; ++i) {
    const int at = (i * 37) % 1000 * 4;
    bool covered = false;
    // Merging may cover too much but must not lose an edit, so each one has to lie wholly inside a
    // single span.
    for (auto& sp : s) covered |= at >= sp.first && at + 4 <= sp.first + sp.count;
    EXPECT_TRUE(covered) << at;
  }
}

// TakeChanges both reports and clears, so each call here sees only what happened since the one
// before.
TEST(DynamicMeshChanges, WholeReplacementsAndSpanEditsAreReportedOnceEach) {
  auto mesh = DynamicMesh::Create();
  EXPECT_TRUE(mesh->TakeChanges().all);  // a new mesh goes up whole
  mesh->vertices(std::vector<Vector3>(8));
  mesh->triangles(std::vector<int>(12, 0));
  EXPECT_TRUE(mesh->TakeChanges().all);
  const auto v = mesh->version();
  mesh->ChangedVertices(4, 4);
  mesh->ChangedTriangles(6, 6);
  // Span edits must raise the version as well, though they do not replace the arrays.
  EXPECT_GT(mesh->version(), v);
  MeshChanges c = mesh->TakeChanges();
  EXPECT_FALSE(c.all);
  EXPECT_EQ(c.vertices, (Spans{{4, 4}}));
  EXPECT_EQ(c.triangles, (Spans{{6, 6}}));
  c = mesh->TakeChanges();  // taken: nothing left
  EXPECT_FALSE(c.all);
  EXPECT_TRUE(c.vertices.empty() && c.triangles.empty());
  // A whole change swallows the spans around it.
  mesh->ChangedVertices(0, 4);
  // Spans recorded before this call and after it are both dropped, because the whole mesh is going
  // up anyway.
  mesh->Changed();
  mesh->ChangedVertices(4, 4);
  c = mesh->TakeChanges();
  EXPECT_TRUE(c.all);
  EXPECT_TRUE(c.vertices.empty());
  EXPECT_NE(DynamicMesh::Create()->id(), mesh->id());
}

TEST_F(EngineTest, DynamicMesh_FadingVertexColoursDrawTransparent) {
  auto mesh = DynamicMesh::Create();
  mesh->vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  mesh->triangles({0, 1, 2});
  mesh->colors({Color::Black(), Color::Black(), Color::Black()});
  auto* r = GameObject::Create("Marks")->AddComponent<MeshRenderer>(PrimitiveType::Dynamic);
  r->mesh = mesh;
  EXPECT_FALSE(r->transparent());
  // One vertex below full alpha is enough to make the mesh translucent. The colours are edited in
  // place, and the change is reported afterwards.
  mesh->EditColors()[1].a = 0.4f;
  mesh->ChangedVertices(1, 1);
  EXPECT_TRUE(mesh->translucent());
  EXPECT_TRUE(r->transparent());
  r->shape = PrimitiveType::Box;  // a shape ignores the mesh's colours
  EXPECT_FALSE(r->transparent());
}

TEST_F(EngineTest, SkidMarks_BothRingsReportOnlyTheQuadsWrittenEachFrame) {
  auto* arcade = GameObject::Create("ArcadeMarks")->AddComponent<SkidmarkController>();
  auto* race = GameObject::Create("RaceMarks")->AddComponent<Skidmark>();
  Step(0.02f);
  // Takes the first whole upload of both meshes, so that the later reports hold only the new
  // marks.
  EXPECT_TRUE(arcade->mesh()->TakeChanges().all);
  EXPECT_TRUE(race->marksMesh->TakeChanges().all);
  const Vector3 up = Vector3::Up();
  // Passing -1 starts a new chain; passing the returned index links the next section to the one
  // before.
  int a = arcade->AddSkidMark({0, 0, 0}, up, 1.0f, -1);
  a = arcade->AddSkidMark({0, 0, 0.5f}, up, 1.0f, a);
  int b = race->AddSkidMark({0, 0, 0}, up, 1.0f, -1);
  b = race->AddSkidMark({0, 0, 1.5f}, up, 1.0f, b);
  // The marks are read after a step, since the racing ring has to bring its mesh up to date first.
  Step(0.02f);
  MeshChanges c = arcade->mesh()->TakeChanges();
  EXPECT_FALSE(c.all);
  // Each section here takes 4 vertices and 6 indices, so two sections give 8 and 12.
  EXPECT_EQ(c.vertices, (Spans{{0, 8}}));
  EXPECT_EQ(c.triangles, (Spans{{0, 12}}));
  c = race->marksMesh->TakeChanges();
  EXPECT_FALSE(c.all);
  EXPECT_EQ(c.vertices, (Spans{{4, 4}}));  // the chain's first section has no quad
  EXPECT_EQ(c.triangles, (Spans{{6, 6}}));
  // The racing ring copies what it wrote into the mesh.
  const auto& v = race->marksMesh->vertices();
  // The second section's vertices start at 4, so this is the third corner of its quad, at the
  // newest mark's z of 1.5.
  EXPECT_NEAR(v[4 + 2].z, 1.5f, 1e-4f);
  // Indices count from the start of the mesh, so the second quad's first index is 4 and not 0.
  EXPECT_EQ(race->marksMesh->triangles()[6], 4);
  EXPECT_LT(race->marksMesh->colors()[4].a, 1.01f);
}

}  // namespace
}  // namespace kick
