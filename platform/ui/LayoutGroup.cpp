/*
 * Gathers the children that take part, asks the derived class's Slots for their rectangles, and
 * moves each child into its own. Slots are matched to children by index, so they must come back in
 * sibling order. Any children beyond the last slot stay where they are.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

namespace kick {

namespace {

const UiElement* ElementOf(const GameObject& g) { return g.GetComponent<UiElement>(); }

}  // namespace

Rect LayoutGroup::Box() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* e = ElementOf(t->gameObject())) return e->RestRect();
  return {};
}

void LayoutGroup::Layout() {
  std::vector<GameObject*> children;
  std::vector<Vector2> sizes;
  Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    const UiElement* e = ElementOf(child);
    if (!child.activeSelf() || !e) continue;
    children.push_back(&child);
    sizes.push_back(e->RestRect().size());
  }
  if (children.empty()) return;
  bool resize = false;
  std::vector<Rect> slots = Slots(Box(), sizes, resize);
  for (size_t i = 0; i < children.size() && i < slots.size(); ++i) {
    GameObject& child = *children[i];
    const Rect& slot = slots[i];
    if (auto* rt = child.GetComponent<RectTransform>()) {
      // Anchored at the parent's bottom-left corner, pivot and all.
      Rect parent = rt->ParentRect();
      Vector2 size = resize ? slot.size() : rt->RestRect().size();
      rt->anchorMin = rt->anchorMax = Vector2{0, 0};
      rt->sizeDelta = size;
      Vector2 corner{slot.center().x - size.x * 0.5f, slot.center().y - size.y * 0.5f};
      // Resolve takes the pivot's share off again, so it is added here: size 100x40, pivot
      // (0.5,0.5) and corner (10,20) in a parent at 0 give (60,40).
      rt->anchoredPosition = corner + Vector2::Scale(rt->pivot, size) - parent.min();
      // The layout alone now holds the place, so any older x and y shift is cleared.
      child.transform().localPosition(Vector3{0, 0, child.transform().localPosition().z});
      continue;
    }
    // Centred in its slot; its rest rectangle stays as the content made it.
    Vector2 rest = ElementOf(child)->RestRect().center();
    // Measured from the rest centre and set, not added, so repeated layouts don't drift.
    Vector2 shift = slot.center() - rest;
    child.transform().localPosition(Vector3{shift.x, shift.y, child.transform().localPosition().z});
  }
}

}  // namespace kick
