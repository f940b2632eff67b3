// RenderSystem: the engine module behind the render model. Once per frame,
// after every LateUpdate, it decides which renderers some camera sees and
// tells the behaviours on a renderer's object when that changes
// (OnBecameVisible / OnBecameInvisible). It does this with or without a
// window: the decision is geometry, not pixels. It also clears the frame's
// GUI overlay labels before each frame, and keeps the poses ViewSmoothing
// draws moving bodies between.
//
// The pass checks only the renderers that someone hears about (those with a
// behaviour on their object) and those whose isVisible() was ever asked:
// culling the rest for cameras nobody draws headless would be wasted. An
// asked renderer is worked out when first asked, then by each pass, so its
// answer is as of the last frame however often it is asked. The pass
// brings only those renderers' boxes up to date; the culling grid
// (Culling.h) as a whole is refreshed by whoever looks through it.
//
// Created lazily, once per engine, the first time a renderer, camera or GUI
// label appears; it lives until the next engine replaces it.
#pragma once

#include "platform/Engine.h"

#include <cstdint>
#include <vector>

namespace kick {

class Renderer;

class RenderSystem : public EngineSystem {
 public:
  // The running engine's render system, registering one if it has none.
  // Null when no engine is running.
  static RenderSystem* Ensure();

  RenderSystem();
  void BeforeFrame() override;
  void AfterFixedSteps(float alpha) override;
  void AfterLateUpdate() override;
  void OnComponentDestroyed(Component& component) override;

  // Runs the visibility pass now (tests, or a front end after moving a camera).
  void UpdateVisibility();

  // A renderer nobody hears, asked about for the first time: whether some
  // enabled camera that renders its layer has it in view now. From then on
  // the pass keeps its answer.
  static bool FirstAsk(const Renderer& renderer);

 private:
  // Whether a behaviour listens on the renderer's object. Looked up again
  // only when the object's components may have changed: a component was
  // added to it (its count differs) or any component was destroyed.
  bool Heard(Renderer& renderer) const;
  // The renderers someone hears, in All() order, as of the counts below:
  // while no renderer, component or attachment came or went since, the
  // pass walks only these.
  void RefreshHeard();
  uint64_t destroyedComponents_ = 0;
  std::vector<Renderer*> heard_;
  std::vector<Renderer*> asked_;  // unheard renderers someone asked about
  bool heardKnown_ = false;
  uint64_t heardRenderers_ = 0, heardAttached_ = 0, heardDestroyed_ = 0;
  uint64_t stamp_ = 0;  // counts the passes that asked the grid
};

}  // namespace kick
