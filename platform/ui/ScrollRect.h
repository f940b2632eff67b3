// ScrollRect: a viewport (its own rect) over a taller `content` object that
// the player drags (or scrolls with the wheel) up and down. The content moves
// no further than its items reach. A RectMask2D on the viewport's object
// clips the items to it (drawn cut at its edge, hit only where they show).
#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiElement.h"

namespace kick {

class ScrollRect : public UiElement, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Handle<GameObject> content;
  float scrollSensitivity = 60;  // canvas units per wheel notch

  // How far the content is moved up from its rest, in canvas units (0 = top).
  float offset() const { return offset_; }
  void offset(float value);
  // The most the content can move: how far its items reach below the viewport.
  float MaxOffset() const;
  // Scrolls so that an item of the content lies inside the viewport.
  void ScrollTo(const GameObject& item);

  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(const PointerEventData& eventData) override {}
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override {}

  std::string Describe() const override;

 private:
  float offset_ = 0;
};

}  // namespace kick
