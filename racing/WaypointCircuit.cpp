/*
 * Measures the loop once from the node positions and then answers a distance with a point and a
 * heading on the curve. CachePositionsAndDistances fills the tables that the lookups read, so it
 * must run again after a node moves; Length keeps its result until then.
 */
#include "racing/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "platform/Properties.h"

using namespace kick;

void WaypointCircuit::Awake() { CachePositionsAndDistances(); }

void WaypointCircuit::CachePositionsAndDistances() {
  int n = static_cast<int>(waypointList.items.size());
  points.clear();
  distances.clear();
  numPoints = n;
  length_ = 0;
  if (n < 2) return;
  // One entry more than there are nodes: the last repeats node 0 and holds the full lap. A square
  // with sides of 10 gives 0, 10, 20, 30, 40.
  points.resize(size_t(n) + 1);
  distances.resize(size_t(n) + 1);
  float accumulate = 0;
  for (int i = 0; i <= n; ++i) {
    Transform* t1 = waypointList.items[size_t(i % n)].get();
    Transform* t2 = waypointList.items[size_t((i + 1) % n)].get();
    Vector3 p1 = t1 ? t1->position() : Vector3{};
    Vector3 p2 = t2 ? t2->position() : Vector3{};
    points[size_t(i)] = p1;
    distances[size_t(i)] = accumulate;
    accumulate += (p1 - p2).Magnitude();
  }
}

float WaypointCircuit::Length() {
  if (length_ == 0 && !distances.empty()) length_ = distances.back();
  return length_;
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
  float length = Length();
  int n = numPoints;
  if (n < 2 || length <= 0) return points.empty() ? Vector3{} : points[0];
  // Wraps into one lap: with a length of 40, 45 becomes 5 and -5 becomes 35.
  dist = dist - std::floor(dist / length) * length;
  if (dist < 0) dist = 0;
  if (dist > length) dist = length;
  // The first node whose distance reaches dist (a binary search: the distances only grow).
  int point = static_cast<int>(std::lower_bound(distances.begin(), distances.begin() + n, dist) - distances.begin());
  // On that square dist 35 gives point 4: the curve runs from node 3 to node 0, nodes 2 and 1
  // shape it, and i is 0.5. At dist 0 the span is negative, i comes to 1 and the result is node 0.
  int p1n = ((point - 1) + n) % n;
  int p2n = point % n;
  int p0n = ((point - 2) + n) % n;
  int p3n = (point + 1) % n;
  float span = distances[size_t(point)] - distances[size_t(p1n)];
  float i = span == 0 ? 0 : (dist - distances[size_t(p1n)]) / span;
  i = i < 0 ? 0 : (i > 1 ? 1 : i);
  Vector3 P0 = points[size_t(p0n)], P1 = points[size_t(p1n)], P2 = points[size_t(p2n)], P3 = points[size_t(p3n)];
  return (P1 * 2 + (P2 - P0) * i + (P0 * 2 - P1 * 5 + P2 * 4 - P3) * (i * i) + (P1 * 3 - P0 - P2 * 3 + P3) * (i * i * i)) *
         0.5f;
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
  Vector3 p1 = GetRoutePosition(dist);
  // The heading is the chord to a point 0.1 further on.
  Vector3 p2 = GetRoutePosition(dist + 0.1f);
  Vector3 delta = p2 - p1;
  return {p1, delta.Magnitude() < 0.00001f ? Vector3{} : delta.Normalized()};
}

const kick::PropertyTable* WaypointCircuit::Properties() const {
  using F = kick::Fields<WaypointCircuit>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<WaypointCircuit>({
      F::Field("numPoints", &WaypointCircuit::numPoints),
      F::Show("Length", [](const WaypointCircuit& c) { return c.distances.empty() ? 0.0f : c.distances.back(); }).Fixed(1),
  });
  return &table;
}
