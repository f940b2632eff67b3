// RacerName: a floating label over an AI racer with its place, name and
// distance from the player, shown while it is near and ahead.
#pragma once

#include "platform/Behaviour.h"

class Statistics;
namespace kick {
class TextMesh;
}

enum class DisplayMode { OnlyRankAhead = 0, AlwaysDisplay = 1 };

class RacerName : public kick::Behaviour {
 public:
  DisplayMode displayMode = DisplayMode::OnlyRankAhead;
  kick::Handle<kick::Transform> target;
  kick::Handle<Statistics> target_stats;
  kick::Handle<kick::TextMesh> racerPosition, racerName, racerDistance;
  kick::Vector3 positionOffset{0, 1.5f, 0.5f};
  float visibleDistance = 30;
  kick::Handle<kick::Transform> player;

  void Initialize();
  void Update() override;
  const kick::PropertyTable* Properties() const override;

 private:
  bool visible_ = false;
};
