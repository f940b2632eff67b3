// SceneRenderer: draws the render model through every enabled camera, in
// depth order: opaque shapes near to far (one instanced draw for each mesh
// and state), the sky or the camera's background where none covers,
// transparent ones back to front, particles and world text. Each view, the
// shadow map's included, asks the culling grid what it holds. One directional
// light with a shadow map, ambient and sky light, glossy highlights,
// textured surfaces, distance fog from RenderSettings, and multisampled
// edges. Bodies that physics moves are drawn between their fixed steps
// (ViewSmoothing), and so is a camera riding on one.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/DynamicMeshCache.h"
#include "app/desktop/GpuMesh.h"
#include "app/desktop/LitShader.h"
#include "app/desktop/MsaaTarget.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/SceneTarget.h"
#include "app/desktop/Shader.h"
#include "app/desktop/ShadowMap.h"
#include "app/desktop/ShadowRect.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SurfaceTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/Culling.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"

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
  // Draws every camera into a framebuffer of the given pixel size. With
  // `screenHidden` (the UI covers the whole window with something opaque)
  // only the cameras that draw into textures draw: nothing of the others
  // would show.
  void Draw(int width, int height, bool screenHidden = false);

  // Where a frame's drawing goes, when timed: each part is finished on
  // the GPU before the next starts (benchmarks only; it stalls the pipeline).
  enum Phase { kShadowPass, kOpaque, kSky, kTransparent, kParticles, kWorldText, kPresent, kPhaseCount };
  static const char* PhaseName(int phase);
  void SetPhaseTiming(bool on) { timePhases_ = on; }

  struct Stats {
    int cameras = 0, drawCalls = 0, triangles = 0;
    ParticleDrawStats particles;  // every camera's, added up
    double pixels = 0;            // the cameras' viewports, added up
    // This thread's processor time in Draw: culling, sorting, issuing, and
    // what the driver does on the caller's thread (a software one: vertices).
    float threadMs = 0;
    float phaseMs[kPhaseCount] = {};  // filled while phases are timed
    unsigned phaseSamples[kPhaseCount] = {};  // pixels (samples) that passed the depth test
  };
  const Stats& stats() const { return stats_; }

 private:
  using Mesh = GpuMesh;
  using Vertex = LitVertex;
  void BuildPrimitives();
  Mesh* MeshOf(MeshRenderer& r);
  // One shape to draw and how far it is (squared) from the eye.
  // A static batch stands in for the renderer: its members that still
  // hold are drawn as index ranges (ranges_[firstRange..+rangeCount]).
  struct Item {
    MeshRenderer* renderer;
    Mesh* mesh;
    float distance;
    const StaticBatch* batch = nullptr;
    size_t firstRange = 0, rangeCount = 0;
    Bounds bounds = {};  // where it is drawn, in the world
  };
  // Consecutive items drawn as one instanced draw.
  struct Run {
    size_t first, count;
  };
  // What the vertex shader takes per instance.
  struct Instance {
    float model[16];
    float normal[9];
    float tint[4];
  };
  // The renderers a view shows, from the culling grid, tested where they are drawn.
  void Collect(const ViewQuery& query, std::vector<Renderer*>& out);
  void DrawShadows();
  void DrawCamera(Camera& camera, int width, int height);
  void DrawSky(const Camera& camera, const Matrix4x4& viewProj);
  void SortOpaque(std::vector<Item>& opaque, std::vector<Item>& order, std::vector<Run>& runs);
  void DrawItems(const std::vector<Item>& items, const std::vector<Run>& runs);
  static Instance InstanceOf(const MeshRenderer& r);
  // The static batches a view shows, as items with the ranges of their members that still hold.
  void CollectBatches(const ViewQuery& query, bool shadows, std::vector<Item>& out);
  Mesh* BatchMeshFor(const StaticBatch& batch);
  void DropGoneBatches();
  void DrawBatch(Shader& shader, const Item& item);
  // Makes the lit shader's variant current with the gloss given; null when it cannot be built.
  Shader* UseLit(unsigned features, float gloss);
  // The item's index ranges in one call; `counted` adds their triangles to the stats.
  void DrawRanges(const Item& item, bool counted);
  std::vector<GLsizei> rangeCounts_;
  std::vector<const void*> rangeOffsets_;
  // One draw of a shape (or of `count` instances from `firstInstance`) in a variant.
  void DrawPiece(MeshRenderer& r, const Mesh& mesh, unsigned features, GLsizei count, size_t firstInstance, GLuint texture);
  // A wide shape the shadow map covers in part is drawn in pieces: with the
  // lookups inside the map's rectangle on the screen, without them around it.
  struct Piece {
    unsigned features = 0;
    PixelRect scissor;
    bool scissored = false;
  };
  static constexpr int kMaxPieces = 5;
  int ShadowPieces(const Bounds& bounds, unsigned features, Piece out[kMaxPieces]) const;
  void Scissor(const Piece& piece);
  // Finishes what was asked since the last mark and books its time to `phase`.
  void Mark(Phase phase);
  // Hands what was drawn so far to the GPU once a millisecond has passed since the last time.
  void FlushIfDue();
  static constexpr std::chrono::microseconds kFlushInterval{1000};
  std::chrono::steady_clock::time_point lastFlush_;
  bool ShadowFalls(const Bounds& bounds) const;
  void UploadInstances();
  void UnbindInstances();
  void BindInstances(const Mesh& mesh, size_t first);

  SpriteBatch* sprites_ = nullptr;
  LitShader lit_;
  Shader sky_;
  ShadowMap shadow_;
  MsaaTarget msaa_;
  ParticleBatch particles_;
  SceneTarget target_;
  float renderScale_ = 1;
  SurfaceTextures surfaces_;
  RenderQuality quality_ = RenderQuality::High;
  bool shadowsDrawn_ = false;
  bool instancing_ = true;
  bool timePhases_ = false;
  uint64_t frame_ = 0;  // frames drawn: the texture cameras' turns
  double lastMark_ = 0;
  GLuint samplesQuery_ = 0;
  Matrix4x4 shadowMatrix_, shadowViewProj_;
  Matrix4x4 viewProj_;  // the camera being drawn
  PixelRect viewport_;
  GLuint skyVao_ = 0;
  GLuint instanceVbo_ = 0;
  std::vector<Instance> instances_;
  std::vector<Renderer*> candidates_, visible_;
  std::unordered_map<uint64_t, Mesh> batchMeshes_;  // by StaticBatch::id
  uint64_t batchGeneration_ = ~uint64_t(0);
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;  // first index, count
  Mesh primitives_[6];
  DynamicMeshCache dynamic_;
  Stats stats_;
};

}  // namespace kick::desktop
