/*
 * Averages the spawn points that still exist, then places this transform ahead of the first one
 * and aims it at that average, slightly raised.
 */
#include "racing/StartingGridView.h"

#include "racing/RaceManager.h"
#include "racing/RaceTransforms.h"

using namespace kick;

void StartingGridView::LateUpdate() {
  RaceManager* race = RaceManager::instance.get();
  if (!race || race->spawnpoints.empty()) return;
  Vector3 centre{};
  int n = 0;
  for (auto& s : race->spawnpoints)
    if (Transform* t = s.get()) centre += t->position(), ++n;
  if (n == 0) return;
  centre = centre / static_cast<float>(n);
  // If the first spawn point is gone, the average and the world's forward axis stand in.
  Transform* first = race->spawnpoints[0].get();
  Vector3 ahead = first ? first->forward() : Vector3::Forward();
  Vector3 at = (first ? first->position() : centre) + ahead * distanceAhead + Vector3{0, height, 0};
  transform().position(at);
  transform().LookAt(centre + Vector3{0, 0.8f, 0});
}
