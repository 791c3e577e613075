/*
 * Feeds changes of an object's active state and new components to its engine, and searches objects
 * by name or tag. Activation and attachment use the engine stored at construction, while creation
 * and searches use the current one.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"

namespace wb {

GameObject::GameObject(Engine* engine, std::string name, int sceneId)
    : engine_(engine), name_(std::move(name)), sceneId_(sceneId) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The parent is the same, but this recomputes the active state from the new flag.
  OnParentChanged();
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  // A root has no parent to ask, so its scene being live stands in for one.
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : engine_->SceneLive(sceneId_);
  engine_->RefreshActive(this, parentActive);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and storage are set before the engine hears of the component.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->OnComponentAttached(raw);
  return raw;
}

namespace {
template <class Pred>
GameObject* FindFirst(Pred pred) {
  // Creation order decides between duplicates: the oldest active match wins.
  for (const auto& o : Engine::Current().objects())
    if (o && !o->isDestroyed() && o->activeInHierarchy() && pred(*o)) return o.get();
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  return FindFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& o : Engine::Current().objects())
    if (o && !o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

}  // namespace wb
