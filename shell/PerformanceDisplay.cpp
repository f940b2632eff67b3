/*
 * Keeps a running average of the frame time and turns it into a rate on request.
 */
#include "shell/PerformanceDisplay.h"

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Properties.h"
#include "platform/Time.h"

using namespace kick;

PerformanceDisplay* PerformanceDisplay::instance = nullptr;

void PerformanceDisplay::Awake() {
  DontDestroyOnLoad(&gameObject());
  if (!instance) instance = this;
}

// Closes a tenth of the gap each frame. From 0, steady 0.02 s frames give 0.002, then 0.0038, so
// the rate starts at 500 FPS and settles towards 50.
void PerformanceDisplay::Update() { deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void PerformanceDisplay::OnDestroy() {
  // Destroying a later duplicate leaves the registered overlay in place.
  if (instance == this) instance = nullptr;
}

std::string PerformanceDisplay::OverlayText() const {
  // Before the first frame there is no rate to show.
  if (deltaTime <= 0) return "0 FPS";
  return Format0Dot(1.0 / deltaTime) + " FPS";
}

const kick::PropertyTable* PerformanceDisplay::Properties() const {
  using F = kick::Fields<PerformanceDisplay>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<PerformanceDisplay>({
      F::Show("fps", [](const PerformanceDisplay& c) { return Format0Dot(c.deltaTime > 0 ? 1.0 / c.deltaTime : 0.0); }),
  });
  return &table;
}
