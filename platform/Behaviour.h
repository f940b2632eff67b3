// Behaviour: a component with the lifecycle calls.
//
// A Behaviour gets the lifecycle calls in the frame order of docs/architecture.md:
// Awake then OnEnable at creation (or when its object first becomes active),
// Start before its first update, FixedUpdate every fixed step, Update every
// frame, LateUpdate after all updates. Disabled behaviours get no updates;
// behaviours on inactive objects get nothing. Timed sequences belong to their
// behaviour and stop when its object is deactivated or destroyed; disabling
// the behaviour alone does not stop them. Delayed calls by name survive
// deactivation and stop only when the behaviour is destroyed or they are cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace kick {

class Collider;
struct Collision;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void enabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour without its own FixedUpdate, Update or LateUpdate reaches
  // these once, and the engine calls it no more for that part of the frame.
  virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
  virtual void Update() { idle_ |= kIdleUpdate; }
  virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered inside the fixed step.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  // Visibility to any camera, after the frame's updates.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Application: pause = sent to the background (true) or back (false).
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Timed sequences. Starting runs the sequence at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed and repeating calls by name, in scaled time.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  size_t slot_ = 0;              // place in the engine's behaviour list once awoken
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  uint8_t idle_ = 0;             // the updates it has none of
};

}  // namespace kick
