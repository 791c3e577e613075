#pragma once
// A behaviour attached to a scene object. The engine calls, in this order over
// a component's life: Awake (the object is first active), OnEnable, Start (just
// before its first frame step), Update / LateUpdate / FixedUpdate each frame
// while enabled on an active object, OnDisable, OnDestroy. The exact place of
// each call inside a frame is written once in Engine.cpp (Engine::Step).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace wb {

class GameObject;
class Transform;
class Collision;
class Collider;
struct PointerEvent;

// The per-frame callbacks a component class overrides: the engine's frame
// passes visit only the components that have one.
enum FrameHook : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kAllFrameHooks = 7 };
inline constexpr int kFrameHookCount = 3;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed routines owned by this component: they run inside the frame loop and
  // end when the component is destroyed or its object is switched off.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of a member function, in seconds of game time. They keep
  // running while the object is switched off, and end with the component.
  template <class T>
  void Invoke(void (T::*method)(), float delay);
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float repeatRate);
  template <class T>
  void CancelInvoke(void (T::*method)());
  template <class T>
  bool IsInvoking(void (T::*method)()) const;
  void CancelInvoke();
  bool IsInvoking() const;

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The run is ending (window closed, Quit, end of --frames): last chance to save.
  virtual void OnApplicationQuit() {}
  // The window gained or lost focus (on a phone: came back from or went to the background).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // Physics callbacks (delivered after each physics step).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  // Pointer callbacks of UI controls (delivered by the UI toolkit).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

 private:
  friend class GameObject;
  friend class Engine;
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class T>
  static MethodKey KeyOf(void (T::*method)());
  void ScheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate);
  void CancelInvokeKey(const MethodKey& key);
  bool IsInvokingKey(const MethodKey& key) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  // Whether OnEnable has run without a matching OnDisable: "active and enabled".
  bool enabledCalled_ = false;
  std::size_t behaviourIndex_ = 0;  // slot in Engine::behaviours_ once awoken
  std::uint8_t frameHooks_ = kAllFrameHooks;           // set by GameObject::AddComponent from the class
  std::array<std::uint32_t, kFrameHookCount> hookIndex_{};  // slots in Engine::ticking_ once awoken
  int routineCount_ = 0;            // live routines and delayed calls it owns
  int invokeCount_ = 0;
};

}  // namespace wb

#include "platform/GameObject.h"

namespace wb {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
Component::MethodKey Component::KeyOf(void (T::*method)()) {
  static_assert(sizeof(method) <= sizeof(MethodKey));
  MethodKey key{};
  std::memcpy(key.data(), &method, sizeof(method));
  return key;
}
template <class T>
void Component::Invoke(void (T::*method)(), float delay) {
  T* self = static_cast<T*>(this);
  ScheduleInvoke(KeyOf(method), [self, method] { (self->*method)(); }, delay, -1.0f);
}
template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
  T* self = static_cast<T*>(this);
  ScheduleInvoke(KeyOf(method), [self, method] { (self->*method)(); }, delay, repeatRate);
}
template <class T>
void Component::CancelInvoke(void (T::*method)()) {
  CancelInvokeKey(KeyOf(method));
}
template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
  return IsInvokingKey(KeyOf(method));
}

}  // namespace wb
