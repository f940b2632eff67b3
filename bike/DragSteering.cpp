/*
 * Adds up pointer travel into a clamped steering value: StartDrag sets the reference point,
 * ContinueDrag adds the movement since then and moves the point on, and GetSteerValue recentres
 * the value when no drag is on.
 */
#include "bike/DragSteering.h"

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"

void DragSteering::StartDrag(const kick::PointerEventData& data) {
  isDragging = true;
  lastDragPosition = data.position;
}

void DragSteering::ContinueDrag(const kick::PointerEventData& data) {
  if (!isDragging) return;
  // With the defaults, 40 pixels to the right add 0.2. Clamping at each move stores no travel past
  // the limit, so dragging back takes effect at once.
  steerValue = kick::Mathf::Clamp(steerValue + (data.position.x - lastDragPosition.x) * dragSensitivity,
                                  -maxSteerInput, maxSteerInput);
  lastDragPosition = data.position;
}

void DragSteering::StopDrag(const kick::PointerEventData&) { isDragging = false; }

float DragSteering::GetSteerValue() {
  // Back to straight at once after a release (the step is far larger than any value).
  if (!isDragging) steerValue = kick::Mathf::MoveTowards(steerValue, 0, 10000 * kick::Time::deltaTime());
  return steerValue;
}

const kick::PropertyTable* DragSteering::Properties() const {
  using F = kick::Fields<DragSteering>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<DragSteering>({
      F::Field("steerValue", &DragSteering::steerValue).Fixed(3),
      F::Field("isDragging", &DragSteering::isDragging),
  });
  return &table;
}
