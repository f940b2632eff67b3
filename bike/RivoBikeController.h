// RivoBikeController: the arcade motorbike of free ride. One rigid body with
// a capsule, its own gravity off; every physics step the controller adds
// gravity, a spring-damper suspension, sideways grip, thrust, braking and
// rolling resistance as accelerations. The ground comes from one ray per
// wheel, cast every frame. The visible bike is a chain of transforms turned,
// aligned to the ground, leaned, pitched for wheelies and spun by the frame
// update: Rotator (heading, ground alignment) carries WheelieTransform, which
// carries the wheel mounts and LeanTransform (the visible bike's roll).
#pragma once

#include <vector>

#include "bike/BikeSettings.h"
#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/physics/Physics.h"

class SkidmarkController;

namespace kick {
class ParticleSystem;
}

class RivoBikeController : public kick::Behaviour {
 public:
  BikeInput bikeInput;
  BikeReferences bikeReferences;
  BikeGeometry bikeGeometry;
  BikeSuspension bikeSuspension;
  BikeSettings bikeSettings;
  BikeCurves bikeCurves;
  BikeAudio bikeAudio;
  BikeEvents bikeEvents;

  std::vector<int> gearSpeeds{40, 80, 120, 160, 220};
  int currentGear = 1;
  int currentGearTemp = 0;

  float maxFrontRaycastDistance = 0;
  float maxRearRaycastDistance = 0;
  float wheelbase = 0;
  float snapDistance = 0;
  float compressionForSnap = 0;
  kick::Vector3 groundNormal{0, 1, 0};
  kick::Vector3 groundNormal_front{0, 1, 0};
  kick::Vector3 groundNormal_rear{0, 1, 0};
  kick::Vector3 projectedBikeForward{0, 0, 1};
  kick::Vector3 projectedBikeUp{0, 1, 0};
  float projectedForwardOffsetAngle = 0;
  kick::RaycastHit frontWheelHit;
  kick::RaycastHit rearWheelHit;
  bool bikeIsGrounded = false;
  bool frontWheelIsGrounded = false;
  bool rearWheelIsGrounded = false;
  bool wasGrounded = false;
  bool isDoingWheelie = false;
  bool canAccelerate = true;
  float compression_f = 0;
  float compression_r = 0;
  float compression_Total = 0;
  kick::Handle<kick::ParticleSystem> tireSmoke_ps;
  float suspensionForceMagnitude = 0;
  float frictionForceMagnitude = 0;
  bool bikeSnappedToGround = false;
  bool isApplyingBrake = false;
  bool isApplyingHandBrake = false;
  float currentSteerAngle = 0;
  float steerSmoother = 0;
  float leanSmoother = 0;
  bool isBournoutRotating = false;
  float burnoutLerp = 0;
  float rotationAmount = 0;
  float rotationDirection = 0;
  float forwardSlip_frontWheel = 0;
  float forwardSlip_rearWheel = 0;
  float sideSlip_frontWheel = 0;
  float sideSlip_rearWheel = 0;
  float TotalSlip_frontWheel = 0;
  float TotalSlip_rearWheel = 0;
  int skidmarkIndexFront = -1;
  int skidmarkIndexRear = -1;

  // Called every frame by the input part.
  void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                    float wheelie);
  void StartBike();
  void StopBike();

  kick::Vector3 localBikeVelocity() const { return localBikeVelocity_; }
  void localBikeVelocity(kick::Vector3 v) { localBikeVelocity_ = v; }
  int CurrentSteerInput() const { return currentSteerInput_; }
  void CurrentSteerInput(int v) { currentSteerInput_ = v; }
  SkidmarkController* skidmarkController() const { return skidmarkController_.get(); }
  void skidmarkController(SkidmarkController* c);
  bool isDoingBurnout() const { return isDoingBurnout_; }
  void isDoingBurnout(bool v) { isDoingBurnout_ = v; }
  float currentLeanAngle() const { return currentLeanAngle_; }
  void currentLeanAngle(float v) { currentLeanAngle_ = v; }
  int CurrntGearProperty() const { return currentGearTemp; }
  void CurrntGearProperty(int gear);

  // What `dump components` shows: speed forward bikeIsGrounded isDoingWheelie
  // isDoingBurnout currentGear currentLeanAngle pos yaw.
  const kick::PropertyTable* Properties() const override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Frame steps.
  void PlaceWheelOnGround(kick::Transform& mount, kick::Transform& wheel, float radius, float wheelAngle,
                          float rayLength, kick::RaycastHit& hit, bool& grounded, kick::Vector3& normal);
  void calculateSurfaceParams();
  void AlignRotator();
  void steeringAnimation(int direction);
  void AddTurning(int direction);
  void leaningAnimation(int direction);
  void ApplyBurnoutRotation();
  void wheelieAnimation();
  void tireAnimation();
  void UpdateEngineSound();
  void CalculateWheelSlips();
  void UpdateSkidmarks();
  int AddSkidMarkAlong(SkidmarkController& marks, kick::Vector3 point, kick::Vector3 normal, float slip, int lastIndex);
  void UpdateTireSmoke();
  void UpdateSkidSound();
  // Physics steps.
  void AddGravity();
  void calculateSuspensionParams();
  void AddSuspension();
  void reduceSurfaceNormalDownVelocity();
  void AddFriction();
  void HandleAccelerationAndReverse();
  void AddRollingResistance(float forwardSpeed);
  void ApplyBrake(float forwardSpeed);
  void HandleBurnoutAndRotation();
  void UpdateGearShift();
  kick::Routine shiftingGear();

  bool Ready() const;

  kick::Vector3 localBikeVelocity_;
  int currentSteerInput_ = 0;
  kick::Handle<SkidmarkController> skidmarkController_;
  bool isDoingBurnout_ = false;
  bool shiftCut_ = false;  // the gear shift's thrust cut is running
  float currentLeanAngle_ = 0;
  kick::Vector3 drawShift_;  // from where the bike is drawn to where the last physics step left it
};
