/*
 * Checks the state the rendering classes report: camera choice and projection, visibility
 * callbacks, bounds, particles, labels and lights. The scene tests build objects with
 * GameObject::Create, change them, let Frames or Step advance the engine, then read the state
 * back. Order matters most for visibility: a renderer with a listener is refreshed by a pass once
 * a frame, so a move shows after the next frame, while one without a listener can answer straight
 * from the cameras when first asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/GUI.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"

namespace kick {
namespace {

using test::EngineTest;

// The tolerance holds per axis, not for the distance between the points. A failure is reported at
// these lines, not at the caller's, so loops that need to tell cases apart should add a
// SCOPED_TRACE.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Keeps the callbacks in the order they came, so a test can check both the sequence and that
// nothing was repeated. Adding it to an object also makes that object's renderer a heard one.
class VisibilityProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
};

// The rotation stays at its default, which looks along +z: from the origin a box at z = 10 is in
// view and one at z = -10 is behind.
Camera* MakeCamera(const char* tag = "MainCamera", Vector3 at = {0, 0, 0}) {
  auto* go = GameObject::Create("Camera");
  go->tag(tag);
  go->transform().position(at);
  return go->AddComponent<Camera>();
}

struct Shape {
  GameObject* go;
  MeshRenderer* renderer;
  VisibilityProbe* probe;
};

// The box is one unit wide before scaling, so at x = 10.5 it spans 10 to 11. The probe sits beside
// the renderer from the start and therefore also hears the first time it comes into view.
Shape MakeBox(Vector3 at) {
  auto* go = GameObject::Create("Box");
  go->transform().position(at);
  auto* r = go->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
  auto* p = go->AddComponent<VisibilityProbe>();
  return {go, r, p};
}

TEST(Matrix4x4Test, InverseUndoesTransformAndPerspectiveMapsClipRange) {
  // Uneven scale together with a turn on three axes: a shortcut such as transposing the rotation
  // part would not undo this matrix.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, -20), {2, 1, 0.5f});
  ExpectNear((m.inverse() * m).MultiplyPoint({4, -5, 6}), {4, -5, 6});
  // Depth runs along +z here: the near plane at 0.5 has to land on -1 and the far plane at 100 on
  // 1.
  Matrix4x4 p = Matrix4x4::Perspective(60, 1, 0.5f, 100);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
}

// The untagged camera is created first, so creation order without the tag check would pick the
// wrong one. Each later step takes away the current main camera, once by disabling the component
// and once by deactivating its object, and both also drop it from allCameras.
TEST_F(EngineTest, Camera_MainIsFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = MakeCamera("Untagged");
  auto* first = MakeCamera();
  auto* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  first->enabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::allCameras()[0], other);
}

TEST_F(EngineTest, Camera_DefaultsMatchTheEngine) {
  auto* cam = MakeCamera();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 1000);
  // -1 has all bits set, so a new camera renders each of the layers.
  EXPECT_EQ(cam->cullingMask, -1);
}

TEST_F(EngineTest, Camera_ScreenAndWorldPointsRoundTrip) {
  auto* cam = MakeCamera("MainCamera", {1, 2, -3});
  cam->transform().rotation(Quaternion::Euler(15, 30, 0));
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  // A point straight ahead lands in the middle of the screen, z = its distance.
  Vector3 ahead = cam->transform().position() + cam->transform().forward() * 10;
  ExpectNear(cam->WorldToScreenPoint(ahead), {w / 2, h / 2, 10}, 1e-2f);
  // Two opposite corners, an off-centre point and the centre, at depths from 50 down to 0.3, which
  // is the default near plane.
  struct Case {
    Vector3 screen;
  } cases[] = {{{0, 0, 5}}, {{w, h, 50}}, {{w * 0.25f, h * 0.8f, 1}}, {{w / 2, h / 2, 0.3f}}};
  for (auto c : cases) {
    Vector3 world = cam->ScreenToWorldPoint(c.screen);
    ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-2f);
    Ray ray = cam->ScreenPointToRay(c.screen);
    // The ray passes through the world point at that screen position.
    Vector3 along = world - ray.origin;
    // Gives the distance along the ray of the point closest to world, provided the direction has
    // unit length. If the ray missed world, GetPoint(t) would land beside it and the comparison
    // would fail.
    float t = Vector3::Dot(along, ray.direction);
    ExpectNear(ray.GetPoint(t), world, 2e-2f);
  }
  // Above the centre of the screen is up in the camera's view.
  Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
  // Viewport y = 1 is the top edge and both points lie 10 units deep, so their difference points
  // along the camera's up axis.
  EXPECT_GT(Vector3::Dot(top - ahead, cam->transform().up()), 0);
}

TEST_F(EngineTest, Visibility_CallbacksFollowTheCameraView) {
  MakeCamera();
  Shape box = MakeBox({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(box.renderer->isVisible());
  EXPECT_EQ(box.probe->calls, (std::vector<std::string>{"visible"}));

  // The steps share one box and run in order, and each one flips the visibility left by the step
  // before. That is why exactly one callback is expected per step; a new step that leaves
  // visibility as it was would break the count. The far-plane step relies on the default far
  // distance of 1000, which 1500 exceeds.
  struct Step {
    const char* what;
    void (*act)(Shape&);
    bool visible;
  } steps[] = {
      {"behind the camera", [](Shape& s) { s.go->transform().position({0, 0, -10}); }, false},
      {"back in front", [](Shape& s) { s.go->transform().position({0, 0, 10}); }, true},
      {"beyond the far plane", [](Shape& s) { s.go->transform().position({0, 0, 1500}); }, false},
      {"partly in view at the edge", [](Shape& s) { s.go->transform().position({10.5f, 0, 10}); }, true},
      {"off to the side", [](Shape& s) { s.go->transform().position({50, 0, 10}); }, false},
      {"in front again", [](Shape& s) { s.go->transform().position({0, 0, 10}); }, true},
      {"renderer disabled", [](Shape& s) { s.renderer->enabled(false); }, false},
      {"renderer enabled", [](Shape& s) { s.renderer->enabled(true); }, true},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    box.probe->calls.clear();
    s.act(box);
    Frames(1);
    EXPECT_EQ(box.renderer->isVisible(), s.visible);
    EXPECT_EQ(box.probe->calls, (std::vector<std::string>{s.visible ? "visible" : "invisible"}));
    Frames(1);  // no repeat while nothing changes
    EXPECT_EQ(box.probe->calls.size(), 1u);
  }
}

TEST_F(EngineTest, Visibility_NeedsAnEnabledCameraThatRendersTheLayer) {
  Shape box = MakeBox({0, 0, 10});
  Frames(1);
  EXPECT_FALSE(box.renderer->isVisible());  // no camera at all
  auto* cam = MakeCamera();
  box.go->layer(9);
  // All layers but 9, so the camera is enabled and faces the box yet must not count as seeing it.
  // The next mask is the reverse, layer 9 alone.
  cam->cullingMask = ~(1 << 9);
  Frames(1);
  EXPECT_FALSE(box.renderer->isVisible());
  cam->cullingMask = 1 << 9;
  Frames(1);
  EXPECT_TRUE(box.renderer->isVisible());
  cam->enabled(false);
  Frames(1);
  EXPECT_FALSE(box.renderer->isVisible());
  // Four frames ran but just two brought a change. A renderer starts out unseen, so the first two
  // frames, without a camera and then with the layer masked out, report nothing.
  EXPECT_EQ(box.probe->calls, (std::vector<std::string>{"visible", "invisible"}));
}

// Renderers nobody listens to are not culled each frame until someone asks:
// the first question is answered from the cameras then, later ones as of the
// last frame. A listener added later hears only the changes after it came.
TEST_F(EngineTest, Visibility_UnheardRenderersAnswerWhenAskedAndAListenerHearsLaterChanges) {
  auto* cam = MakeCamera();
  auto* go = GameObject::Create("Quiet");
  go->transform().position({0, 0, -10});
  auto* r = go->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
  // Frames pass before anyone asks, so the first answer below cannot come from a question asked
  // earlier.
  Frames(2);
  go->transform().position({0, 0, 10});
  EXPECT_TRUE(r->isVisible());  // first asked: as things stand now
  go->transform().position({0, 0, -10});
  EXPECT_TRUE(r->isVisible());  // then as of the last frame
  Frames(1);
  EXPECT_FALSE(r->isVisible());
  go->transform().position({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  cam->enabled(false);
  Frames(1);
  EXPECT_FALSE(r->isVisible());
  cam->enabled(true);
  // The last answer was false, but the camera is on again and the box is in front of it. When the
  // renderer becomes heard, the starting state must be the view as it stands; starting from the
  // old false would send a "visible" for a change that came before the listener.
  auto* probe = go->AddComponent<VisibilityProbe>();
  Frames(2);
  EXPECT_TRUE(probe->calls.empty());  // it was in view before the listener came
  go->transform().position({0, 0, -10});
  Frames(1);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"invisible"}));
  EXPECT_FALSE(r->isVisible());
  go->transform().position({0, 0, 10});
  EXPECT_FALSE(r->isVisible());  // a heard renderer reads as of the last pass
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"invisible", "visible"}));
}

// The pass keeps who is heard between frames: a renderer added beside a
// listener is heard from then on, and one whose listener goes answers from
// the cameras again.
TEST_F(EngineTest, Visibility_HeardRenderersFollowListenersAndRenderersComingAndGoing) {
  MakeCamera();
  auto* go = GameObject::Create("Late");
  go->transform().position({0, 0, 10});
  auto* probe = go->AddComponent<VisibilityProbe>();
  // The pass sees a listener with no renderer beside it first, so what it remembers about this
  // object has to be renewed when the renderer arrives.
  Frames(2);
  auto* r = go->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
  Frames(1);
  go->transform().position({0, 0, -10});
  Frames(1);
  // A new renderer starts unseen: the listener hears it come into view.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible", "invisible"}));
  DestroyImmediate(probe);
  // This frame lets the pass notice that the listener is gone. The renderer was last seen out of
  // view, so a true answer after the move below proves that the old state was dropped.
  Frames(1);
  go->transform().position({0, 0, 10});
  EXPECT_TRUE(r->isVisible());  // nobody listens: first asked, so as things stand now
}

// A listener that takes another component's place on the object (the same
// number of components as before) is heard all the same.
TEST_F(EngineTest, Visibility_AListenerTakingAnotherComponentsPlaceIsHeard) {
  MakeCamera();
  auto* go = GameObject::Create("Swapped");
  go->transform().position({0, 0, 10});
  go->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
  auto* sign = go->AddComponent<TextMesh>("SIGN");  // a component, not a behaviour
  Frames(2);
  // One component leaves and one arrives with no frame between, so a pass that compared component
  // counts alone would see no change and leave the probe unheard.
  DestroyImmediate(sign);
  auto* probe = go->AddComponent<VisibilityProbe>();
  Frames(1);
  go->transform().position({0, 0, -10});
  Frames(1);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"invisible"}));
}

// The object is destroyed from inside the visibility pass that is calling it, so the pass must
// survive its own renderer going away.
TEST_F(EngineTest, Visibility_CallbackMayDestroyTheObject) {
  class SelfDestruct : public Behaviour {
   public:
    void OnBecameVisible() override { Destroy(&gameObject()); }
  };
  MakeCamera();
  auto* go = GameObject::Create("Gone");
  go->transform().position({0, 0, 5});
  go->AddComponent<MeshRenderer>();
  go->AddComponent<SelfDestruct>();
  // The handle turns false once the object is gone, where the plain pointer could no longer be
  // used to ask.
  Handle<GameObject> h(go);
  Frames(2);
  EXPECT_FALSE(h);
}

TEST_F(EngineTest, MeshRenderer_BoundsFollowTheTransform) {
  // Sizes are of the world-aligned box. The box scaled to 2 along x and turned 90 degrees about y
  // is 2 long in z; the capsule, 2 high, lies along x after 90 degrees about z; the plane is 10 by
  // 10 with no thickness.
  struct Case {
    PrimitiveType shape;
    Vector3 scale;
    Vector3 euler;
    Vector3 size;
  } cases[] = {
      {PrimitiveType::Box, {2, 1, 1}, {0, 0, 0}, {2, 1, 1}},
      {PrimitiveType::Box, {2, 1, 1}, {0, 90, 0}, {1, 1, 2}},
      {PrimitiveType::Capsule, {1, 1, 1}, {0, 0, 90}, {2, 1, 1}},
      {PrimitiveType::Plane, {1, 1, 1}, {0, 0, 0}, {10, 0, 10}},
      {PrimitiveType::Sphere, {3, 3, 3}, {0, 0, 0}, {3, 3, 3}},
  };
  for (auto c : cases) {
    auto* go = GameObject::Create("S");
    go->transform().position({5, 6, 7});
    go->transform().localScale(c.scale);
    go->transform().eulerAngles(c.euler);
    auto* r = go->AddComponent<MeshRenderer>(c.shape);
    ExpectNear(r->bounds().center, {5, 6, 7});
    ExpectNear(r->bounds().size(), c.size);
  }
}

TEST_F(EngineTest, DynamicMesh_ChangesBumpVersionAndBoundsFollowVertices) {
  auto mesh = DynamicMesh::Create();
  auto v0 = mesh->version();
  mesh->vertices({{0, 0, 0}, {0, 0, 2}, {4, 0, 0}});
  mesh->triangles({0, 1, 2});
  // Asks for a larger number, not a particular one, so each setter is free to raise the version by
  // itself.
  EXPECT_GT(mesh->version(), v0);
  ExpectNear(mesh->bounds().size(), {4, 0, 2});
  mesh->RecalculateNormals();
  // Clockwise seen from above: the normal points up.
  ExpectNear(mesh->normals()[0], {0, 1, 0});
  auto* go = GameObject::Create("Skid");
  go->transform().position({10, 0, 0});
  auto* r = go->AddComponent<MeshRenderer>(PrimitiveType::Dynamic);
  r->mesh = mesh;
  // The vertices span 0 to 4 in x and 0 to 2 in z, centre (2, 0, 1); the object's offset of 10 in
  // x makes it (12, 0, 1).
  ExpectNear(r->bounds().center, {12, 0, 1});
  mesh->Clear();
  EXPECT_TRUE(mesh->vertices().empty());
}

// The expected counts follow from rate and lifetime: 20 a second for 0.5 s gives 10, and once
// particles die after 1 s the count levels off at 20. The slack of 1 covers where a step falls
// between two births.
TEST_F(EngineTest, ParticleSystem_EmitsWhilePlayingAndDrainsAfterStop) {
  auto* go = GameObject::Create("Dust");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // play on awake
  ps->emissionRate = 20;
  ps->startLifetime = 1;
  Step(0.5f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  Step(2);
  EXPECT_NEAR(ps->particleCount(), 20, 1);  // rate times lifetime
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // the live ones finish
  EXPECT_FALSE(ps->isEmitting());
  Step(1.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Emission ends at 0.5 s and the last particle dies by 1.5 s, so 2 s is past both. Emit then
  // works on a system that has stopped, and Stop(true) removes the live particles at once.
  ps->loop = false;
  ps->duration = 0.5f;
  ps->Play();
  Step(2);
  EXPECT_FALSE(ps->isPlaying());  // one cycle, then the particles lived out
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EngineTest, ParticleSystem_ParticlesMoveForwardAndFade) {
  auto* go = GameObject::Create("Sparks");
  go->transform().rotation(Quaternion::Euler(-90, 0, 0));  // forward = up
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  // Playing begins when the component is added, before playOnAwake could be cleared, so the system
  // is stopped and emptied here to leave the single emitted particle.
  ps->Stop(true);
  ps->shapeAngle = 0;
  ps->startLifetime = 2;
  ps->Emit(1);
  Step(1);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  // After 1 s the particle is 5 units up, which relies on the default start speed. Half of its 2 s
  // life is gone, and with it half its alpha.
  EXPECT_NEAR(p.position.y, 5, 0.2f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
}

TEST_F(EngineTest, GUI_LabelsLastOneFrame) {
  class Overlay : public Behaviour {
   public:
    bool draw = true;
    void Update() override {
      if (draw) GUI::Label(10, 10, 200, 40, "60 FPS", 24);
    }
  };
  auto* o = GameObject::Create("Overlay")->AddComponent<Overlay>();
  Frames(3);
  // Three updates each drew a label; finding one shows that labels are dropped between frames and
  // do not pile up.
  ASSERT_EQ(GUI::Labels().size(), 1u);
  EXPECT_EQ(GUI::Labels()[0].text, "60 FPS");
  o->draw = false;
  Frames(1);
  EXPECT_TRUE(GUI::Labels().empty());
}

TEST_F(EngineTest, Light_SunIsTheBrightestEnabledDirectionalLight) {
  EXPECT_EQ(Light::Sun(), nullptr);
  auto* dim = GameObject::Create("Dim")->AddComponent<Light>();
  dim->intensity = 0.5f;
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
  // At 8 the lamp outshines both others, so it would win if the type were not checked. The other
  // two keep the default type, which must be directional.
  lamp->type = LightType::Point;
  lamp->intensity = 8;
  auto* bright = GameObject::Create("Bright")->AddComponent<Light>();
  bright->intensity = 1.2f;
  EXPECT_EQ(Light::Sun(), bright);
  bright->gameObject().SetActive(false);
  EXPECT_EQ(Light::Sun(), dim);
  dim->enabled(false);
  EXPECT_EQ(Light::Sun(), nullptr);
}

TEST_F(EngineTest, MeshRenderer_DescribesShapeColourAndVisibility) {
  MakeCamera();
  Shape box = MakeBox({0, 0, 10});
  box.renderer->color = {1, 0.5f, 0, 1};
  // No pass has run yet, so visible is false although the box already stands in front of the
  // camera.
  EXPECT_EQ(box.renderer->Describe(), "shape=Box color=1,0.5,0,1 enabled=true visible=false");
  Frames(1);
  EXPECT_EQ(box.renderer->Describe(), "shape=Box color=1,0.5,0,1 enabled=true visible=true");
}

TEST_F(EngineTest, TextMesh_VisibleWhileItsTextIsInView) {
  MakeCamera();
  auto* go = GameObject::Create("Sign");
  go->transform().position({0, 0, 20});
  auto* t = go->AddComponent<TextMesh>("FINISH");
  Frames(1);
  EXPECT_TRUE(t->isVisible());
  // Beside the view, but long enough to reach into it.
  go->transform().position({25, 0, 20});
  // The 26 characters reach from x = 25 into the view, and the single X at the same place does
  // not, so the extent must follow the current text.
  t->text = "A VERY LONG BANNER OF TEXT";
  Frames(1);
  EXPECT_TRUE(t->isVisible());
  t->text = "X";
  Frames(1);
  EXPECT_FALSE(t->isVisible());
}

TEST_F(EngineTest, RenderSystem_OneInstancePerEngine) {
  RenderSystem* a = RenderSystem::Ensure();
  EXPECT_EQ(RenderSystem::Ensure(), a);
  int count = 0;
  for (auto* s : engine->Systems()) count += dynamic_cast<RenderSystem*>(s) != nullptr;
  EXPECT_EQ(count, 1);
  // The old engine goes first: assigning make_unique directly would build the new one while the
  // old was still alive.
  engine.reset();
  engine = std::make_unique<Engine>();
  RenderSystem* b = RenderSystem::Ensure();
  // Not compared with a, which now dangles and whose address may be reused. The system count below
  // shows that Ensure registered with the new engine.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(engine->Systems().size(), 1u);
}

}  // namespace
}  // namespace kick
