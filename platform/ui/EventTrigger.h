// EventTrigger: pointer events as event lists, for scene content that wires
// a drag surface or a hold area to a behaviour's operations without that
// behaviour implementing the handler interfaces itself.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

namespace kick {

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  Event<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter,
      onPointerExit, onBeginDrag, onDrag, onEndDrag, onDrop;

  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnPointerEnter(const PointerEventData& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(const PointerEventData& e) override { onPointerExit.Invoke(e); }
  void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
  void OnDrop(const PointerEventData& e) override { onDrop.Invoke(e); }
};

}  // namespace kick
