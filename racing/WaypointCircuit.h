// WaypointCircuit: the race route, a closed Catmull-Rom spline through the
// route nodes. Distances along it are the straight lengths between nodes, so
// a distance maps onto the segment it lies in and the spline is evaluated
// there; any distance is wrapped into the loop.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

struct RoutePoint {
  kick::Vector3 position;
  kick::Vector3 direction;  // unit length, or zero
};

struct WaypointList {
  std::vector<kick::Handle<kick::Transform>> items;  // route order
};

class WaypointCircuit : public kick::Behaviour {
 public:
  WaypointList waypointList;
  std::vector<float> distances;  // cumulative distance at each node, numPoints + 1 entries
  int numPoints = 0;
  std::vector<kick::Vector3> points;

  void Awake() override;

  // Re-reads the node positions (the builder and tests call it after moving nodes).
  void CachePositionsAndDistances();
  float Length();
  RoutePoint GetRoutePoint(float dist);
  kick::Vector3 GetRoutePosition(float dist);

  const kick::PropertyTable* Properties() const override;

 private:
  float length_ = 0;
};
