// PerformanceDisplay: the frame-rate overlay. It lives across scene loads and
// smooths the real frame time; the front end draws OverlayText() in white,
// 24 points, at (10, 10) from the top left.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class PerformanceDisplay : public kick::Behaviour {
 public:
  float deltaTime = 0;  // smoothed unscaled frame time, seconds

  static PerformanceDisplay* instance;  // the one the front end draws

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  std::string OverlayText() const;  // "{0:0.} FPS"
  const kick::PropertyTable* Properties() const override;
};
