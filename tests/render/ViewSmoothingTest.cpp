#include <gtest/gtest.h>

#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ViewSmoothing.h"

namespace kick {
namespace {

using test::EngineTest;

// A box gliding at 10 m/s with no gravity, a child riding on it, 50 Hz
// physics under 60 frames a second.
struct Glider {
  GameObject* root;
  Transform* child;
};

Glider MakeGlider() {
  RenderSystem::Ensure();
  auto* g = GameObject::Create("Glider");
  auto* rb = g->AddComponent<Rigidbody>();
  rb->useGravity(false);
  rb->velocity({0, 0, 10});
  auto* child = GameObject::Create("Seat", &g->transform());
  child->transform().localPosition({0, 1, 0});
  child->AddComponent<MeshRenderer>(PrimitiveType::Box);
  return {g, &child->transform()};
}

TEST_F(EngineTest, ViewSmoothing_DrawsBodiesBetweenStepsWithoutMovingThem) {
  Glider a = MakeGlider();
  std::vector<float> raw, drawn;
  ViewSmoothing::Offset(*a.child);  // followed from here on
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    raw.push_back(a.child->position().z);
    drawn.push_back(a.child->position().z + ViewSmoothing::Offset(*a.child).z);
  }
  int stillRaw = 0;
  for (size_t i = 12; i < raw.size(); ++i) {
    stillRaw += raw[i] == raw[i - 1];
    // Drawn, it moves the same 1/6 m every frame.
    EXPECT_NEAR(drawn[i] - drawn[i - 1], 10.0f / 60.0f, 2e-3f) << "frame " << i;
  }
  EXPECT_GE(stillRaw, 7);  // where it is stands still one frame in six

  // The simulation is the same whether or not anything asks where to draw.
  engine.reset();
  engine = std::make_unique<Engine>();
  Glider b = MakeGlider();
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_FLOAT_EQ(b.child->position().z, raw.back());
}

TEST_F(EngineTest, ViewSmoothing_ATeleportIsDrawnWhereItLands) {
  Glider a = MakeGlider();
  ViewSmoothing::Offset(*a.child);
  Frames(10);
  a.root->transform().position({0, 0, 500});
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    float drawn = a.child->position().z + ViewSmoothing::Offset(*a.child).z;
    EXPECT_NEAR(drawn, a.child->position().z, 0.25f);
    EXPECT_GT(drawn, 499);
  }
  // Bodies the engine interpolates, and kinematic ones, are left alone.
  a.root->GetComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
  Frames(2);
  Glider k = MakeGlider();
  k.root->GetComponent<Rigidbody>()->isKinematic(true);
  for (Transform* t : {a.child, k.child}) {
    ViewSmoothing::Offset(*t);
    Frames(1);
    EXPECT_EQ(ViewSmoothing::Offset(*t).SqrMagnitude(), 0.0f);
  }
}

}  // namespace
}  // namespace kick
