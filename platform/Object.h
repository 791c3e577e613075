#pragma once
// Base of everything the engine owns (scene objects and components), and Ref<T>,
// the checked reference game code keeps to things that can die. A Ref to a
// destroyed object reads as null, never as freed memory.
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace wb {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->object = nullptr; }

  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  // True once Destroy has been asked for and its time has come or passed.
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class Engine;
  std::shared_ptr<ObjectLife> life_;
  // Game time at which a requested Destroy takes effect (end of that frame).
  float destroyAt_ = std::numeric_limits<float>::infinity();
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { reset(object); }
  template <class U>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

  T* get() const { return (life_ && life_->object && !dead()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset(T* object = nullptr) {
    ptr_ = object;
    life_ = object ? static_cast<const Object*>(object)->life() : nullptr;
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  // An exact match for a plain pointer, or clang finds the built-in pointer
  // comparison (through operator T*) as good and calls it ambiguous.
  bool operator==(T* other) const requires(!std::is_const_v<T>) { return get() == other; }

 private:
  template <class U>
  friend class Ref;
  bool dead() const { return static_cast<const Object*>(ptr_)->isDestroyed(); }
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

}  // namespace wb
