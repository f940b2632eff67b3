// CinematicCamera: films the replay from the trackside position closest to
// the bike, zooming in on it the farther away it is.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class CinematicCamera : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  kick::Handle<kick::Transform> CameraPositionsParent;
  std::vector<kick::Handle<kick::Transform>> cameraPositions;
  kick::Handle<kick::Transform> closestPosition;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  const kick::PropertyTable* Properties() const override;
};
