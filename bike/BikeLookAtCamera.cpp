/*
 * Turns the object about the vertical axis to face the camera while it is visible and in range.
 */
#include "bike/BikeLookAtCamera.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"

using namespace kick;

void BikeLookAtCamera::Update() {
  if (!isVisible || !cameraTransform) return;
  Vector3 to = cameraTransform->transform().position() - transform().position();
  // Measured before height is dropped, so a camera high overhead can be out of range.
  if (to.Magnitude() > lookRange) return;
  to.y = 0;
  // Straight above or below gives no heading; the last rotation stays.
  if (to.Magnitude() < 1e-5f) return;
  // A camera towards +z gives 0, towards +x 90.
  float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
  transform().rotation(Quaternion::Euler(0, yaw, 0));
}

const kick::PropertyTable* BikeLookAtCamera::Properties() const {
  using F = kick::Fields<BikeLookAtCamera>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeLookAtCamera>({
      F::Show("yaw", [](const BikeLookAtCamera& c) { return c.transform().eulerAngles().y; }).Fixed(2),
      F::Field("isVisible", &BikeLookAtCamera::isVisible),
  });
  return &table;
}
