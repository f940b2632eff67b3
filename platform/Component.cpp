/*
 * Answers for a component from the game object it is attached to and passes a behaviour's timing
 * calls on to the engine. Name, tag and transform are read through `gameObject_`, so they need a
 * component that is already attached. Coroutines and calls by name go to the engine's routine
 * store with `this` as their owner, which is how a stop or cancel finds only this behaviour's
 * entries.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Properties.h"

namespace kick {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

// `typeid(*this)` gives the most derived type, so one method here names every component. If
// demangling fails the mangled name is kept; a leading `kick::` is cut, so `kick::Button` becomes
// `Button`.
std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates this buffer with malloc and `name` already holds a copy; freeing null
  // does nothing.
  std::free(demangled);
  // Engine types are known by their plain names, as the game's are.
  if (name.rfind("kick::", 0) == 0) name.erase(0, 6);
  return name;
}

std::string Component::Describe() const {
  const PropertyTable* table = Properties();
  return table ? table->Describe(*this) : std::string();
}

// --- Behaviour ---------------------------------------------------------------

void Behaviour::enabled(bool value) {
  // Setting the value it already has must not reach the engine as a change.
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    // The empty handle has id 0 and tests false, so passing it to `StopCoroutine` later does
    // nothing.
    return {};
  }
  return {Engine::Get().Routines().Start(this, std::move(routine))};
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (handle) Engine::Get().Routines().Stop(handle.id);
}

void Behaviour::StopAllCoroutines() { Engine::Get().Routines().StopAll(this); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> call) {
  Engine::Get().Routines().Invoke(this, name, delay, -1, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> call) {
  Engine::Get().Routines().Invoke(this, name, delay, repeatRate, std::move(call));
}

// A null name selects every delayed call of this behaviour, a pointer to a name just those under
// it.
void Behaviour::CancelInvoke() { Engine::Get().Routines().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().Routines().CancelInvoke(this, &name); }
bool Behaviour::IsInvoking() const { return Engine::Get().Routines().IsInvoking(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Get().Routines().IsInvoking(this, &name); }

}  // namespace kick
