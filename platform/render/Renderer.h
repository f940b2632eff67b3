// Renderer: the part of an object that something draws. It owns the
// visibility state the render system keeps up to date: a renderer is visible
// while it is enabled, its object is active and some enabled camera that
// renders its layer has its bounds inside the view. The change is what
// behaviours hear as OnBecameVisible / OnBecameInvisible, on the desktop and
// headless alike, so game logic never depends on whether a window exists.
// Only renderers with a behaviour on their object, or whose isVisible() was
// asked, are checked every frame; isVisible() answers as of that check (the
// first question, before any check, is answered from the cameras then).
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
  bool attached() const { return attached_; }
  // Drawn by the camera only when it is on and the object is active.
  bool ShouldDraw() const;

  // World-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;
  // Whether bounds() may change while the transform stays (a mesh rebuilt
  // at run time, a text), and a number that changes whenever it does: such
  // boxes are worked out again when the number differs.
  virtual bool volatileBounds() const { return false; }
  virtual uint64_t shapeStamp() const { return 0; }

  // Neither drawn nor visible farther than this from the camera, in metres
  // to the nearest point of its box; 0 sees it at any distance.
  float cullDistance() const { return cullDistance_; }
  void cullDistance(float metres);
  // Says that bounds() answers something new although the transform did not
  // move (a shape swapped after the first frame): the box is worked out again.
  void BoundsChanged();
  // Whether a LODGroup decides at which distances it is drawn.
  bool inDetailGroup() const { return lodFar_ > 0; }

  // Every live renderer, in creation order (the front end draws from this).
  static const std::vector<Renderer*>& All();
  // Counts every renderer made or gone: All() is as it was while this reads the same.
  static uint64_t AllChanges();

 protected:
  Renderer();
  void OnActiveChanged(bool active) override;

 private:
  friend class RenderSystem;
  friend class LODGroup;
  friend struct CullingAccess;
  uint64_t seenStamp_ = 0;  // the last visibility pass a camera saw it in
  bool attached_ = false;  // on an object (the box can be worked out)
  uint32_t cullSlot_ = ~0u;
  float cullDistance_ = 0;
  // Drawn while the detail group's point is within [lodNear_, lodFar_)
  // of the camera; lodFar_ 0 is no band.
  float lodNear_ = 0, lodFar_ = 0;
  const Transform* lodPoint_ = nullptr;
  bool enabled_ = true;
  bool visible_ = false;
  bool unheard_ = false;  // left out of the last pass: nobody listens
  bool asked_ = false;    // isVisible() was asked: the pass keeps visible_ all the same
  // Whether a behaviour sits on the object, as last looked up, and what the
  // answer holds for: the object's component count and the render system's
  // count of destroyed components then.
  bool heard_ = false;
  size_t heardComponents_ = 0;
  uint64_t heardEpoch_ = ~uint64_t(0);
  size_t slot_ = 0;  // place in All()
};

}  // namespace kick
