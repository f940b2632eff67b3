// Skidmark: the scene's one skid-mark mesh, a ring of 1024 sections. Each
// wheel lays a strip of sections while it skids; a section joined to the one
// before it in its strip makes a quad, and the oldest quads are written over
// once the ring is full. The mesh is allocated once and uploaded at most
// once a frame, after all updates.
#pragma once

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/render/QuadRingMesh.h"

struct MarkSection {
  kick::Vector3 Pos;
  kick::Vector3 Normal;
  kick::Vector4 Tangent;
  kick::Vector3 Posl, Posr;
  unsigned char Intensity = 0;
  int LastIndex = -1;
};

class Skidmark : public kick::Behaviour {
 public:
  static constexpr int MAX_MARKS = 1024;
  static constexpr float MARK_WIDTH = 0.35f;
  static constexpr float GROUND_OFFSET = 0.02f;
  static constexpr float MIN_DISTANCE = 1;
  static constexpr float MIN_SQR_DISTANCE = MIN_DISTANCE * MIN_DISTANCE;

  kick::Color skidmarksMaterial{0, 0, 0, 1};
  int markIndex = 0;
  std::vector<MarkSection> skidmarks;
  std::shared_ptr<kick::DynamicMesh> marksMesh;  // the ring's

  void Start() override;
  void LateUpdate() override;

  // Returns the index of the section written, lastIndex when too close to
  // it, or -1 for a negative intensity.
  int AddSkidMark(kick::Vector3 pos, kick::Vector3 normal, float intensity, int lastIndex);
  void ClearSkidmarks();

 private:
  void Allocate();
  void UpdateSkidmarksMesh(int i);

  std::unique_ptr<kick::QuadRingMesh> ring_;  // one quad slot per section
};
