// Renderer: the part of an object that something draws. It owns the
// visibility state the render system keeps up to date: a renderer is visible
// while it is enabled, its object is active and some enabled camera that
// renders its layer has its bounds inside the view. The change is what
// behaviours hear as OnBecameVisible / OnBecameInvisible, on the desktop and
// headless alike, so game logic never depends on whether a window exists.
// Only renderers with a behaviour on their object are checked every frame
// (their isVisible() is as of that check); for the rest nobody hears the
// change, and isVisible() works out what the cameras see when it is asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/render/Bounds.h"

namespace kick {

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool enabled() const { return enabled_; }
  void enabled(bool value) { enabled_ = value; }
  bool isVisible() const;
  // Drawn by the camera only when it is on and the object is active.
  bool ShouldDraw() const;

  // World-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;

  // Every live renderer, in creation order (the front end draws from this).
  static const std::vector<Renderer*>& All();
  // Counts every renderer made or gone: All() is as it was while this reads the same.
  static uint64_t AllChanges();

 protected:
  Renderer();

 private:
  friend class RenderSystem;
  bool enabled_ = true;
  bool visible_ = false;
  bool unheard_ = false;  // left out of the last pass: nobody listens
  // Whether a behaviour sits on the object, as last looked up, and what the
  // answer holds for: the object's component count and the render system's
  // count of destroyed components then.
  bool heard_ = false;
  size_t heardComponents_ = 0;
  uint64_t heardEpoch_ = ~uint64_t(0);
  size_t slot_ = 0;  // place in All()
};

}  // namespace kick
