#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/StaticBatching.h"

namespace kick {
namespace {

using test::EngineTest;

// Has no code of its own: having a behaviour at all is what marks an object as something that may
// move.
class Mover : public Behaviour {};

// The position is in world space even though the prop is a child. The uneven scale makes the
// merged vertices wrong if scaling is left out.
MeshRenderer* Prop(Transform& parent, Vector3 at, Color color = Color::Red(), float gloss = 0) {
  auto* g = GameObject::Create("Prop", &parent);
  g->transform().position(at);
  g->transform().localScale({2, 3, 1});
  auto* r = g->AddComponent<MeshRenderer>(PrimitiveType::Box, color);
  r->gloss = gloss;
  return r;
}

// A headless run draws nothing and never asks for the batches: the merged
// meshes of a scene still go with the scene, not at the end of the run.
TEST_F(EngineTest, StaticBatching_MergedMeshesGoWithTheirSceneWithoutAFrontEnd) {
  auto* root = GameObject::Create("Scenery");
  std::vector<MeshRenderer*> props;
  for (int i = 0; i < 4; ++i) props.push_back(Prop(root->transform(), {float(i) * 3, 1, 5}));
  Frames(1);
  ASSERT_EQ(StaticBatching::Combine(*root), 1);
  std::weak_ptr<DynamicMesh> mesh = props[0]->staticBatch()->mesh;
  Destroy(root);
  Frames(2);
  EXPECT_TRUE(mesh.expired());
}

// Scenery is merged per region and look; what may move, blend or stands
// alone is left to draw itself; the merged mesh is the members in world space.
TEST_F(EngineTest, StaticBatching_MergesEachRegionsSceneryOfOneLook) {
  auto* root = GameObject::Create("Scenery");
  std::vector<MeshRenderer*> plain, glossy;
  // Six different colours, one batch: colour goes into the vertices and does not split a look,
  // whereas gloss does.
  for (int i = 0; i < 6; ++i) plain.push_back(Prop(root->transform(), {float(i) * 3, 1, 5}, Color{0.1f * float(i), 0.5f, 0.2f, 1}));
  for (int i = 0; i < 2; ++i) glossy.push_back(Prop(root->transform(), {float(i) * 3, 1, 9}, Color::Blue(), 0.6f));
  auto* glass = Prop(root->transform(), {1, 1, 1}, Color{1, 1, 1, 0.5f});
  auto* moving = Prop(root->transform(), {2, 1, 1});
  moving->gameObject().AddComponent<Mover>();
  auto* lone = Prop(root->transform(), {500, 1, 500});
  Frames(1);

  // One batch for the six plain props and one for the two glossy ones. The glass has alpha 0.5,
  // the moving prop carries a behaviour, and the lone one is some 500 units from the rest.
  EXPECT_EQ(StaticBatching::Combine(*root), 2);
  for (auto* r : plain) EXPECT_TRUE(StaticBatching::DrawnByBatch(*r));
  for (auto* r : glossy) EXPECT_TRUE(StaticBatching::DrawnByBatch(*r));
  for (auto* r : {glass, moving, lone}) EXPECT_FALSE(StaticBatching::DrawnByBatch(*r));
  // Combining again merges nothing twice.
  EXPECT_EQ(StaticBatching::Combine(*root), 0);

  auto batch = plain[0]->staticBatch();
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->members.size(), plain.size());
  EXPECT_EQ(batch->mesh->triangles().size(), plain.size() * MeshShapes::Primitive(PrimitiveType::Box)->triangles().size());
  Bounds expected = plain[0]->bounds();
  for (auto* r : plain) expected.Encapsulate(r->bounds());
  const Bounds& got = batch->bounds;
  EXPECT_NEAR(got.min().x, expected.min().x, 1e-4f);
  EXPECT_NEAR(got.max().z, expected.max().z, 1e-4f);
  // Starts from a real vertex with zero size; starting at the origin could stretch the box to a
  // point the mesh does not reach.
  Bounds fromVertices(batch->mesh->vertices()[0], {});
  for (Vector3 v : batch->mesh->vertices()) fromVertices.Encapsulate(v);
  EXPECT_NEAR(fromVertices.min().x, expected.min().x, 1e-4f);
  EXPECT_NEAR(fromVertices.max().y, expected.max().y, 1e-4f);
  // Each member's colour sits in its own vertices.
  const auto& m3 = batch->members[3];
  // Takes two lookups: firstIndex is a place in the triangle list, the entry there is a vertex
  // number, and colours are stored per vertex. For member 3 the red is 0.3.
  const Color c = batch->mesh->colors()[static_cast<size_t>(batch->mesh->triangles()[m3.firstIndex])];
  EXPECT_EQ(m3.renderer.get(), plain[3]);
  EXPECT_FLOAT_EQ(c.r, plain[3]->color.r);

  // Destroying the root drops its batches.
  Destroy(root);
  Frames(1);
  for (const auto& b : StaticBatching::Batches()) EXPECT_NE(b.get(), batch.get());
}

// A member that no longer matches what was merged draws on its own; the
// others stay in the batch.
TEST_F(EngineTest, StaticBatching_AMemberThatChangesLeavesTheBatch) {
  struct Case {
    const char* change;
    std::function<void(MeshRenderer&)> apply;
  };
  const Case cases[] = {
      {"moved", [](MeshRenderer& r) { r.transform().position(r.transform().position() + Vector3{0, 1, 0}); }},
      {"parent turned", [](MeshRenderer& r) { r.transform().parent()->Rotate({0, 10, 0}); }},
      {"recoloured", [](MeshRenderer& r) { r.color = Color::Green(); }},
      {"disabled", [](MeshRenderer& r) { r.enabled(false); }},
      {"deactivated", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"layer", [](MeshRenderer& r) { r.gameObject().layer(5); }},
      {"gloss", [](MeshRenderer& r) { r.gloss = 0.9f; }},
  };
  // Each change gets freshly built scenery, so no case inherits an altered prop from the one
  // before.
  for (const Case& c : cases) {
    auto* root = GameObject::Create("Scenery");
    auto* holder = GameObject::Create("Holder", &root->transform());
    std::vector<MeshRenderer*> props;
    for (int i = 0; i < 4; ++i) props.push_back(Prop(holder->transform(), {float(i) * 3, 1, 5}));
    ASSERT_EQ(StaticBatching::Combine(*root), 1) << c.change;
    c.apply(*props[1]);
    EXPECT_FALSE(StaticBatching::DrawnByBatch(*props[1])) << c.change;
    // Turning the shared parent moves all four props, so the others leave the batch too. The text
    // is wrapped in a string because comparing two char pointers would compare addresses.
    if (std::string(c.change) != "parent turned") {
      EXPECT_TRUE(StaticBatching::DrawnByBatch(*props[0])) << c.change;
      EXPECT_TRUE(StaticBatching::DrawnByBatch(*props[3])) << c.change;
    }
    DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace kick
