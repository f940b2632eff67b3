// Shared set-up for the physics tests: a fresh engine with the project's
// physics settings, and small scene pieces.
#pragma once

#include "Fixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace kick::test {

class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::ResetSettings();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Physics::ResetSettings();
  }

  // n fixed steps, one per frame.
  void Steps(int n) { engine->StepFrames(n, 50.0f); }

  // A static box whose top face is at y = top.
  GameObject* Ground(float top = 0, Vector3 size = {100, 1, 100}, Vector3 at = {}) {
    auto* g = GameObject::Create("Ground");
    g->transform().position({at.x, top - size.y * 0.5f, at.z});
    g->AddComponent<BoxCollider>(size);
    return g;
  }

  // A flat square of triangles in the xz plane at height y, facing up.
  static std::shared_ptr<DynamicMesh> Grid(float half, int cells, float y = 0) {
    auto mesh = DynamicMesh::Create();
    std::vector<Vector3> v;
    std::vector<int> t;
    float step = 2 * half / float(cells);
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) v.push_back({-half + i * step, y, -half + j * step});
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
        // Clockwise seen from above: a (back left), c (front left), b (back right).
        t.insert(t.end(), {a, c, b, b, c, d});
      }
    mesh->vertices(v);
    mesh->triangles(t);
    return mesh;
  }

  Rigidbody* Body(const char* name, Vector3 at, Collider** collider = nullptr, float mass = 1) {
    auto* g = GameObject::Create(name);
    g->transform().position(at);
    auto* c = g->AddComponent<BoxCollider>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass(mass);
    if (collider) *collider = c;
    return rb;
  }
};

}  // namespace kick::test
