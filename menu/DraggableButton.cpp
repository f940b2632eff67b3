/*
 * Turns pointer events into moves of an editor copy and reports selection to the manager. Press
 * and drag start both select; each drag step is converted to local units and tested by CanMoveBy
 * before it is applied.
 */
#include "menu/DraggableButton.h"

#include "menu/Boundry.h"
#include "menu/ButtonManager.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

using namespace kick;

void DraggableButton::SetAlpha(float a) {
  // The group is added on first use, so the button needs none set up beforehand.
  auto* group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
  group->alpha(a);
}

void DraggableButton::OnPointerDown(const PointerEventData&) {
  if (manager) manager->SelectButton(this);
}

void DraggableButton::OnBeginDrag(const PointerEventData&) {
  if (manager) manager->SelectButton(this);
  dragStartPosition = transform().localPosition();
  SetAlpha(0.6f);
}

bool DraggableButton::CanMoveBy(Vector2 offset) const {
  Rect mine = CanvasRect();
  mine.x += offset.x;
  mine.y += offset.y;
  for (auto& o : Engine::Get().Objects()) {
    // Its own boundary is skipped, since the button would otherwise always collide with itself.
    if (o->IsDestroying() || !o->activeInHierarchy() || o.get() == &gameObject()) continue;
    if (!o->GetComponent<Boundry>()) continue;
    auto* e = o->GetComponent<UiElement>();
    if (!e) continue;
    Rect r = e->CanvasRect();
    // Touching edges count as overlapping.
    if (mine.xMin() <= r.xMax() && mine.xMax() >= r.xMin() && mine.yMin() <= r.yMax() && mine.yMax() >= r.yMin())
      return false;
  }
  return true;
}

void DraggableButton::OnDrag(const PointerEventData& eventData) {
  Canvas* c = canvas();
  float scale = c ? c->ScaleFactor() : 1;
  // Scaled levels above scale the move too.
  for (const Transform* t = transform().parent(); t && c && &t->gameObject() != &c->gameObject(); t = t->parent())
    scale *= t->localScale().x;
  if (scale <= 0) return;
  // The pointer delta is divided by the combined scale: with a canvas factor of 2 and a parent
  // scaled 1.5, 30 pixels become 10 units.
  Vector2 offset{eventData.delta.x / scale, eventData.delta.y / scale};
  if (!CanMoveBy(offset)) return;
  transform().localPosition(transform().localPosition() + Vector3{offset.x, offset.y, 0});
}

void DraggableButton::OnEndDrag(const PointerEventData&) {
  SetAlpha(1);
  if (manager) manager->ShowPopUp();
}
