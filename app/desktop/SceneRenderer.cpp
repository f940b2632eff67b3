#include "app/desktop/SceneRenderer.h"

#include "app/desktop/ParticleDraw.h"
#include "app/desktop/RenderTextures.h"
#include "app/desktop/ShadowRect.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <ctime>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/render/Culling.h"
#include "platform/render/Light.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ViewSmoothing.h"
#include "platform/ui/TextLayout.h"

namespace kick::desktop {

namespace {

// A full-screen triangle; the view ray through each pixel picks the sky's
// colour from the horizon up. Below the horizon the sky is the horizon's
// colour (the fog's, when there is fog), so the far edge of the ground
// melts into it and the world never shows where it ends.
// The view ray is worked out at the corners: across the screen it changes
// linearly, so the pixels only normalise it.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uSunDir;    // toward the sun
uniform vec3 uSunColor;
out vec4 outColor;
// A software rasteriser works out pow() from a logarithm and an exponential
// on every pixel; the sky's three take products and square roots instead.
// x^0.6 as a polynomial in the fourth root of x: within 0.0003 of it, far
// below one step of a colour channel.
float Rise(float x) {
  float t = sqrt(sqrt(x));
  return 0.000274 + t * (-0.021011 + t * (0.476831 + t * (0.780227 + t * (-0.309113 + t * 0.072809))));
}
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(uHorizon, uSky, Rise(clamp(up * 1.6, 0.0, 1.0))) : uHorizon;
  float t = max(dot(dir, uSunDir), 0.0);
  // The sun's halo and disc, t^12 and t^600, by repeated squaring.
  float t2 = t * t, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8, t32 = t16 * t16, t64 = t32 * t32;
  float t128 = t64 * t64, t256 = t128 * t128, t512 = t256 * t256;
  float halo = t8 * t4, disc = t512 * t64 * t16 * t8;
  c += uSunColor * (disc * 1.5 + halo * 0.18) * step(0.0, up + 0.02);
  outColor = vec4(c, 1.0);
}
)";

using V = Vector3;

// Where a transform is drawn: between physics steps for moving bodies.
Matrix4x4 ModelMatrix(const Transform& t) {
  return Matrix4x4::TRS(t.position() + ViewSmoothing::Offset(t), t.rotation(), t.lossyScale());
}

// The shadow map covers this much around the camera's focus: the bike, its
// rider and what is close enough to see a shadow on.
constexpr float kShadowRadius = 22;
constexpr int kShadowSize = 1024;
constexpr int kMsaaSamples = 4;
// A shape this wide (half extent, metres) that the shadow map covers only in
// part takes the shadow lookups only where the map reaches.
constexpr float kSplitExtent = 8;
// Bodies are drawn up to one physics step off their simulated pose; the
// grid is asked this much wider (ViewSmoothing's largest step).
constexpr float kSmoothingMargin = 5;
// Half-width past which a shape counts as ground, and the distance that
// sorts it after everything else.
constexpr float kGroundExtent = 150;
constexpr float kLast = 3.0e38f;

// Shapes of one mesh and state within a distance band share an instanced
// draw. KICKSTAND_INSTANCING=off draws them one by one (to compare, in
// benchmarks and pictures).
bool InstancingWanted() {
  const char* asked = std::getenv("KICKSTAND_INSTANCING");
  return !asked || std::string(asked) != "off";
}

}  // namespace

RenderQuality RenderQualityNamed(const std::string& name) {
  return name == "low" ? RenderQuality::Low : name == "medium" ? RenderQuality::Medium : RenderQuality::High;
}

const char* RenderQualityName(RenderQuality quality) {
  return quality == RenderQuality::Low ? "low" : quality == RenderQuality::Medium ? "medium" : "high";
}

bool SceneRenderer::Init(SpriteBatch& sprites, std::string& error, RenderQuality quality) {
  sprites_ = &sprites;
  quality_ = quality;
  if (!lit_.Init(error)) return false;
  if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
  if (!particles_.Init(error)) return false;
  instancing_ = InstancingWanted();
  std::string shadowError;
  if (!shadow_.Init(kShadowSize, shadowError)) Log::Warning("No shadows: " + shadowError);
  surfaces_.Init();
  gl.GenVertexArrays(1, &skyVao_);
  gl.GenBuffers(1, &instanceVbo_);
  BuildPrimitives();
  return true;
}

void SceneRenderer::Shutdown() {
  for (auto& m : primitives_) DeleteGpuMesh(m);
  dynamic_.Shutdown();
  if (skyVao_) gl.DeleteVertexArrays(1, &skyVao_);
  skyVao_ = 0;
  if (instanceVbo_) gl.DeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  shadow_.Shutdown();
  if (samplesQuery_) gl.DeleteQueries(1, &samplesQuery_);
  samplesQuery_ = 0;
  msaa_.Shutdown();
  target_.Shutdown();
  particles_.Shutdown();
  surfaces_.Shutdown();
  lit_.Shutdown();
  sky_.Release();
}

void SceneRenderer::BuildPrimitives() {
  for (int i = 0; i < 6; ++i) {
    auto shape = MeshShapes::Primitive(static_cast<PrimitiveType>(i));
    std::vector<Vertex> v;
    for (size_t k = 0; k < shape->vertices().size(); ++k) {
      V p = shape->vertices()[k], n = shape->normals()[k];
      v.push_back({p.x, p.y, p.z, n.x, n.y, n.z, 1, 1, 1, 1});
    }
    std::vector<uint32_t> idx(shape->triangles().begin(), shape->triangles().end());
    UploadGpuMesh(primitives_[i], v, idx, false);
    primitives_[i].plainColour = true;
  }
}

const char* SceneRenderer::PhaseName(int phase) {
  static const char* names[kPhaseCount] = {"shadow map", "opaque", "sky", "transparent", "particles", "world text", "present"};
  return phase >= 0 && phase < kPhaseCount ? names[phase] : "?";
}

// A software rasteriser starts on what it was given only at a flush: handed
// over every little while, the drawing so far is rasterised on its threads
// while this one goes on preparing the rest.
void SceneRenderer::FlushIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastFlush_ < kFlushInterval) return;
  gl.Flush();
  lastFlush_ = now;
}

void SceneRenderer::Mark(Phase phase) {
  if (!timePhases_) return;
  gl.EndQuery(GL_SAMPLES_PASSED);
  gl.Finish();
  GLuint passed = 0;
  gl.GetQueryObjectuiv(samplesQuery_, GL_QUERY_RESULT, &passed);
  stats_.phaseSamples[phase] += passed;
  if (phase != kPresent) gl.BeginQuery(GL_SAMPLES_PASSED, samplesQuery_);
  const double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  stats_.phaseMs[phase] += static_cast<float>(now - lastMark_);
  lastMark_ = now;
}

namespace {
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

void SceneRenderer::Draw(int width, int height, bool screenHidden) {
  stats_ = {};
  const double threadStart = ThreadMs();
  lastFlush_ = std::chrono::steady_clock::now();
  if (timePhases_) {
    if (!samplesQuery_) gl.GenQueries(1, &samplesQuery_);
    gl.BeginQuery(GL_SAMPLES_PASSED, samplesQuery_);
    gl.Finish();
    lastMark_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  ranges_.clear();
  DropGoneBatches();
  dynamic_.BeginFrame();
  if (screenHidden)
    shadowsDrawn_ = false;
  else
    DrawShadows();
  Mark(kShadowPass);
  // Cameras that draw into textures (minimap, mirror) go first; the screen's
  // own cameras then show them through the UI. Each draws every other frame,
  // taking turns (a picture a frame old reads the same at 60 Hz, and on a
  // software rasteriser they cost a third of the frame): a texture not
  // drawn yet at its size is drawn at once.
  ++frame_;
  int targetIndex = 0;
  for (Camera* c : Camera::allCameras()) {
    if (!c->targetTexture) continue;
    const bool due = (targetIndex++ + frame_) % 2 == 0 || !RenderTextures::Get().Holds(*c->targetTexture);
    if (!due || !RenderTextures::Get().Bind(*c->targetTexture)) continue;
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(*c, c->targetTexture->width(), c->targetTexture->height());
  }
  RenderTextures::Get().Collect();
  if (screenHidden) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Mark(kPresent);
    dynamic_.EndFrame();
    stats_.threadMs = static_cast<float>(ThreadMs() - threadStart);
    return;
  }
  // A lower 3D resolution draws into a smaller picture, stretched over the window at the end.
  const int windowWidth = width, windowHeight = height;
  const ScaledSize size = SceneSizeFor(width, height, renderScale_);
  const bool scaled = (size.width != width || size.height != height) && target_.Prepare(size.width, size.height);
  if (scaled) {
    width = size.width;
    height = size.height;
  }
  const GLuint picture = scaled ? target_.framebuffer() : 0;
  const bool msaa = quality_ == RenderQuality::High && msaa_.Prepare(width, height, kMsaaSamples);
  gl.BindFramebuffer(GL_FRAMEBUFFER, msaa ? msaa_.framebuffer() : picture);
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_SCISSOR_TEST);
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : Camera::allCameras())
    if (!c->targetTexture) DrawCamera(*c, width, height);
  if (msaa) msaa_.Resolve(picture);
  if (scaled) target_.Present(windowWidth, windowHeight);
  Mark(kPresent);
  // Meshes whose owners went away free their buffers.
  dynamic_.EndFrame();
  stats_.threadMs = static_cast<float>(ThreadMs() - threadStart);
}

void SceneRenderer::DrawSky(const Camera& camera, const Matrix4x4& viewProj) {
  Color sky = RenderSettings::skyColor;
  Color horizon = RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::horizonColor;
  sky_.Use();
  gl.UniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, viewProj.inverse().m);
  float s[3] = {sky.r, sky.g, sky.b}, h[3] = {horizon.r, horizon.g, horizon.b};
  gl.Uniform3fv(sky_.Uniform("uSky"), 1, s);
  gl.Uniform3fv(sky_.Uniform("uHorizon"), 1, h);
  Vector3 toSun{0, 1, 0};
  Color sunColor = Color::Black();
  if (Light* sun = Light::Sun()) {
    toSun = sun->transform().forward().Normalized() * -1.0f;
    sunColor = sun->color * sun->intensity;
  }
  float sd[3] = {toSun.x, toSun.y, toSun.z}, sc[3] = {sunColor.r, sunColor.g, sunColor.b};
  gl.Uniform3fv(sky_.Uniform("uSunDir"), 1, sd);
  gl.Uniform3fv(sky_.Uniform("uSunColor"), 1, sc);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  gl.BindVertexArray(skyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

SceneRenderer::Mesh* SceneRenderer::MeshOf(MeshRenderer& r) {
  Mesh* mesh = nullptr;
  if (r.shape == PrimitiveType::Dynamic)
    mesh = dynamic_.For(r.mesh);
  else
    mesh = &primitives_[static_cast<int>(r.shape)];
  return mesh && mesh->indexCount > 0 ? mesh : nullptr;
}

SceneRenderer::Instance SceneRenderer::InstanceOf(const MeshRenderer& r) {
  Instance in;
  const Transform& t = r.transform();
  const Quaternion q = t.rotation();
  const Vector3 scale = t.lossyScale();
  const Matrix4x4 model = Matrix4x4::TRS(t.position() + ViewSmoothing::Offset(t), q, scale);
  std::copy(std::begin(model.m), std::end(model.m), in.model);
  // The inverse transpose of rotation times scale is the rotation times
  // the inverse scale: no general inverse per object.
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  const Matrix4x4 normal = Matrix4x4::TRS({}, q, {inv(scale.x), inv(scale.y), inv(scale.z)});
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) in.normal[c * 3 + row] = normal(row, c);
  in.tint[0] = r.color.r, in.tint[1] = r.color.g, in.tint[2] = r.color.b, in.tint[3] = r.color.a;
  return in;
}

void SceneRenderer::UploadInstances() {
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::UnbindInstances() {
  for (GLuint a = 3; a <= 10; ++a) gl.DisableVertexAttribArray(a);
}

void SceneRenderer::BindInstances(const Mesh& mesh, size_t first) {
  gl.BindVertexArray(mesh.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 3; a <= 10; ++a) {
    gl.EnableVertexAttribArray(a);
    gl.VertexAttribDivisor(a, 1);
  }
  const GLsizei stride = sizeof(Instance);
  const size_t base = first * sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    gl.VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    gl.VertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 12));
  gl.VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
}

void SceneRenderer::Collect(const ViewQuery& query, std::vector<Renderer*>& out) {
  // Wide first, for bodies drawn a little off their simulated pose, then
  // each one exactly where it is drawn.
  ViewQuery wide = query;
  wide.margin = kSmoothingMargin;
  candidates_.clear();
  Culling::Query(wide, candidates_);
  out.clear();
  for (Renderer* r : candidates_)
    if (Culling::InView(*r, query, ViewSmoothing::Offset(r->transform()))) out.push_back(r);
}

void SceneRenderer::DrawShadows() {
  shadowsDrawn_ = false;
  Light* sun = Light::Sun();
  Camera* cam = Camera::main();
  if (!cam && !Camera::allCameras().empty()) cam = Camera::allCameras().front();
  if (quality_ == RenderQuality::Low || !shadow_.ready() || !sun || !cam) return;
  const Vector3 lightDir = sun->transform().forward().Normalized();
  const Transform& ct = cam->transform();
  // Centred a little ahead of the camera, where what it looks at stands.
  const Vector3 eye = ct.position() + ViewSmoothing::Offset(ct);
  const Vector3 focus = eye + ct.forward() * (kShadowRadius * 0.6f);
  const Matrix4x4 lightViewProj = shadow_.Fit(lightDir, focus, kShadowRadius);
  // The light's box asks the grid; distances stay the camera's, so what
  // is too far to draw casts no shadow either.
  ViewQuery query;
  query.viewProjection = lightViewProj;
  query.eye = eye;
  query.cullingMask = cam->cullingMask;
  query.layerCullDistances = cam->layerCullDistances.data();
  Collect(query, visible_);
  std::vector<Item> casters;
  for (Renderer* base : visible_) {
    auto* r = dynamic_cast<MeshRenderer*>(base);
    // What lies on another surface would shadow only the surface it covers.
    if (!r || !r->castShadows || r->overlay || r->transparent() || r->color.a <= 0 || StaticBatching::DrawnByBatch(*r)) continue;
    if (Mesh* mesh = MeshOf(*r)) casters.push_back({r, mesh, 0});
  }
  std::vector<Item> batches;
  CollectBatches(query, true, batches);
  // Depth alone: one draw per mesh, whatever the order.
  std::stable_sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
  instances_.clear();
  for (const Item& c : casters) instances_.push_back(InstanceOf(*c.renderer));
  shadow_.Begin(lightViewProj);
  if (!batches.empty()) {
    // Merged in world space: one instance that stays where it is.
    Instance still{};
    const Matrix4x4 identity;
    std::copy(std::begin(identity.m), std::end(identity.m), still.model);
    instances_.push_back(still);
  }
  UploadInstances();
  for (const Item& b : batches) {
    // Drawn as one instance: the identity placement the last instance holds.
    BindInstances(*b.mesh, instances_.size() - 1);
    DrawRanges(b, false);
    UnbindInstances();
  }
  for (size_t i = 0; i < casters.size();) {
    size_t j = i;
    while (j < casters.size() && casters[j].mesh == casters[i].mesh) ++j;
    BindInstances(*casters[i].mesh, i);
    gl.DrawElementsInstanced(GL_TRIANGLES, casters[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
    UnbindInstances();
    ++stats_.drawCalls;
    i = j;
  }
  gl.BindVertexArray(0);
  shadow_.End();
  // From world space to the map's 0..1 texture coordinates and depth.
  shadowViewProj_ = lightViewProj;
  shadowMatrix_ = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * lightViewProj;
  shadowsDrawn_ = true;
}

// Outside the light's box every pixel is sunlit: such shapes are drawn
// without the shadow lookups, with the same result.
bool SceneRenderer::ShadowFalls(const Bounds& bounds) const {
  return shadowsDrawn_ && Camera::BoundsInView(shadowViewProj_, bounds);
}

namespace {

// Opaque shapes that can share one instanced draw: the same mesh under the
// same state. Textured surfaces and overlays carry per-object state and go alone.
bool Shareable(const MeshRenderer& r, const SurfaceTextures& surfaces) { return !r.overlay && !surfaces.Texture(r.surface); }

bool SameState(const MeshRenderer& a, const MeshRenderer& b) {
  return a.receiveLight == b.receiveLight && a.gloss == b.gloss && (a.shape == PrimitiveType::Dynamic) == (b.shape == PrimitiveType::Dynamic);
}

}  // namespace

namespace {

// Distance bands, each twice as deep as the one before: shapes of one mesh
// and state share a draw within a band, and the bands go near to far, so
// what stands close still covers the pixels before the far side is shaded.
int BandOf(float squaredDistance) {
  if (squaredDistance < 0) return -1;  // overlays, before all
  const float d = std::sqrt(squaredDistance);
  int band = 0;
  for (float edge = 16; d >= edge && band < 12; edge *= 2) ++band;
  return band;
}

}  // namespace

void SceneRenderer::SortOpaque(std::vector<Item>& opaque, std::vector<Item>& order, std::vector<Run>& runs) {
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
  // Within a band, groups in the order of their nearest member; members near to far.
  struct Group {
    size_t head;               // first member in `opaque`
    std::vector<size_t> rest;  // the others, nearest first
  };
  std::vector<Group> groups;
  std::unordered_map<const Mesh*, std::vector<size_t>> byMesh;  // the band's groups per mesh
  int band = -2;
  for (size_t i = 0; i < opaque.size(); ++i) {
    const int b = BandOf(opaque[i].distance);
    if (b != band) {
      byMesh.clear();
      band = b;
    }
    bool placed = false;
    if (instancing_ && !opaque[i].batch && Shareable(*opaque[i].renderer, surfaces_)) {
      const MeshRenderer& r = *opaque[i].renderer;
      auto& list = byMesh[opaque[i].mesh];
      for (size_t g : list)
        if (SameState(*opaque[groups[g].head].renderer, r)) {
          groups[g].rest.push_back(i);
          placed = true;
          break;
        }
      if (!placed) list.push_back(groups.size());
    }
    if (!placed) groups.push_back({i, {}});
  }
  order.clear();
  runs.clear();
  for (const Group& g : groups) {
    runs.push_back({order.size(), 1 + g.rest.size()});
    order.push_back(opaque[g.head]);
    for (size_t i : g.rest) order.push_back(opaque[i]);
  }
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, const std::vector<Run>& runs) {
  instances_.clear();
  std::vector<size_t> firstInstance(runs.size(), 0);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].count < 2 || items[runs[i].first].batch) continue;
    firstInstance[i] = instances_.size();
    for (size_t k = 0; k < runs[i].count; ++k) instances_.push_back(InstanceOf(*items[runs[i].first + k].renderer));
  }
  if (!instances_.empty()) UploadInstances();
  int cull = -1;
  for (size_t i = 0; i < runs.size(); ++i) {
    FlushIfDue();
    const Run& run = runs[i];
    const Item& first = items[run.first];
    if (first.batch) {
      const StaticBatch& b = *first.batch;
      const int cullNow = b.twoSided ? 0 : 1;
      if (cullNow != cull) {
        cullNow ? gl.Enable(GL_CULL_FACE) : gl.Disable(GL_CULL_FACE);
        cull = cullNow;
      }
      unsigned features = kLitVertexColour | (b.receiveLight ? kLitLight : 0);
      if (b.gloss > 0) features |= kLitGloss;
      if (ShadowFalls(b.bounds)) features |= kLitShadows;
      Piece pieces[kMaxPieces];
      const int n = ShadowPieces(b.bounds, features, pieces);
      for (int p = 0; p < n; ++p) {
        if (n > 1) Scissor(pieces[p]);
        if (Shader* shader = UseLit(pieces[p].features, b.gloss)) DrawBatch(*shader, first);
      }
      if (n > 1) Scissor({});
      continue;
    }
    MeshRenderer& r = *first.renderer;
    Mesh* mesh = first.mesh;
    const bool many = run.count > 1;
    // Strips built at run time may face either way.
    const int cullNow = r.shape == PrimitiveType::Dynamic ? 0 : 1;
    if (cullNow != cull) {
      cullNow ? gl.Enable(GL_CULL_FACE) : gl.Disable(GL_CULL_FACE);
      cull = cullNow;
    }
    const GLuint texture = surfaces_.Texture(r.surface);
    unsigned features = (many ? kLitInstanced : 0) | (r.receiveLight ? kLitLight : 0) | (texture ? kLitSurface : 0) |
                        (mesh->plainColour ? 0 : kLitVertexColour);
    if (r.gloss > 0) features |= kLitGloss;
    for (size_t k = 0; k < run.count && !(features & kLitShadows); ++k)
      if (ShadowFalls(items[run.first + k].bounds)) features |= kLitShadows;
    Piece pieces[kMaxPieces];
    pieces[0] = {features, {}, false};
    const int n = many ? 1 : ShadowPieces(first.bounds, features, pieces);
    for (int p = 0; p < n; ++p) {
      if (n > 1) Scissor(pieces[p]);
      DrawPiece(r, *mesh, pieces[p].features, many ? static_cast<GLsizei>(run.count) : 1, firstInstance[i], texture);
    }
    if (n > 1) Scissor({});
    stats_.triangles += mesh->indexCount / 3 * static_cast<int>(run.count);
  }
}

Shader* SceneRenderer::UseLit(unsigned features, float gloss) {
  Shader* shader = lit_.Use(features);
  if (shader) lit_.SetGloss(features, gloss);
  return shader;
}

void SceneRenderer::DrawPiece(MeshRenderer& r, const Mesh& mesh, unsigned features, GLsizei count, size_t firstInstance,
                              GLuint texture) {
  Shader* found = UseLit(features, r.gloss);
  if (!found) return;
  Shader& shader = *found;
  const bool many = count > 1;
  {
    if (texture) {
      const Transform& t = r.transform();
      const float k = 1.0f / std::max(r.surfaceTiling, 1e-3f);
      Matrix4x4 tex = Matrix4x4::Scale({k, k, k}) *
                      Matrix4x4::TRS(t.position() + ViewSmoothing::Offset(t), t.rotation(), Vector3::One()).inverse();
      gl.UniformMatrix4fv(shader.Uniform("uTexMatrix"), 1, GL_FALSE, tex.m);
      gl.ActiveTexture(GL_TEXTURE0);
      gl.BindTexture(GL_TEXTURE_2D, texture);
    }
    if (r.overlay) {
      gl.Enable(GL_POLYGON_OFFSET_FILL);
      gl.PolygonOffset(-1.0f, -4.0f);
    }
    if (many) {
      BindInstances(mesh, firstInstance);
      gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
      UnbindInstances();
    } else {
      const Instance in = InstanceOf(r);
      gl.UniformMatrix4fv(shader.Uniform("aModel"), 1, GL_FALSE, in.model);
      gl.UniformMatrix3fv(shader.Uniform("aNormalMatrix"), 1, GL_FALSE, in.normal);
      gl.Uniform4fv(shader.Uniform("aTint"), 1, in.tint);
      gl.BindVertexArray(mesh.vao);
      gl.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    if (r.overlay) gl.Disable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
  }
}

int SceneRenderer::ShadowPieces(const Bounds& bounds, unsigned features, Piece out[kMaxPieces]) const {
  out[0] = {features, {}, false};
  const Vector3 e = bounds.extents;
  if (!(features & kLitShadows) || std::max({e.x, e.y, e.z}) < kSplitExtent) return 1;
  const PixelRect own = ScreenRectOf(bounds, viewProj_, viewport_);
  const PixelRect shaded = ScreenRectOf(bounds, viewProj_, viewport_, &shadowViewProj_);
  if (shaded.empty()) {
    out[0].features &= ~kLitShadows;
    return 1;
  }
  // Not worth more draws when the map covers most of the shape.
  if (shaded.area() * 4 >= own.area() * 3) return 1;
  out[0].scissor = shaded;
  out[0].scissored = true;
  PixelRect bands[4];
  const int n = BandsAround(own, shaded, bands);
  for (int i = 0; i < n; ++i) out[1 + i] = {features & ~kLitShadows, bands[i], true};
  return 1 + n;
}

void SceneRenderer::Scissor(const Piece& piece) {
  const PixelRect r = piece.scissored ? piece.scissor : viewport_;
  gl.Scissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

void SceneRenderer::DrawCamera(Camera& camera, int width, int height) {
  ++stats_.cameras;
  const ViewportRect& vr = camera.rect;
  int x = static_cast<int>(std::lround(vr.x * static_cast<float>(width)));
  int y = static_cast<int>(std::lround(vr.y * static_cast<float>(height)));
  int w = std::max(1, static_cast<int>(std::lround(vr.width * static_cast<float>(width))));
  int h = std::max(1, static_cast<int>(std::lround(vr.height * static_cast<float>(height))));
  gl.Viewport(x, y, w, h);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(x, y, w, h);
  viewport_ = {x, y, x + w, y + h};

  // A camera riding on a moving body is drawn between steps with it.
  const Vector3 eye = camera.transform().position() + ViewSmoothing::Offset(camera.transform());
  const Matrix4x4 view = Matrix4x4::TRS(eye, camera.transform().rotation(), Vector3::One()).inverse();
  const Matrix4x4 viewProj = camera.projectionMatrix() * view;
  viewProj_ = viewProj;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: gl.Clear(GL_DEPTH_BUFFER_BIT); break;  // the sky goes in after the opaque shapes
    case CameraClearFlags::SolidColor:
      gl.ClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: gl.Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  // Sort what this camera sees: opaque first, then transparent far to near.
  ViewQuery query;
  query.viewProjection = viewProj;
  query.eye = eye;
  query.cullingMask = camera.cullingMask;
  query.layerCullDistances = camera.layerCullDistances.data();
  Collect(query, visible_);
  std::vector<Item> opaque;
  std::vector<Item> transparent;
  std::vector<TextMesh*> texts;
  for (Renderer* r : visible_) {
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      if (m->color.a <= 0) continue;
      Bounds b = Culling::WorldBounds(*m);
      b.center += ViewSmoothing::Offset(m->transform());
      const float d = (b.center - eye).SqrMagnitude();
      if (m->transparent()) {
        if (Mesh* mesh = MeshOf(*m)) {
          transparent.push_back({m, mesh, d});
          transparent.back().bounds = b;
        }
      } else if (StaticBatching::DrawnByBatch(*m)) {
        continue;  // its batch draws it
      } else if (Mesh* mesh = MeshOf(*m)) {
        // What lies on other surfaces goes before them; the ground, wider
        // than anything standing on it, after them: where they cover it, it
        // fails the depth test instead of being shaded and painted over.
        const bool ground = b.extents.x > kGroundExtent || b.extents.z > kGroundExtent;
        opaque.push_back({m, mesh, m->overlay ? -1.0f : ground ? kLast : d});
        opaque.back().bounds = b;
      }
    } else if (auto* t = dynamic_cast<TextMesh*>(r)) {
      texts.push_back(t);
    }
  }
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  {
    LitFrame f{};
    std::copy(std::begin(viewProj.m), std::end(viewProj.m), f.viewProj);
    Vector3 lightDir{0, -1, 0};
    Color light = Color::Black();
    if (Light* sun = Light::Sun()) {
      lightDir = sun->transform().forward().Normalized();
      light = sun->color * sun->intensity;
    }
    auto put = [](float* to, float a, float b, float c) { to[0] = a, to[1] = b, to[2] = c; };
    put(f.lightDir, lightDir.x, lightDir.y, lightDir.z);
    put(f.lightColor, light.r, light.g, light.b);
    const Color amb = RenderSettings::ambientLight;
    put(f.ambient, amb.r, amb.g, amb.b);
    const Color sky = RenderSettings::skyColor * 0.45f;
    put(f.skyFill, sky.r, sky.g, sky.b);
    put(f.cameraPos, eye.x, eye.y, eye.z);
    f.fog[0] = RenderSettings::fog ? 1.0f + static_cast<float>(static_cast<int>(RenderSettings::fogMode)) : 0.0f;
    f.fog[1] = RenderSettings::fogDensity;
    f.fog[2] = RenderSettings::fogStartDistance;
    f.fog[3] = RenderSettings::fogEndDistance;
    put(f.fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
    std::copy(std::begin(shadowMatrix_.m), std::end(shadowMatrix_.m), f.shadowMatrix);
    lit_.SetFrame(f);
  }
  if (shadowsDrawn_) {
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadow_.texture());
    gl.ActiveTexture(GL_TEXTURE0);
  }
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.FrontFace(GL_CW);
  gl.CullFace(GL_BACK);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  // Near to far, and what lies on other surfaces before them: a software
  // rasteriser then shades each covered pixel about once. Shapes of one
  // mesh and state share a draw, placed by the nearest of them.
  CollectBatches(query, false, opaque);
  std::vector<Item> order;
  std::vector<Run> runs;
  SortOpaque(opaque, order, runs);
  DrawItems(order, runs);
  Mark(kOpaque);
  // The sky fills only what no shape covers.
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    DrawSky(camera, viewProj);
    Mark(kSky);
  }

  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  order.clear();
  runs.clear();
  for (const Item& item : transparent) {
    runs.push_back({order.size(), 1});
    order.push_back(item);
  }
  DrawItems(order, runs);
  gl.Disable(GL_CULL_FACE);
  Mark(kTransparent);

  // Particles: camera-facing quads, soft discs.
  const ParticleDrawStats p = particles_.Draw(camera, viewProj, w, h);
  stats_.particles.drawn += p.drawn;
  stats_.particles.thinned += p.thinned;
  stats_.particles.pixels += p.pixels;
  stats_.pixels += static_cast<double>(w) * h;
  Mark(kParticles);

  // World text, in the object's xy plane.
  gl.DepthMask(GL_FALSE);
  for (TextMesh* t : texts) {
    if (t->text.empty()) continue;
    // Lay out in pixels of a 100 px font, then scale to the line height.
    const float px = 100;
    const Font& font = sprites_->font();
    const std::vector<std::string> lines = SplitLines(t->text);
    float lineH = font.LineHeight(px);
    float totalH = lineH * static_cast<float>(lines.size());
    int col = static_cast<int>(t->anchor) % 3, row = static_cast<int>(t->anchor) / 3;
    float top = row == 0 ? 0 : row == 1 ? totalH * 0.5f : totalH;
    float k = t->lineHeight() / lineH;
    // A camera looking along the object's forward reads it left to right.
    Matrix4x4 model = ModelMatrix(t->transform()) * Matrix4x4::Scale({k, k, k});
    sprites_->Begin(viewProj * model, SpriteBatch::Mode::Atlas);
    float maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, font.Measure(l, px));
    float blockX = col == 0 ? 0 : col == 1 ? -maxW * 0.5f : -maxW;
    for (size_t i = 0; i < lines.size(); ++i) {
      float w = font.Measure(lines[i], px);
      float x = blockX + (t->alignment == TextAlignment::Left ? 0 : t->alignment == TextAlignment::Center ? (maxW - w) * 0.5f : maxW - w);
      float baseline = top - font.Ascent(px) - lineH * static_cast<float>(i);
      sprites_->Text(lines[i], px, x, baseline, t->color);
    }
    sprites_->End();
  }
  Mark(kWorldText);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_SCISSOR_TEST);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE0);
}

}  // namespace kick::desktop

namespace kick::desktop {

namespace {

bool WhollyInside(const ViewPlanes& planes, const Bounds& b) {
  for (const Vector4& p : planes.planes) {
    const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    const float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    if (d - r < 0) return false;
  }
  return true;
}

}  // namespace

void SceneRenderer::CollectBatches(const ViewQuery& query, bool shadows, std::vector<Item>& out) {
  const ViewPlanes planes = ViewPlanes::Of(query.viewProjection);
  for (const auto& batch : StaticBatching::Batches()) {
    const StaticBatch& b = *batch;
    if (b.layer < 0 || b.layer >= 32 || !((query.cullingMask >> b.layer) & 1)) continue;
    if (shadows && !b.castShadows) continue;
    // Culled as a region, then, where the region crosses the edge of the
    // view, member by member: what lies outside costs no vertex work.
    if (!planes.Sees(b.bounds)) continue;
    const float cull = Culling::CullDistanceFor(b.cullDistance, query, b.layer);
    if (cull > 0 && Culling::DistanceTo(b.bounds, query.eye) > cull) continue;
    const bool whole = WhollyInside(planes, b.bounds);
    const size_t firstRange = ranges_.size();
    for (const auto& m : b.members) {
      if (!b.Holds(m) || m.indexCount == 0) continue;
      if (!whole && !planes.Sees(Culling::WorldBounds(*m.renderer))) continue;
      // Neighbours in the index list draw as one range.
      if (ranges_.size() > firstRange && ranges_.back().first + ranges_.back().second == m.firstIndex)
        ranges_.back().second += m.indexCount;
      else
        ranges_.emplace_back(m.firstIndex, m.indexCount);
    }
    if (ranges_.size() == firstRange) continue;
    Mesh* mesh = BatchMeshFor(b);
    if (!mesh) {
      ranges_.resize(firstRange);
      continue;
    }
    Item item{nullptr, mesh, (b.bounds.center - query.eye).SqrMagnitude()};
    item.bounds = b.bounds;
    item.batch = &b;
    item.firstRange = firstRange;
    item.rangeCount = ranges_.size() - firstRange;
    out.push_back(item);
  }
}

SceneRenderer::Mesh* SceneRenderer::BatchMeshFor(const StaticBatch& b) {
  Mesh& m = batchMeshes_[b.id];
  if (!m.vao) {
    const DynamicMesh& dm = *b.mesh;
    const auto& pos = dm.vertices();
    const auto& nrm = dm.normals();
    const auto& col = dm.colors();
    std::vector<Vertex> v(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      V n = i < nrm.size() ? nrm[i] : V{0, 1, 0};
      Color c = i < col.size() ? col[i] : Color::White();
      v[i] = {pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
    }
    std::vector<uint32_t> idx(dm.triangles().begin(), dm.triangles().end());
    UploadGpuMesh(m, v, idx, false);  // merged once: never changes
  }
  return m.indexCount > 0 ? &m : nullptr;
}

void SceneRenderer::DropGoneBatches() {
  StaticBatching::Batches();  // drops those whose root is gone
  if (batchMeshes_.empty() || batchGeneration_ == StaticBatching::Generation()) return;
  batchGeneration_ = StaticBatching::Generation();
  std::unordered_map<uint64_t, bool> live;
  for (const auto& b : StaticBatching::Batches()) live[b->id] = true;
  for (auto it = batchMeshes_.begin(); it != batchMeshes_.end();) {
    if (!live.count(it->first)) {
      DeleteGpuMesh(it->second);
      it = batchMeshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::DrawBatch(Shader& shader, const Item& item) {
  // Merged in world space, coloured in its vertices.
  static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  static const float white[4] = {1, 1, 1, 1};
  gl.UniformMatrix4fv(shader.Uniform("aModel"), 1, GL_FALSE, identity);
  gl.UniformMatrix3fv(shader.Uniform("aNormalMatrix"), 1, GL_FALSE, identity3);
  gl.Uniform4fv(shader.Uniform("aTint"), 1, white);
  gl.BindVertexArray(item.mesh->vao);
  DrawRanges(item, true);
}

void SceneRenderer::DrawRanges(const Item& item, bool counted) {
  rangeCounts_.clear();
  rangeOffsets_.clear();
  for (size_t k = 0; k < item.rangeCount; ++k) {
    const auto [first, count] = ranges_[item.firstRange + k];
    rangeCounts_.push_back(static_cast<GLsizei>(count));
    rangeOffsets_.push_back(reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
    if (counted) stats_.triangles += static_cast<int>(count / 3);
  }
  if (rangeCounts_.empty()) return;
  gl.MultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                       static_cast<GLsizei>(rangeCounts_.size()));
  ++stats_.drawCalls;
}

}  // namespace kick::desktop
