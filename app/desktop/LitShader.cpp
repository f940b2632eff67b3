/*
 * Puts a header of 0/1 switches in front of two shared GLSL sources, keeps the resulting programs
 * in a table indexed by feature bits and hands the right one to each draw. SetFrame only stores
 * the camera's values and raises a stamp; Use builds the variant if needed, makes it current and
 * uploads those values when its stamp is behind. SetGloss writes to the program in use, so it must
 * follow Use with the same features.
 */
#include "app/desktop/LitShader.h"

#include "platform/Log.h"

namespace kick::desktop {

namespace {

// One shape per draw takes its placement from uniforms, many from
// per-instance attributes: a software rasteriser fetches attributes per
// vertex, so a shape drawn alone is cheaper the first way.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
#if VERTEX_COLOUR
layout(location = 2) in vec4 aColor;
out vec4 vColor;
#endif
#if INSTANCED
// Per instance: where it stands, how its normals turn, its colour.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aTint;
#else
uniform mat4 aModel;
uniform mat3 aNormalMatrix;
uniform vec4 aTint;
#endif
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
flat out vec4 vTint;
out float vFog;  // 1 clear .. 0 all fog; per vertex, the ground's cells are small where fog changes fast
#if LIT
out vec3 vNormal;
#endif
#if GLOSS
out vec3 vWorld;
#endif
#if SURFACE
uniform mat4 uTexMatrix;  // world to the surface pattern's space, in tiles
out vec2 vUv;
#endif
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vec3 normal = aNormalMatrix * aNormal;
#if VERTEX_COLOUR
  vColor = aColor;
#endif
  vTint = aTint;
#if LIT
  vNormal = normal;
#endif
#if GLOSS
  vWorld = world.xyz;
#endif
#if SURFACE
  // Laid in the object's axes from whichever side the face looks to.
  vec3 p = (uTexMatrix * world).xyz;
  vec3 n = abs(mat3(uTexMatrix) * normal);
  vUv = n.y >= max(n.x, n.z) ? p.xz : (n.x > n.z ? p.zy : p.xy);
#endif
#if SHADOWS
  vShadow = (uShadowMatrix * world).xyz;
#endif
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

const char* kFragment = R"(
#if VERTEX_COLOUR
in vec4 vColor;
#endif
flat in vec4 vTint;
in float vFog;
uniform vec3 uFogColor;
out vec4 outColor;
#if LIT
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyFill;
#endif
#if GLOSS
in vec3 vWorld;
uniform float uGloss;
uniform vec3 uCameraPos;
#endif
#if SURFACE
in vec2 vUv;
uniform sampler2D uSurfaceTex;
#endif
#if SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
float Sunlit() {
#if SHADOWS
  vec3 s = vShadow;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // One filtered lookup compares four texels: soft enough edges at a
  // price a software rasteriser can pay on every pixel of the ground.
  return texture(uShadowMap, s);
#else
  return 1.0;
#endif
}
void main() {
#if VERTEX_COLOUR
  vec4 base = vTint * vColor;
#else
  vec4 base = vTint;
#endif
#if SURFACE
  vec4 t = texture(uSurfaceTex, vUv);
  base.rgb = mix(base.rgb * t.rgb * 2.0, vec3(0.9), t.a);
#endif
  vec3 c = base.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float sun = Sunlit();
  float d = max(dot(n, -uLightDir), 0.0) * sun;
  // Light from the sky reaches faces turned away from the sun too, more
  // so the more they face up: shapes keep their colour in the shade.
  vec3 fill = uSkyFill * (0.55 + 0.45 * n.y);
  c = base.rgb * (uAmbient + fill + uLightColor * d);
#if GLOSS
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 h = normalize(v - uLightDir);
  float spec = pow(max(dot(n, h), 0.0), mix(12.0, 120.0, uGloss)) * uGloss * sun;
  // A glossy face also mirrors a little of the sky.
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25 * uGloss;
  c += uLightColor * spec + uSkyFill * rim;
#endif
#endif
  c = mix(uFogColor, c, vFog);
  outColor = vec4(c, base.a);
}
)";

// #version has to come before the defines, and a switch is written out even when off, because GLSL
// rejects an undefined name in #if. Features 3 gives INSTANCED 1, LIT 1 and the rest 0.
std::string Header(unsigned f) {
  auto def = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  return "#version 330 core\n" + def("INSTANCED", f & kLitInstanced) + def("LIT", f & kLitLight) + def("SURFACE", f & kLitSurface) +
         def("GLOSS", f & kLitGloss) + def("SHADOWS", f & kLitShadows) + def("VERTEX_COLOUR", f & kLitVertexColour);
}

}  // namespace

// The fragment source uses gloss and shadows only in its LIT part, so without light they would
// cost a second program for the same picture: 4 + 8 + 16 = 28 becomes 4.
unsigned LitShader::Normalized(unsigned features) {
  return (features & kLitLight) ? features : features & (kLitInstanced | kLitSurface | kLitVertexColour);
}

bool LitShader::Init(std::string& error) {
  // Bits 62 here and 59 below: between them the two builds compile every switch in its on state.
  // Other variants wait for their first Use.
  const unsigned fullest = kLitLight | kLitSurface | kLitGloss | kLitShadows | kLitVertexColour;
  return Build(fullest, error) && Build(kLitInstanced | kLitLight | kLitGloss | kLitShadows | kLitVertexColour, error);
}

// Expects normalised bits below 64, as they index the table directly. The table keeps ownership of
// the shader returned, which lasts until Shutdown.
Shader* LitShader::Build(unsigned features, std::string& error) {
  Variant& v = variants_[features];
  if (v.shader) return v.shader.get();
  // A known failure leaves error untouched, so Use finds it empty and does not log again on each
  // draw.
  if (v.failed) return nullptr;
  auto shader = std::make_unique<Shader>();
  const std::string header = Header(features);
  if (!shader->Build((header + kVertex).c_str(), (header + kFragment).c_str(), error)) {
    v.failed = true;
    return nullptr;
  }
  // Uniform1i acts on the program in use, so the new one is made current first. The texture units
  // stay fixed, so once is enough.
  shader->Use();
  if (features & kLitSurface) gl.Uniform1i(shader->Uniform("uSurfaceTex"), 0);
  if (features & kLitShadows) gl.Uniform1i(shader->Uniform("uShadowMap"), 1);
  v.shader = std::move(shader);
  return v.shader.get();
}

void LitShader::Shutdown() {
  for (Variant& v : variants_) {
    if (v.shader) v.shader->Release();
    v = Variant{};
  }
}

void LitShader::SetFrame(const LitFrame& frame) {
  frame_ = frame;
  // The counter starts at 1 and a variant's stamp at 0, so a freshly built variant counts as stale
  // too.
  ++frameStamp_;
}

Shader* LitShader::Use(unsigned features) {
  features = Normalized(features);
  Variant& v = variants_[features];
  if (!v.shader) {
    std::string error;
    if (!Build(features, error)) {
      if (!error.empty()) Log::Warning("A lit shader variant could not be built: " + error);
      return nullptr;
    }
  }
  Shader& s = *v.shader;
  s.Use();
  // Uniform values stay with their program, so a second Use under the same stamp uploads nothing.
  if (v.frameStamp != frameStamp_) {
    v.frameStamp = frameStamp_;
    const LitFrame& f = frame_;
    gl.UniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj);
    gl.Uniform3fv(s.Uniform("uCameraPos"), 1, f.cameraPos);
    gl.Uniform4fv(s.Uniform("uFog"), 1, f.fog);
    gl.Uniform3fv(s.Uniform("uFogColor"), 1, f.fogColor);
    if (features & kLitLight) {
      gl.Uniform3fv(s.Uniform("uLightDir"), 1, f.lightDir);
      gl.Uniform3fv(s.Uniform("uLightColor"), 1, f.lightColor);
      gl.Uniform3fv(s.Uniform("uAmbient"), 1, f.ambient);
      gl.Uniform3fv(s.Uniform("uSkyFill"), 1, f.skyFill);
    }
    if (features & kLitShadows) gl.UniformMatrix4fv(s.Uniform("uShadowMatrix"), 1, GL_FALSE, f.shadowMatrix);
  }
  return &s;
}

void LitShader::SetGloss(unsigned features, float gloss) {
  Variant& v = variants_[Normalized(features)];
  // The stored gloss starts at -1, so a first value of 0 is still uploaded. SetFrame leaves it
  // alone, so repeats are skipped across cameras too.
  if (!v.shader || !(features & kLitGloss) || v.gloss == gloss) return;
  gl.Uniform1f(v.shader->Uniform("uGloss"), gloss);
  v.gloss = gloss;
}

}  // namespace kick::desktop
