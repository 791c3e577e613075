#pragma once
// A scene object: name, tag, active flag, a Transform and its components.
// Created through Engine (or GameObject::Create), owned by the engine, freed at
// the end of the frame in which it is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Transform.h"

namespace wb {

class Component;
class Engine;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new, active object in the running scene (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds among every live object of the loaded scenes and the persistent ones.
  // Only active objects unless stated. Meant for set-up, not for frame steps.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Id of the scene the object belongs to; PersistentScene once it survives scene changes.
  int sceneId() const { return sceneId_; }
  static constexpr int PersistentScene = -1;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  GameObject(Engine* engine, std::string name, int sceneId);
  Component* AttachComponent(std::unique_ptr<Component> component);
  void OnParentChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneId_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingBuild_ = false;   // created in a build scope; callbacks wait for EndBuild
  std::size_t index_ = 0;       // slot in Engine::objects_
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wb

// Template bodies need the whole Component.
#include "platform/Component.h"

namespace wb {

// A class that does not override a hook still names Component's own.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
  return hooks;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->frameHooks_ = FrameHooksOf<T>();
  return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const Transform* child : transform_.children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

}  // namespace wb
