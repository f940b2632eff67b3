// Object: the base of everything that lives in a scene (game objects and
// components), and Handle<T>, the safe reference the game keeps to them.
//
// The rule it keeps: no dangling pointers, ever. Destruction is deferred to
// the end of the frame; once an object is really gone every Handle to it reads
// as empty. Raw pointers are only for calls that finish within the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kick {

class Object;

// Shared between an object and every handle to it; outlives the object.
struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  // True once Destroy was asked for; the object stays usable until the frame ends.
  bool IsDestroying() const { return destroying_; }

 protected:
  Object();

 private:
  friend class Engine;
  std::shared_ptr<ObjectLife> life_;
  uint64_t id_;
  bool destroying_ = false;
};

// A reference that reads as absent once its object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->Life() : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { ptr_ = nullptr; life_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace kick
