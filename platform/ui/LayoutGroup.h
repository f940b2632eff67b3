// LayoutGroup: places the active children of its object in its box, so a
// list or a grid is content, not hand-placed rectangles. The box is the UI
// element on the object, else that of the nearest parent (a scroll view's
// content lies in its viewport's box). A child is placed by its transform's
// local position, so everything drawn below it moves along; a child with a
// RectTransform is laid out to its slot instead (and takes a grid's cell
// size). Children with no UI element and inactive children take no slot.
// Layout runs when enabled and after every frame's updates, so children
// shown or hidden reflow by the next frame; Layout() runs it at once.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Rect.h"

namespace kick {

class UiElement;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;

  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  // Places the children now.
  void Layout();

  // The box the children are laid out in (canvas units, at rest).
  Rect Box() const;

 protected:
  LayoutGroup() = default;
  // The slot of each child, given the children's rest sizes; a `resize`
  // slot also sets the size of a child that has a RectTransform.
  virtual std::vector<Rect> Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const = 0;
};

}  // namespace kick
