// SceneRenderer: draws the render model through every enabled camera, in
// depth order: the sky or the camera's background, opaque shapes, then
// transparent ones back to front, particles and world text. One directional
// light with a shadow map, ambient and sky light, glossy highlights,
// textured surfaces, distance fog from RenderSettings, and multisampled
// edges. Bodies that physics moves are drawn between their fixed steps
// (ViewSmoothing), and so is a camera riding on one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/DynamicMeshCache.h"
#include "app/desktop/GpuMesh.h"
#include "app/desktop/MsaaTarget.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/SceneTarget.h"
#include "app/desktop/Shader.h"
#include "app/desktop/ShadowMap.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SurfaceTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace kick::desktop {

// High: shadows and 4x multisampling. Medium: shadows, no multisampling
// (a software rasteriser pays more for the samples than for the whole rest
// of the frame). Low: neither, for weak machines.
enum class RenderQuality { Low, Medium, High };

// "low", "medium", "high"; anything else is High.
RenderQuality RenderQualityNamed(const std::string& name);
const char* RenderQualityName(RenderQuality quality);

class SceneRenderer {
 public:
  bool Init(SpriteBatch& sprites, std::string& error, RenderQuality quality = RenderQuality::High);
  void SetQuality(RenderQuality quality) { quality_ = quality; }
  RenderQuality quality() const { return quality_; }
  // The 3D scene's resolution against the window's, 0.5 .. 1 (the UI stays sharp).
  void SetRenderScale(float scale) { renderScale_ = ClampRenderScale(scale); }
  float renderScale() const { return renderScale_; }
  void Shutdown();
  // Draws every camera into a framebuffer of the given pixel size.
  void Draw(int width, int height);

  struct Stats {
    int cameras = 0, drawCalls = 0, triangles = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  using Mesh = GpuMesh;
  using Vertex = LitVertex;
  void BuildPrimitives();
  Mesh* MeshOf(MeshRenderer& r);
  void DrawShadows();
  void DrawCamera(Camera& camera, int width, int height);
  void DrawSky(const Camera& camera, const Matrix4x4& viewProj);
  void DrawRenderer(MeshRenderer& r);

  SpriteBatch* sprites_ = nullptr;
  Shader lit_;
  Shader sky_;
  ShadowMap shadow_;
  MsaaTarget msaa_;
  ParticleBatch particles_;
  SceneTarget target_;
  float renderScale_ = 1;
  SurfaceTextures surfaces_;
  RenderQuality quality_ = RenderQuality::High;
  bool shadowsDrawn_ = false;
  Matrix4x4 shadowMatrix_;
  GLuint skyVao_ = 0;
  Mesh primitives_[6];
  DynamicMeshCache dynamic_;
  Stats stats_;
};

}  // namespace kick::desktop
