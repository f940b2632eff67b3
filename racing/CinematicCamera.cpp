/*
 * Films the target from whichever trackside post is nearest. Start gathers the posts once, and
 * Update looks for the player while there is no target. LateUpdate then picks a post afresh each
 * frame, so the view cuts from post to post as the bike passes.
 */
#include "racing/CinematicCamera.h"

#include <algorithm>

#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "racing/RaceTransforms.h"

using namespace kick;

void CinematicCamera::Start() {
  // The posts belong to the track, which is loaded beside the race scene.
  if (!CameraPositionsParent)
    if (GameObject* g = GameObject::Find("CinematicCameraPositions")) CameraPositionsParent = &g->transform();
  cameraPositions.clear();
  for (Transform* t : Descendants(CameraPositionsParent.get())) cameraPositions.push_back(t);
}

void CinematicCamera::Update() {
  if (!target)
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
}

void CinematicCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t || cameraPositions.empty()) return;
  // -1 means no post measured yet, as a squared distance is never negative. On a tie the earlier
  // post stays.
  float best = -1;
  Transform* closest = nullptr;
  for (auto& h : cameraPositions) {
    Transform* p = h.get();
    if (!p) continue;
    float d = (p->position() - t->position()).SqrMagnitude();
    if (best < 0 || d < best) best = d, closest = p;
  }
  if (!closest) return;
  closestPosition = closest;
  transform().position(closest->position());
  transform().LookAt(t->position());
  if (auto* cam = GetComponent<Camera>()) {
    // The floor keeps the division below from meeting zero.
    float distance = std::max(0.001f, (closest->position() - t->position()).Magnitude());
    // 30 degrees up to 30 units away, 45 at 60 units, nearing 60 far off.
    float wanted = 60 - 30 * std::min(30 / distance, 1.0f);
    // Unscaled time keeps the zoom easing at the same pace under a changed time scale.
    cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, wanted, Time::unscaledDeltaTime());
  }
}

const kick::PropertyTable* CinematicCamera::Properties() const {
  using F = kick::Fields<CinematicCamera>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<CinematicCamera>({
      F::Show("positions", [](const CinematicCamera& c) { return c.cameraPositions.size(); }),
      F::Show("closest", [](const CinematicCamera& c) { return c.closestPosition ? c.closestPosition->gameObject().name() : std::string(); }).Quoted(),
  });
  return &table;
}
