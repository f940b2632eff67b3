#include "app/desktop/SceneRenderer.h"

#include "app/desktop/ParticleDraw.h"
#include "app/desktop/RenderTextures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ViewSmoothing.h"

namespace kick::desktop {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform mat4 uTexMatrix;  // world to the surface pattern's space, in tiles
uniform int uSurface;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vShadow;
out float vFog;  // 1 clear .. 0 all fog; per vertex, the ground's cells are small where fog changes fast
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  vUv = vec2(0.0);
  if (uSurface > 0) {
    // Laid in the object's axes from whichever side the face looks to.
    vec3 p = (uTexMatrix * world).xyz;
    vec3 n = abs(mat3(uTexMatrix) * vNormal);
    vUv = n.y >= max(n.x, n.z) ? p.xz : (n.x > n.z ? p.zy : p.xy);
  }
  vShadow = (uShadowMatrix * world).xyz;
  vFog = 1.0;
  if (uFog.x > 0.5) {
    float dist = length(world.xyz - uCameraPos);
    if (uFog.x < 1.5) vFog = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    else if (uFog.x < 2.5) vFog = exp(-uFog.y * dist);
    else vFog = exp(-(uFog.y * dist) * (uFog.y * dist));
  }
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vShadow;
in float vFog;
uniform vec4 uColor;
uniform int uLit;
uniform int uSurface;
uniform int uShadows;
uniform float uGloss;
uniform sampler2D uSurfaceTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyFill;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 outColor;
float Sunlit() {
  if (uShadows == 0) return 1.0;
  vec3 s = vShadow;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // One filtered lookup compares four texels: soft enough edges at a
  // price a software rasteriser can pay on every pixel of the ground.
  return texture(uShadowMap, s);
}
void main() {
  vec4 base = uColor * vColor;
  if (uSurface > 0) {
    vec4 t = texture(uSurfaceTex, vUv);
    base.rgb = mix(base.rgb * t.rgb * 2.0, vec3(0.9), t.a);
  }
  vec3 c = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = Sunlit();
    float d = max(dot(n, -uLightDir), 0.0) * sun;
    // Light from the sky reaches faces turned away from the sun too, more
    // so the more they face up: shapes keep their colour in the shade.
    vec3 fill = uSkyFill * (0.55 + 0.45 * n.y);
    c = base.rgb * (uAmbient + fill + uLightColor * d);
    if (uGloss > 0.0) {
      vec3 v = normalize(uCameraPos - vWorld);
      vec3 h = normalize(v - uLightDir);
      float spec = pow(max(dot(n, h), 0.0), mix(12.0, 120.0, uGloss)) * uGloss * sun;
      // A glossy face also mirrors a little of the sky.
      float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25 * uGloss;
      c += uLightColor * spec + uSkyFill * rim;
    }
  }
  c = mix(uFogColor, c, vFog);
  outColor = vec4(c, base.a);
}
)";

// A full-screen triangle; the view ray through each pixel picks the sky's
// colour from the horizon up. Below the horizon the sky is the horizon's
// colour (the fog's, when there is fog), so the far edge of the ground
// melts into it and the world never shows where it ends.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uSunDir;    // toward the sun
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(uHorizon, uSky, pow(clamp(up * 1.6, 0.0, 1.0), 0.6)) : uHorizon;
  float toward = max(dot(dir, uSunDir), 0.0);
  c += uSunColor * (pow(toward, 600.0) * 1.5 + pow(toward, 12.0) * 0.18) * step(0.0, up + 0.02);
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
  if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
  if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
  if (!particles_.Init(error)) return false;
  lit_.Use();
  gl.Uniform1i(lit_.Uniform("uSurfaceTex"), 0);
  gl.Uniform1i(lit_.Uniform("uShadowMap"), 1);
  std::string shadowError;
  if (!shadow_.Init(kShadowSize, shadowError)) Log::Warning("No shadows: " + shadowError);
  surfaces_.Init();
  gl.GenVertexArrays(1, &skyVao_);
  BuildPrimitives();
  return true;
}

void SceneRenderer::Shutdown() {
  for (auto& m : primitives_) DeleteGpuMesh(m);
  dynamic_.Shutdown();
  if (skyVao_) gl.DeleteVertexArrays(1, &skyVao_);
  skyVao_ = 0;
  shadow_.Shutdown();
  msaa_.Shutdown();
  target_.Shutdown();
  particles_.Shutdown();
  surfaces_.Shutdown();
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
  }
}

void SceneRenderer::Draw(int width, int height) {
  stats_ = {};
  dynamic_.BeginFrame();
  DrawShadows();
  // Cameras that draw into textures (minimap, mirror) go first; the screen's
  // own cameras then show them through the UI.
  for (Camera* c : Camera::allCameras()) {
    if (!c->targetTexture || !RenderTextures::Get().Bind(*c->targetTexture)) continue;
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(*c, c->targetTexture->width(), c->targetTexture->height());
  }
  RenderTextures::Get().Collect();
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
  // Meshes whose owners went away free their buffers.
  dynamic_.EndFrame();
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
  shadow_.Begin(lightViewProj);
  Shader& depth = shadow_.depthShader();
  for (Renderer* base : Renderer::All()) {
    auto* r = dynamic_cast<MeshRenderer*>(base);
    if (!r || !r->castShadows || !r->ShouldDraw() || r->transparent() || r->color.a <= 0) continue;
    if (!cam->RendersLayer(r->gameObject().layer())) continue;
    Bounds b = r->bounds();
    b.center += ViewSmoothing::Offset(r->transform());
    if (!Camera::BoundsInView(lightViewProj, b)) continue;
    Mesh* mesh = MeshOf(*r);
    if (!mesh) continue;
    Matrix4x4 model = ModelMatrix(r->transform());
    gl.UniformMatrix4fv(depth.Uniform("uModel"), 1, GL_FALSE, model.m);
    gl.BindVertexArray(mesh->vao);
    gl.DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  gl.BindVertexArray(0);
  shadow_.End();
  // From world space to the map's 0..1 texture coordinates and depth.
  shadowMatrix_ = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * lightViewProj;
  shadowsDrawn_ = true;
}

void SceneRenderer::DrawRenderer(MeshRenderer& r) {
  Mesh* mesh = MeshOf(r);
  if (!mesh) return;
  if (r.shape == PrimitiveType::Dynamic)
    gl.Disable(GL_CULL_FACE);  // strips built at run time may face either way
  else
    gl.Enable(GL_CULL_FACE);
  Matrix4x4 model = ModelMatrix(r.transform());
  gl.UniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, model.m);
  gl.UniformMatrix4fv(lit_.Uniform("uNormalMatrix"), 1, GL_FALSE, model.inverse().transpose().m);
  float c[4] = {r.color.r, r.color.g, r.color.b, r.color.a};
  gl.Uniform4fv(lit_.Uniform("uColor"), 1, c);
  gl.Uniform1i(lit_.Uniform("uLit"), r.receiveLight ? 1 : 0);
  gl.Uniform1f(lit_.Uniform("uGloss"), r.gloss);
  const GLuint texture = surfaces_.Texture(r.surface);
  gl.Uniform1i(lit_.Uniform("uSurface"), texture ? 1 : 0);
  if (texture) {
    const Transform& t = r.transform();
    const float k = 1.0f / std::max(r.surfaceTiling, 1e-3f);
    Matrix4x4 tex = Matrix4x4::Scale({k, k, k}) *
                    Matrix4x4::TRS(t.position() + ViewSmoothing::Offset(t), t.rotation(), Vector3::One()).inverse();
    gl.UniformMatrix4fv(lit_.Uniform("uTexMatrix"), 1, GL_FALSE, tex.m);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
  }
  if (r.overlay) {
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -4.0f);
  }
  gl.BindVertexArray(mesh->vao);
  gl.DrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  if (r.overlay) gl.Disable(GL_POLYGON_OFFSET_FILL);
  ++stats_.drawCalls;
  stats_.triangles += mesh->indexCount / 3;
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

  // A camera riding on a moving body is drawn between steps with it.
  const Vector3 eye = camera.transform().position() + ViewSmoothing::Offset(camera.transform());
  const Matrix4x4 view = Matrix4x4::TRS(eye, camera.transform().rotation(), Vector3::One()).inverse();
  const Matrix4x4 viewProj = camera.projectionMatrix() * view;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: gl.Clear(GL_DEPTH_BUFFER_BIT); break;  // the sky goes in after the opaque shapes
    case CameraClearFlags::SolidColor:
      gl.ClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: gl.Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  // Sort what this camera sees: opaque first (any order), then transparent far to near.
  std::vector<MeshRenderer*> opaque;
  std::vector<std::pair<float, MeshRenderer*>> transparent;
  std::vector<TextMesh*> texts;
  for (Renderer* r : Renderer::All()) {
    if (!r->ShouldDraw() || !camera.RendersLayer(r->gameObject().layer())) continue;
    Bounds b = r->bounds();
    b.center += ViewSmoothing::Offset(r->transform());
    if (!Camera::BoundsInView(viewProj, b)) continue;
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      if (m->color.a <= 0) continue;
      if (m->transparent())
        transparent.emplace_back((b.center - eye).SqrMagnitude(), m);
      else
        opaque.push_back(m);
    } else if (auto* t = dynamic_cast<TextMesh*>(r)) {
      texts.push_back(t);
    }
  }
  std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.first > b.first; });

  lit_.Use();
  gl.UniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  Vector3 lightDir{0, -1, 0};
  Color light = Color::Black();
  if (Light* sun = Light::Sun()) {
    lightDir = sun->transform().forward().Normalized();
    light = sun->color * sun->intensity;
  }
  float ld[3] = {lightDir.x, lightDir.y, lightDir.z}, lc[3] = {light.r, light.g, light.b};
  Color amb = RenderSettings::ambientLight;
  float am[3] = {amb.r, amb.g, amb.b};
  float cp[3] = {eye.x, eye.y, eye.z};
  gl.Uniform3fv(lit_.Uniform("uLightDir"), 1, ld);
  gl.Uniform3fv(lit_.Uniform("uLightColor"), 1, lc);
  gl.Uniform3fv(lit_.Uniform("uAmbient"), 1, am);
  Color sky = RenderSettings::skyColor * 0.45f;
  float sf[3] = {sky.r, sky.g, sky.b};
  gl.Uniform3fv(lit_.Uniform("uSkyFill"), 1, sf);
  gl.Uniform3fv(lit_.Uniform("uCameraPos"), 1, cp);
  float fog[4] = {0, RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
  if (RenderSettings::fog) fog[0] = 1.0f + static_cast<float>(static_cast<int>(RenderSettings::fogMode));
  float fc[3] = {RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b};
  gl.Uniform4fv(lit_.Uniform("uFog"), 1, fog);
  gl.Uniform3fv(lit_.Uniform("uFogColor"), 1, fc);
  gl.Uniform1i(lit_.Uniform("uShadows"), shadowsDrawn_ ? 1 : 0);
  if (shadowsDrawn_) {
    gl.UniformMatrix4fv(lit_.Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_.m);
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
  // rasteriser then shades each covered pixel about once.
  std::vector<std::pair<float, MeshRenderer*>> order;
  for (auto* m : opaque) {
    Bounds b = m->bounds();
    order.emplace_back(m->overlay ? -1.0f : (b.center + ViewSmoothing::Offset(m->transform()) - eye).SqrMagnitude(), m);
  }
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [d, m] : order) DrawRenderer(*m);
  // The sky fills only what no shape covers.
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    DrawSky(camera, viewProj);
    lit_.Use();
  }

  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  for (auto& [d, m] : transparent) DrawRenderer(*m);
  gl.Disable(GL_CULL_FACE);

  // Particles: camera-facing quads, soft discs.
  particles_.Draw(camera, viewProj, w, h);

  // World text, in the object's xy plane.
  gl.DepthMask(GL_FALSE);
  for (TextMesh* t : texts) {
    if (t->text.empty()) continue;
    // Lay out in pixels of a 100 px font, then scale to the line height.
    const float px = 100;
    const Font& font = sprites_->font();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= t->text.size(); ++i)
      if (i == t->text.size() || t->text[i] == '\n') {
        lines.push_back(t->text.substr(start, i - start));
        start = i + 1;
      }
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
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_SCISSOR_TEST);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE0);
}

}  // namespace kick::desktop
