// SceneRenderer: draws the render model through every enabled camera, in
// depth order: the sky or the camera's background, opaque shapes, then
// transparent ones back to front, particles and world text. One directional
// light plus ambient light, distance fog from RenderSettings.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/Shader.h"
#include "app/desktop/SpriteBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace kick::desktop {

class SceneRenderer {
 public:
  bool Init(SpriteBatch& sprites, std::string& error);
  void Shutdown();
  // Draws every camera into a framebuffer of the given pixel size.
  void Draw(int width, int height);

  struct Stats {
    int cameras = 0, drawCalls = 0, triangles = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;  // dynamic meshes: the version uploaded
    bool used = false;
  };
  struct Vertex {
    float px, py, pz, nx, ny, nz, r, g, b, a;
  };
  void Upload(Mesh& mesh, const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, bool dynamic);
  void BuildPrimitives();
  void DrawCamera(Camera& camera, int width, int height);
  void DrawSky(const Camera& camera, const Matrix4x4& viewProj);
  void DrawRenderer(MeshRenderer& r);
  Mesh* DynamicMeshFor(const DynamicMesh& m);

  SpriteBatch* sprites_ = nullptr;
  Shader lit_;
  Shader sky_;
  GLuint skyVao_ = 0;
  Mesh primitives_[6];
  std::unordered_map<const DynamicMesh*, Mesh> dynamic_;
  Stats stats_;
};

}  // namespace kick::desktop
