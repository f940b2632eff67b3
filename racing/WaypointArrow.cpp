/*
 * Each frame, shows or hides the arrow by race state and eases its yaw toward the current route
 * node.
 */
#include "racing/WaypointArrow.h"

#include "platform/Mathf.h"
#include "platform/Time.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

void WaypointArrow::Start() {
  _stats = GetComponent<Statistics>();
  if (GameObject* g = GameObject::Find("WaypointArrow")) waypointArrow = &g->transform();
}

void WaypointArrow::Update() {
  Transform* arrow = waypointArrow.get();
  Statistics* stats = _stats.get();
  if (!arrow || !stats || stats->path.empty()) return;
  RaceManager* race = RaceManager::instance.get();
  bool on = show && race && race->raceStarted && !race->raceCompleted;
  arrow->gameObject().SetActive(on);
  if (!on) return;
  // The modulo wraps past the end: with 10 nodes, number 10 picks node 0.
  Transform* node = stats->path[size_t(stats->currentNodeNumber) % stats->path.size()].get();
  if (!node) return;
  Vector3 to = node->position() - arrow->position();
  // A near-zero offset has no direction to look along.
  if (to.SqrMagnitude() < 1e-6f) return;
  Quaternion wanted = Quaternion::LookRotation(to);
  // At rotateSpeed 2, a 0.02 s frame covers 4% of the remaining turn.
  Quaternion turned = Quaternion::Slerp(arrow->rotation(), wanted, Time::deltaTime() * rotateSpeed);
  arrow->rotation(Quaternion::Euler(0, turned.EulerAngles().y, 0));
}
