#include "platform/physics/SprungMass.h"

#include <cmath>

namespace kick {

namespace {

// Shares 1/n + a + b·q (q the wheel's offset from the centre of mass in the
// plane) are the balancing split nearest to even; along one direction only
// when the wheels stand in a line.
bool LineShares(const std::vector<Vector3>& points, Vector3 com, float ux, float uz, std::vector<float>& shares) {
  const size_t n = points.size();
  double sum = 0, sum2 = 0;
  for (const Vector3& p : points) {
    double t = (p.x - com.x) * ux + (p.z - com.z) * uz;
    sum += t, sum2 += t * t;
  }
  double spread = sum2 - sum * sum / double(n);
  if (spread < 1e-8) return false;
  double b = -(sum / double(n)) / spread;
  double a = -b * sum / double(n);
  for (size_t i = 0; i < n; ++i) {
    double t = (points[i].x - com.x) * ux + (points[i].z - com.z) * uz;
    shares[i] = float(1.0 / double(n) + a + b * t);
  }
  return true;
}

}  // namespace

void SprungMassShares(const std::vector<Vector3>& points, Vector3 com, std::vector<float>& shares) {
  const size_t n = points.size();
  shares.assign(n, n ? 1.0f / float(n) : 0.0f);
  if (n < 2) return;
  double qx = 0, qz = 0, mxx = 0, mxz = 0, mzz = 0;
  for (const Vector3& p : points) {
    double x = p.x - com.x, z = p.z - com.z;
    qx += x, qz += z, mxx += x * x, mxz += x * z, mzz += z * z;
  }
  const double inv = 1.0 / double(n);
  const double cxx = mxx - qx * qx * inv, cxz = mxz - qx * qz * inv, czz = mzz - qz * qz * inv;
  const double det = cxx * czz - cxz * cxz;
  bool solved = false;
  if (det > 1e-6 * (cxx + czz) * (cxx + czz)) {
    // (C) b = -Q / n, then a = -b·Q / n.
    const double rx = -qx * inv, rz = -qz * inv;
    const double bx = (czz * rx - cxz * rz) / det, bz = (cxx * rz - cxz * rx) / det;
    const double a = -(bx * qx + bz * qz) * inv;
    for (size_t i = 0; i < n; ++i)
      shares[i] = float(inv + a + bx * (points[i].x - com.x) + bz * (points[i].z - com.z));
    solved = true;
  } else {
    // In a line: along the direction the wheels spread.
    double angle = 0.5 * std::atan2(2 * cxz, cxx - czz);
    solved = LineShares(points, com, float(std::cos(angle)), float(std::sin(angle)), shares);
  }
  if (!solved) {
    shares.assign(n, float(inv));
    return;
  }
  float total = 0;
  for (float& s : shares) {
    if (!(s > 0)) s = 0;
    total += s;
  }
  if (total <= 0) shares.assign(n, float(inv));
  else
    for (float& s : shares) s /= total;
}

}  // namespace kick
