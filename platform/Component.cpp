/*
 * Passes a component's calls on to its game object and, through that, to the engine, which keeps
 * the lists of routines and delayed calls. The component hands itself over as owner, so a stop or
 * cancel reaches only its own entries. gameObject_ is still null in a constructor, so these calls
 * have to wait until the component is attached.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace wb {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

// The engine makes the change, since it may have to run OnEnable or OnDisable with it.
void Component::SetEnabled(bool enabled) { gameObject_->engine_->SetComponentEnabled(this, enabled); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  return gameObject_->engine_->StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { gameObject_->engine_->StopRoutine(this, id); }
void Component::StopAllCoroutines() { gameObject_->engine_->StopRoutines(this); }

void Component::ScheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate) {
  gameObject_->engine_->ScheduleInvoke(this, key, std::move(call), delay, repeatRate);
}
void Component::CancelInvokeKey(const MethodKey& key) { gameObject_->engine_->CancelInvokes(this, &key); }
bool Component::IsInvokingKey(const MethodKey& key) const { return gameObject_->engine_->IsInvoking(this, &key); }
// A null key stands for every method of this component.
void Component::CancelInvoke() { gameObject_->engine_->CancelInvokes(this, nullptr); }
bool Component::IsInvoking() const { return gameObject_->engine_->IsInvoking(this, nullptr); }

}  // namespace wb
