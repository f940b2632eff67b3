// SkidmarkController: the tyre marks of the arcade bikes. One shared mesh in
// world coordinates, rebuilt section by section from a ring of 2048 mark
// sections: each section is a quad from the previous contact point of a wheel
// to the current one, black with an opacity from the wheel's slip. The ring
// overwrites the oldest section once it is full, so the mesh never grows.
#pragma once

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/QuadRingMesh.h"

namespace kick {
class MeshRenderer;
}  // namespace kick

struct SkidMarkSection {
  kick::Vector3 Pos;
  kick::Vector3 Normal;
  kick::Vector4 Tangent;
  kick::Vector3 Posl;
  kick::Vector3 Posr;
  kick::Color32 Colour{0, 0, 0, 255};
  int LastIndex = -1;
};

class SkidmarkController : public kick::Behaviour {
 public:
  static constexpr int MAX_SKID_MARKS = 2048;

  kick::Color SkidmarkMaterial{0.02f, 0.02f, 0.02f, 0.9f};  // the marks' look (tint and overall opacity)
  float SkidmarkWidth = 0.5f;
  int markIndex = 0;
  std::vector<SkidMarkSection> skidmarks;
  kick::Color32 black_rgba{0, 0, 0, 255};

  // Returns the section written, the unchanged lastIndex when the point is
  // too close to the previous one, or -1 when no mark is made.
  int AddSkidMark(kick::Vector3 pos, kick::Vector3 normal, float opacity, int lastIndex);
  int AddSkidMark(kick::Vector3 pos, kick::Vector3 normal, kick::Color32 colour, int lastIndex);

  const std::shared_ptr<kick::DynamicMesh>& mesh() const { return ring_->mesh(); }
  std::string Describe() const override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Prepare();
  void UpdateSkidmarksMesh(int index);

  std::unique_ptr<kick::QuadRingMesh> ring_;  // one quad slot per section
  kick::Handle<kick::MeshRenderer> renderer_;
  int written_ = 0;
};
