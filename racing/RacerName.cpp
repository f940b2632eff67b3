/*
 * Attaches a label to a racer and decides each frame whether the player gets to see it. Initialize
 * needs target to be set beforehand and looks for the player only once; while either is missing,
 * Update returns without changing anything.
 */
#include "racing/RacerName.h"

#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/render/TextMesh.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

void RacerName::Initialize() {
  Transform* t = target.get();
  if (!t) return;
  transform().SetParent(t, false);
  transform().localPosition(positionOffset);
  transform().localRotation(Quaternion::Identity());
  target_stats = t->GetComponent<Statistics>();
  if (GameObject* p = GameObject::FindWithTag("Player")) player = &p->transform();
  Log::Info("Player Got");
}

void RacerName::Update() {
  Transform* p = player.get();
  Transform* t = target.get();
  Statistics* stats = target_stats.get();
  if (!p || !t) return;
  // In the player's own space a z of zero or more means level or ahead, so racers behind lose
  // their label however near they are.
  Vector3 local = p->InverseTransformPoint(t->position());
  float distance = (transform().position() - p->position()).Magnitude();
  visible_ = distance <= visibleDistance && local.z >= 0;
  if (visible_ && displayMode == DisplayMode::OnlyRankAhead) {
    auto* mine = p->GetComponent<Statistics>();
    // Only the racer one place ahead qualifies: a player in 4th sees the label of the 3rd, since 4
    // = 3 + 1.
    visible_ = mine && stats && mine->rank == stats->rank + 1;
  }
  if (visible_ && stats) {
    if (TextMesh* m = racerPosition.get()) m->text = std::to_string(stats->rank);
    if (TextMesh* m = racerName.get()) m->text = stats->racerDetails.racerName;
    if (TextMesh* m = racerDistance.get()) m->text = std::to_string(static_cast<int>((t->position() - p->position()).Magnitude())) + "M";
  }
  RaceManager* race = RaceManager::instance.get();
  bool on = visible_ && race && race->_raceState == RaceManager::RaceState::Racing;
  // The children are switched and not this object, so that Update keeps running and can show them
  // again.
  for (int i = 0; i < transform().childCount(); ++i) {
    GameObject& child = transform().GetChild(i)->gameObject();
    if (child.activeSelf() != on) child.SetActive(on);
  }
}

const kick::PropertyTable* RacerName::Properties() const {
  using F = kick::Fields<RacerName>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<RacerName>({
      F::Field("visible", &RacerName::visible_),
      F::Show("name", [](const RacerName& c) { return c.racerName ? c.racerName->text : std::string(); }).Quoted(),
  });
  return &table;
}
