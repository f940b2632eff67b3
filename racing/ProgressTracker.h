// ProgressTracker: how far along the closed route a racer has come, and the
// look-ahead target it moves in front of the racer. The AI steers at the
// target; the wrong-way test compares headings with it.
#pragma once

#include "platform/Behaviour.h"
#include "racing/WaypointCircuit.h"

class Statistics;

class ProgressTracker : public kick::Behaviour {
 public:
  kick::Handle<WaypointCircuit> circuit;
  float lookAheadForTargetOffset = 20;
  float lookAheadForTargetFactor = 0.1f;
  float lookAheadForSpeedOffset = 20;
  float lookAheadForSpeedFactor = 0.5f;
  kick::Handle<kick::Transform> target;
  kick::Handle<Statistics> _statistics;
  float progressDistance = 0;
  float raceCompletion = 0;
  kick::Vector3 lastPosition;
  float speed = 0;
  RoutePoint progressPoint;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  std::string Describe() const override;
};
