/*
 * The constructor adds each light to one shared list and the destructor removes it; Sun scans that
 * list on every call.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace kick {

namespace {
std::vector<Light*>& Registry() {
  static std::vector<Light*> all;
  return all;
}
}  // namespace

Light::Light() { Registry().push_back(this); }

Light::~Light() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Light*>& Light::All() { return Registry(); }

Light* Light::Sun() {
  Light* best = nullptr;
  // The comparison is strict, so of equally bright lights the one registered first wins.
  for (auto* l : Registry())
    if (l->type == LightType::Directional && l->isActiveAndEnabled() && !l->gameObject().IsDestroying() &&
        (!best || l->intensity > best->intensity))
      best = l;
  return best;
}

}  // namespace kick
