/*
 * Walks a transform tree depth first, so a child's own children come before its next sibling; a
 * null container gives an empty list.
 */
#include "racing/RaceTransforms.h"

using namespace kick;

namespace {

void Collect(Transform* t, std::vector<Transform*>& out) {
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* child = t->GetChild(i);
    out.push_back(child);
    Collect(child, out);
  }
}

}  // namespace

std::vector<Transform*> Descendants(Transform* container) {
  std::vector<Transform*> out;
  if (container) Collect(container, out);
  return out;
}
