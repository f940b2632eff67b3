// The arcade bike's settings records, set in the scene (RivoBikeController
// holds one of each). Plain data with the defaults the bike ships with.
#pragma once

#include "platform/Curve.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/Object.h"
#include "platform/Templates.h"
#include "platform/Transform.h"

class BikerAnimationTargets;
class CameraController;
class RagdollActivator;

namespace kick {
class AudioSource;
class CapsuleCollider;
class Rigidbody;
}  // namespace kick

// Written by provideInput; a value counts as pressed when it is above 0.
struct BikeInput {
  float Accelerate = 0;
  float Reverse = 0;
  float HandBrake = 0;
  float SteeringLeft = 0;
  float SteeringRight = 0;
  float Wheelie = 0;
};

struct BikeReferences {
  kick::Handle<kick::Transform> Rotator;           // heading and ground alignment; carries the visible bike
  kick::Handle<kick::Transform> WheelieTransform;  // pitched for wheelies
  kick::Handle<kick::Transform> LeanTransform;     // rolled for lean (the visible bike only)
  kick::Handle<kick::Transform> FrontWheelParent;  // wheel mounts: ray origins and suspension axes
  kick::Handle<kick::Transform> RearWheelParent;
  kick::Handle<kick::Transform> FrontWheel;  // wheel meshes, moved along the mount's up axis and spun
  kick::Handle<kick::Transform> RearWheel;
  kick::Handle<kick::Transform> BikeSteering;  // handlebar pivot
  kick::Handle<kick::Transform> BikeSteeringParent;
  kick::Handle<kick::Transform> SteeringMeshes;
  kick::Handle<kick::Transform> BikeModel;
  kick::Handle<kick::Transform> BodyMesh;
  kick::Handle<kick::Rigidbody> BikeRb;
  kick::Handle<kick::CapsuleCollider> collider;
  kick::Template skidmarksPrefab;
  kick::Template tireSmokePrefab;
  kick::Handle<::BikerAnimationTargets> BikerAnimationTargets;
  kick::Handle<::CameraController> cameraController;
  kick::Handle<::RagdollActivator> ragdollActivator;
};

struct BikeGeometry {
  float FrontWheelRadius = 0.5f;
  float FrontWheelWidth = 0.5f;
  float RearWheelRadius = 0.5f;  // also the tyre-smoke height
  float RearWheelWidth = 0.5f;   // becomes the skid-mark width
  float FrontWheelAngle = 15;    // degrees; lengthens the front ray
  float RearWheelAngle = 0;
};

struct BikeSuspension {
  float SpringForce = 100;
  float DamperForce = 10;
  float groundStickFactor = 0.2f;
  float MaxCompression = 0.5f;
};

struct BikeSettings {
  kick::LayerMask drivableLayerMask = kick::LayerMask::Everything();
  float maxSpeed = 80;
  float reverseMaxSpeed = 3;
  float acceleration = 10;
  float reverseAcceleration = 5;
  float deceleration = 40;
  float handBrakeDeceleration = 10;
  float maxTurnAngle = 20;
  bool useLerpTurning = false;
  float turnLerpSpeed = 5;
  float steeringAnimationSpeed = 5;
  bool canSteerInAir = false;
  bool canLeanInAir = false;
  float turnSpeedInAir = 50;
  float maxLeanAngle = 40;
  float leaningAnimationSpeed = 5;
  float frictionCoefficient = 0.5f;
  float driftFrictionFactor = 0.5f;
  float driftTurnFactor = 2;
  float rollingResistance = 1;
  float gravity = 9.81f;
  float burnoutRotationSpeed = 10;
  float burnoutSmoothness = 1;
  float maxWheelieAngle = 30;
  float wheelieAnimationSpeed = 3;
  float alignRotatorSpeed_Ground = 10;
  float alignRotatorSpeed_Air = 5;
};

// Response curves; flat tangents at every key.
struct BikeCurves {
  kick::AnimationCurve AccelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};  // of speed / maxSpeed
  kick::AnimationCurve ReverseAccelerationCurve{{0, 1}, {1, 0.2f}};        // of speed / reverseMaxSpeed
  kick::AnimationCurve SteeringCurve{{0, 1}, {1, 0.3f}};                   // of |forward speed| / maxSpeed
  kick::AnimationCurve FrictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};     // of |sideways speed / maxSpeed|
  kick::AnimationCurve LeanCurve{{0, 0.2f}, {1, 1}};                       // of speed / 30
};

struct BikeAudio {
  kick::Handle<kick::AudioSource> engineSound;
  kick::Handle<kick::AudioSource> gearShiftSound;
  kick::Handle<kick::AudioSource> SkidSound;
  float minPitch = 0.5f;
  float maxPitch = 2;
};

struct BikeEvents {
  kick::Event<> OnTakeOff;
  kick::Event<> OnGrounded;
  kick::Event<> OnGearChange;
};
