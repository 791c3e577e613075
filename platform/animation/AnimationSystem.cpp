#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Figure.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

namespace wb {

AnimationSystem& AnimationSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

template <class T>
void AnimationSystem::Slots<T>::Add(T* t) {
  if (t->registered_) return;
  t->registered_ = true;
  t->slot_ = items.size();
  items.push_back(t);
  ++live;
}

template <class T>
void AnimationSystem::Slots<T>::Remove(T* t) {
  if (!t->registered_) return;
  t->registered_ = false;
  if (t->slot_ < items.size() && items[t->slot_] == t) items[t->slot_] = nullptr;
  holes = true;
  --live;
}

template <class T>
void AnimationSystem::Slots<T>::Compact() {
  if (!holes) return;
  std::erase(items, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->slot_ = i;
  holes = false;
}

void AnimationSystem::Add(Animator* a) { animators_.Add(a); }
void AnimationSystem::Remove(Animator* a) { animators_.Remove(a); }
void AnimationSystem::Add(Animation* a) { animations_.Add(a); }
void AnimationSystem::Remove(Animation* a) { animations_.Remove(a); }
void AnimationSystem::Add(ProceduralPose* p) { poses_.Add(p); }
void AnimationSystem::Remove(ProceduralPose* p) { poses_.Remove(p); }
void AnimationSystem::Add(Figure* f) { figures_.Add(f); }
void AnimationSystem::Remove(Figure* f) { figures_.Remove(f); }

void AnimationSystem::Simulate(float dt) {
  float unscaled = engine_.unscaledDeltaTime();
  // Counts fixed at the start: components enabled by an event wait a frame.
  for (std::size_t i = 0, n = animators_.items.size(); i < n; ++i)
    if (Animator* a = animators_.items[i]) a->Advance(dt, unscaled);
  for (std::size_t i = 0, n = animations_.items.size(); i < n; ++i)
    if (Animation* a = animations_.items[i]) a->Advance(dt, unscaled);
  for (std::size_t i = 0, n = poses_.items.size(); i < n; ++i)
    if (ProceduralPose* p = poses_.items[i]) p->Apply();
  ++frame_;
  Figure::View eye;
  if (RenderWorld* world = RenderWorld::Find())
    if (Camera* camera = world->mainCamera()) eye = {true, camera->transform()->position(), frame_};
  for (std::size_t i = 0, n = figures_.items.size(); i < n; ++i)
    if (Figure* f = figures_.items[i]) f->Apply(eye);
  animators_.Compact();
  animations_.Compact();
  poses_.Compact();
  figures_.Compact();
}

}  // namespace wb
