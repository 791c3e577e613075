#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/WorkerPool.h"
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
  // Erasing here would shift later items under a running walk and make it skip one, so the slot is
  // only cleared.
  if (t->slot_ < items.size() && items[t->slot_] == t) items[t->slot_] = nullptr;
  holes = true;
  --live;
}

template <class T>
void AnimationSystem::Slots<T>::Compact() {
  if (!holes) return;
  std::erase(items, nullptr);
  // Closing the gaps moves items, and Remove finds its entry through slot_, so the indices are
  // rewritten.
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

namespace {

// Fewer bodies than this per job are not worth waking a thread for.
constexpr int kMinBodiesPerJob = 8;
// An animator's step is a fraction of a body's pose.
constexpr int kMinStepsPerJob = 32;

// Calls write(item) for every item, in ranges spread over the engine's threads.
template <class T, class F>
void WriteAll(WorkerPool& pool, const std::vector<T*>& items, F write, int minPerJob = kMinBodiesPerJob) {
  const int n = static_cast<int>(items.size());
  const int jobs = std::min(pool.threads(), (n + minPerJob - 1) / minPerJob);
  auto job = [&](int j) {
    const std::size_t from = static_cast<std::size_t>(n) * j / jobs, to = static_cast<std::size_t>(n) * (j + 1) / jobs;
    for (std::size_t i = from; i < to; ++i) write(items[i]);
  };
  pool.Run(jobs, job);
}

// The same, shared out by the tree each item's object hangs in, as the
// phases after it that read those trees share them.
template <class T, class F>
void WriteByTree(WorkerPool& pool, const std::vector<T*>& items, std::vector<std::vector<T*>>& shares, F write) {
  if (pool.threads() <= 1 || items.size() < 2 * static_cast<std::size_t>(kMinBodiesPerJob)) {
    for (T* item : items) write(item);
    return;
  }
  pool.RunByTree(items, shares, [](T* item) { return item->transform()->root(); }, write);
}

}  // namespace

// Counts fixed at the start: components enabled by an event wait a frame.
void AnimationSystem::AdvanceAnimators(float dt, float unscaled) {
  const std::size_t n = animators_.items.size();
  if (engine_.workers().threads() == 1) {
    for (std::size_t i = 0; i < n; ++i)
      if (Animator* a = animators_.items[i]) a->Advance(dt, unscaled);
    return;
  }
  gathered_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_.items[i];
    if (!a) continue;
    if (a->StepStaysInside(dt, unscaled)) {
      gathered_.push_back(a);
      continue;
    }
    AdvanceGathered(dt, unscaled);
    a->Advance(dt, unscaled);
  }
  AdvanceGathered(dt, unscaled);
}

void AnimationSystem::AdvanceGathered(float dt, float unscaled) {
  auto step = [dt, unscaled](Animator* a) { a->Advance(dt, unscaled); };
  if (gathered_.size() < static_cast<std::size_t>(kMinStepsPerJob))
    for (Animator* a : gathered_) step(a);
  else {
    WriteAll(engine_.workers(), gathered_, step, kMinStepsPerJob);
    pooledSteps_ += gathered_.size();
  }
  gathered_.clear();
}

void AnimationSystem::Simulate(float dt) {
  float unscaled = engine_.unscaledDeltaTime();
  AdvanceAnimators(dt, unscaled);
  for (std::size_t i = 0, n = animations_.items.size(); i < n; ++i)
    if (Animation* a = animations_.items[i]) a->Advance(dt, unscaled);
  // Which bodies pose is settled here (lookups, logs, world positions); the
  // posing itself writes only each body's own joints, so it is shared out.
  // Procedural poses all go before the figures, as one after the other.
  duePoses_.clear();
  for (std::size_t i = 0, n = poses_.items.size(); i < n; ++i)
    if (ProceduralPose* p = poses_.items[i]; p && p->Ready()) duePoses_.push_back(p);
  WriteAll(engine_.workers(), duePoses_, [](ProceduralPose* p) { p->Write(); });
  ++frame_;
  Figure::View eye;
  if (RenderWorld* world = RenderWorld::Find())
    if (Camera* camera = world->mainCamera()) eye = {true, camera->transform()->position(), frame_};
  dueFigures_.clear();
  for (std::size_t i = 0, n = figures_.items.size(); i < n; ++i)
    if (Figure* f = figures_.items[i]; f && f->Due(eye)) dueFigures_.push_back(f);
  WriteByTree(engine_.workers(), dueFigures_, figureShares_, [](Figure* f) { f->Write(); });
  animators_.Compact();
  animations_.Compact();
  poses_.Compact();
  figures_.Compact();
}

}  // namespace wb
