/*
 * Runs the game loop and the lifetime of everything in it: it creates objects, wakes and starts
 * their components, ticks them, resumes routines and delayed calls, and frees what was destroyed.
 * Step drives the phases, which share a few flat lists of raw pointers and slots. Callbacks may
 * add to or remove from those lists while a phase walks them, so loops go by index, removals leave
 * a null or dead entry, and the end of the frame squeezes the gaps out. Activate and Deactivate
 * keep OnEnable and OnDisable paired through enabledCalled_, whichever path led there.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WorkerPool.h"

namespace wb {

namespace {
// Top of a stack of engines: each engine remembers the one it covered in previous_ and puts it
// back when it goes.
Engine* g_current = nullptr;
}

// random_ is seeded from config_, not from the moved-from parameter; this relies on config_ being
// declared before random_ in the class.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = g_current;
  g_current = this;
  fixedDeltaTime_ = config_.fixedDeltaTime;
  store_ = config_.dataDir.empty() ? SettingsStore::InMemory() : SettingsStore::OpenFile(config_.dataDir);
  workers_ = std::make_unique<WorkerPool>(config_.threads);
}

// Teardown order matters: Shutdown runs the OnDestroy callbacks while systems and state objects
// still exist, then the systems go, and the state objects last. The engine stays current
// throughout, so callbacks can still use Engine::Current().
Engine::~Engine() {
  Shutdown();
  for (std::size_t i = kSystemSlotCount; i-- > 0;) systems_[i].reset();  // the renderer first, input last
  states_.clear();
  if (g_current == this) g_current = previous_;
}

// Needs a live engine, since it dereferences the pointer unchecked; ask HasCurrent() first where
// there may be none.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

// ============================================================================
// The frame. This is the one place where the order of a frame is written:
//
//   1. clock        frame time, scaled by the global time scale
//   2. input        EngineSystem::BeginFrame (devices polled, input latched,
//                   UI events, colliders synced)
//   3. first runs   Start of components that became active and enabled
//   4. frame steps  Update
//   5. routines     timed routines, then delayed calls, whose time has come
//   6. simulate     EngineSystem::Simulate (navigation, animation, audio)
//   7. physics      per fixed step: FixedUpdate, then EngineSystem::FixedStep
//                   (the physics step, then its contact and trigger callbacks)
//   8. after-frame  LateUpdate
//   9. end of frame destroys whose time has come, then a pending scene change
//  10. render       EngineSystem::Render
//
// Objects created during a phase are not visited by that phase; components
// created during a frame run Start in the next frame's phase 3. Within each
// system hook the systems run in slot order (the table in EngineSystem.h).
// ============================================================================
void Engine::Step(float unscaledDeltaTime) {
  const auto started = std::chrono::steady_clock::now();
  inFrame_ = true;
  // A negative frame time counts as zero, so neither clock runs backwards. At a time scale of 0.5,
  // a 0.02 s frame adds 0.01 to time_ and 0.02 to unscaledTime_.
  unscaledDeltaTime_ = std::max(0.0f, unscaledDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;

  RunSystems(SystemHook::BeginFrame);
  RunStarts();
  RunUpdates();
  RunRoutinesAndInvokes();
  RunSystems(SystemHook::Simulate, deltaTime_);
  RunPhysics();
  RunLateUpdates();
  RunEndOfFrame();
  lastSimulationMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  RunSystems(SystemHook::Render);
  // Raised only after Render, so every phase of one frame sees the same number; Resumable depends
  // on that.
  ++frameCount_;
  inFrame_ = false;
}

// By slot, reading each slot as it is reached: a hook may add a system (a
// facility's first use), which runs in this pass if its slot is still ahead.
void Engine::RunSystems(SystemHook hook, float dt) {
  for (std::size_t i = 0; i < kSystemSlotCount; ++i) {
    EngineSystem* s = systems_[i].get();
    if (!s) continue;
    // Recorded before the call, so if a hook triggers further hooks, the outer one comes first in
    // the trace.
    if (trace_) trace_->push_back(SystemCall{hook, static_cast<SystemSlot>(i)});
    switch (hook) {
      case SystemHook::BeginFrame: s->BeginFrame(); break;
      case SystemHook::Simulate: s->Simulate(dt); break;
      case SystemHook::FixedStep: s->FixedStep(dt); break;
      case SystemHook::Render: s->Render(); break;
      case SystemHook::SceneChanged: s->OnSceneChanged(); break;
    }
  }
}

EngineSystem* Engine::Plug(SystemSlot slot, std::unique_ptr<EngineSystem> system) {
  auto& place = systems_[static_cast<std::size_t>(slot)];
  if (place) {
    Log::Once(std::string("system-slot-taken:") + kSystemSlotNames[static_cast<std::size_t>(slot)],
              std::string("AddSystem: the ") + kSystemSlotNames[static_cast<std::size_t>(slot)] +
                  " slot is taken; the new system is dropped");
    // The refused system is still held by the parameter and is destroyed on return; the caller
    // gets the one already in place.
    return place.get();
  }
  place = std::move(system);
  return place.get();
}

void Engine::StepFrames(int frames) {
  // A quit request is looked at between frames, so the frame that asked for it still runs to its
  // end.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(config_.fixedFrameTime);
}

void Engine::RunStarts() {
  std::vector<Component*> queue;
  // Taking the whole queue first means that components enabled by a Start call land in the fresh
  // queue and wait for the next frame.
  queue.swap(startQueue_);
  for (Component* c : queue) {
    if (!c) continue;
    // Cleared even when the component is skipped below; otherwise Activate would think it still
    // queued and never queue it again.
    c->inStartQueue_ = false;
    // A component switched off before its first frame starts when it comes back on.
    if (c->started_ || !c->enabledCalled_ || c->isDestroyed()) continue;
    // Set before the call, so a Start that switches its own component off and on does not queue it
    // a second time.
    c->started_ = true;
    c->Start();
  }
}

namespace {
// ticking_ by the bit of each FrameHook.
constexpr int kUpdateList = 0, kLateUpdateList = 1, kFixedUpdateList = 2;
}  // namespace

// The count is fixed at the start: components woken in the pass wait a frame.
template <void (Component::*hook)()>
void Engine::RunTicks(int list) {
  const auto& ticking = ticking_[list];
  // Indexing survives growth of the list by a callback, where an iterator would not. Entries keep
  // their places during the pass because DropOwned only nulls them.
  for (std::size_t i = 0, n = ticking.size(); i < n; ++i) {
    Component* c = ticking[i];
    if (c && c->started_ && c->enabledCalled_) (c->*hook)();
  }
}

void Engine::RunUpdates() { RunTicks<&Component::Update>(kUpdateList); }

void Engine::RunLateUpdates() { RunTicks<&Component::LateUpdate>(kLateUpdateList); }

// Turns uneven frame times into whole fixed steps and carries the rest over. With a step of 0.02,
// a 0.05 s frame runs two steps and keeps 0.01. With a limit of 8, a 1 s stall runs 0.16 s of
// physics, and the remaining 0.84 is cut down to less than one step.
void Engine::RunPhysics() {
  physicsAccumulator_ += deltaTime_;
  int steps = 0;
  float frameDelta = deltaTime_;
  while (physicsAccumulator_ >= fixedDeltaTime_ && steps < config_.maxPhysicsStepsPerFrame) {
    deltaTime_ = fixedDeltaTime_;  // Time::deltaTime reads the fixed step inside FixedUpdate
    RunTicks<&Component::FixedUpdate>(kFixedUpdateList);
    RunSystems(SystemHook::FixedStep, fixedDeltaTime_);
    physicsAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // After a long stall, drop the steps we could not afford instead of spiralling.
  if (steps == config_.maxPhysicsStepsPerFrame) physicsAccumulator_ = std::fmod(physicsAccumulator_, fixedDeltaTime_);
  // LateUpdate and the later phases must see the frame's own delta again, not the fixed step.
  deltaTime_ = frameDelta;
}

void Engine::RunEndOfFrame() {
  // Destroys first: OnDestroy may ask for more, which are served in the same pass.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* o = pendingDestroy_[i].get();
    // An entry reads null once its object is gone, for instance destroyed along with its parent.
    // One whose time has not come stays listed for a later frame.
    if (!o || o->destroyAt_ > time_) continue;
    if (auto* go = dynamic_cast<GameObject*>(o))
      DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyComponentNow(c);
  }
  std::erase_if(pendingDestroy_, [](const Ref<Object>& r) { return !r; });
  // Run once for the destroys above and again after the scene step, which may leave new gaps of
  // its own.
  Compact();
  scenes_.EndOfFrame();
  Compact();
  // Dead routine and invoke slots are removed only here, because ResumeSlot and
  // RunRoutinesAndInvokes hold indices into these vectors while callbacks run.
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead; });
  std::erase_if(invokes_, [](const InvokeSlot& s) { return s.dead; });
}

// Closes the gaps and rewrites the stored indices: [A, null, B] becomes [A, B], and B's index goes
// from 2 to 1. It must not run while a loop is walking these lists, since entries would shift
// under it.
void Engine::Compact() {
  if (compactBehaviours_) {
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
    for (int k = 0; k < kFrameHookCount; ++k) {
      auto& list = ticking_[k];
      std::erase(list, nullptr);
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_[k] = static_cast<std::uint32_t>(i);
    }
    // Needs no flag of its own: only awoken components are ever queued, and dropping one of those
    // sets compactBehaviours_.
    std::erase(startQueue_, nullptr);
    compactBehaviours_ = false;
  }
  if (compactObjects_) {
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    compactObjects_ = false;
  }
}

// --- Objects ----------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  // A parent's scene wins, then the scene being built, then the active one; -1 in buildingScene_
  // means that none is being built.
  int scene = parent ? parent->gameObject()->sceneId_ : (buildingScene_ >= 0 ? buildingScene_ : scenes_.activeSceneId());
  auto* go = new GameObject(this, std::move(name), scene);
  go->index_ = objects_.size();
  objects_.emplace_back(go);
  if (buildDepth_ > 0) {
    // Holds back the callbacks: while the flag is set, activity changes are only recorded, and
    // EndBuild delivers Awake and OnEnable.
    go->pendingBuild_ = true;
    pendingAwake_.push_back(go);
  }
  if (parent)
    go->transform_.SetParent(parent, false);  // also settles the active flag
  else
    RefreshActive(go, SceneLive(scene));
  return go;
}

GameObject* Engine::Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  if (!tmpl) {
    Log::Once("instantiate-empty:" + tmpl.name, "Instantiate of an empty template '" + tmpl.name + "' skipped");
    return nullptr;
  }
  // The scope stays open until parent and pose are set, so Awake finds the object already in
  // place.
  BeginBuild();
  GameObject* root = tmpl.build();
  if (root) {
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
  }
  EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
  // An empty template goes to the other overload for its log message and null result; the pose
  // passed here is never used.
  if (!tmpl) return Instantiate(tmpl, Vector3(0.0f), Quat::identity, parent);
  BeginBuild();
  GameObject* root = tmpl.build();
  if (root && parent) root->transform()->SetParent(parent, false);
  EndBuild();
  return root;
}

void Engine::EndBuild() {
  // Only the outermost scope does the work: closing an inner one takes the depth from 2 to 1 and
  // returns. A call without an open scope does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<GameObject*> pending;
  // Swapped out because an Awake below may instantiate templates itself, which fills and empties
  // pendingAwake_ again.
  pending.swap(pendingAwake_);
  // All flags are cleared before the first Awake, so an Awake that switches another object of the
  // batch on or off takes effect at once. Activate's own flags keep the loop below from waking
  // anything twice.
  for (GameObject* go : pending) go->pendingBuild_ = false;
  // Awake and OnEnable for everything built, in creation order.
  for (GameObject* go : pending) {
    // Inactive objects get no Awake here; RefreshActive wakes their components when they first
    // become active.
    if (go->isDestroyed() || !go->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) Activate(go->components_[i].get());
  }
}

void Engine::Destroy(Object* object, float delay) {
  if (!object || object->destroyed_) return;
  float at = time_ + std::max(0.0f, delay);
  // destroyAt_ is infinity until a destroy is scheduled, and only an earlier time replaces it. At
  // time 10, a delay of 5 gives 15; a second call without delay brings it to 10, and one with a
  // delay of 8 changes nothing. The object is listed just once.
  if (at < object->destroyAt_) {
    bool scheduled = object->destroyAt_ != std::numeric_limits<float>::infinity();
    object->destroyAt_ = at;
    if (!scheduled) pendingDestroy_.emplace_back(object);
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Works on the whole tree, even when given a child, because DestroyScene picks roots by scene id
  // and takes their children along.
  GameObject* root = object->transform()->root()->gameObject();
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->sceneId_ = GameObject::PersistentScene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// Objects of a staged scene are kept inactive, whatever their own flag says, until ActivateScene
// removes the id from the list.
bool Engine::SceneLive(int sceneId) const {
  return std::find(stagedScenes_.begin(), stagedScenes_.end(), sceneId) == stagedScenes_.end();
}

// --- Lifecycle plumbing -----------------------------------------------------

void Engine::OnComponentAttached(Component* c) {
  GameObject* go = c->gameObject_;
  if (go->pendingBuild_) return;
  // Adding a component to a finished object inside a build scope queues the whole object again.
  // Its older components pass through Activate unharmed, since Awake and OnEnable are guarded by
  // flags.
  if (buildDepth_ > 0) {
    go->pendingBuild_ = true;
    pendingAwake_.push_back(go);
    return;
  }
  if (go->activeInHierarchy_) Activate(c);
}

void Engine::RefreshActive(GameObject* go, bool parentActive) {
  bool now = go->activeSelf_ && parentActive && !go->destroyed_;
  // Stopping here is enough for the whole subtree, because children depend on their ancestors only
  // through this flag.
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  if (!go->pendingBuild_) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      if (go->activeInHierarchy_ != now) return;  // a callback flipped it again; that call did the rest
      Component* c = go->components_[i].get();
      now ? Activate(c) : Deactivate(c);
    }
  }
  const auto& children = go->transform_.children();
  // Passes on the flag as it stands now, not the value computed at the top, since a callback may
  // have changed it.
  for (std::size_t i = 0; i < children.size(); ++i) RefreshActive(children[i]->gameObject(), go->activeInHierarchy_);
}

// Awake runs once, even for a disabled component, as long as its object is active. OnEnable
// follows only if the component is enabled, and Start is left to the next RunStarts.
void Engine::Activate(Component* c) {
  if (c->isDestroyed()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(c);
    for (int k = 0; k < kFrameHookCount; ++k)
      if (c->frameHooks_ & (1u << k)) {
        c->hookIndex_[k] = static_cast<std::uint32_t>(ticking_[k].size());
        ticking_[k].push_back(c);
      }
    c->Awake();
  }
  // Everything is checked again because Awake may have disabled the component or switched its
  // object off.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy_ && !c->isDestroyed()) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.push_back(c);
    }
  }
}

void Engine::Deactivate(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // Switching the object off ends the component's routines but not its delayed calls. Disabling
  // only the component, in SetComponentEnabled, leaves both running.
  StopRoutines(c);
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  // Only the wish is stored while the object is inactive or being built; Activate reads enabled_
  // when the time comes.
  if (c->gameObject_->pendingBuild_ || !c->gameObject_->activeInHierarchy_) return;
  if (enabled) {
    Activate(c);
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

void Engine::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  // Children first, so a parent's OnDestroy still sees a consistent world.
  while (!go->transform_.children().empty()) DestroyNow(go->transform_.children().back()->gameObject());
  // Every component gets OnDisable before any gets OnDestroy. Components that were never enabled
  // or never awoken skip the matching call.
  for (auto& c : go->components_)
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  go->destroyed_ = true;
  for (auto& c : go->components_) {
    if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
    DropOwned(c.get());
  }
  go->activeInHierarchy_ = false;
  // The loop over children above ends only because each destroyed child takes itself off its
  // parent's list here.
  if (Transform* parent = go->transform_.parent()) parent->DetachChild(&go->transform_);
  go->transform_.parent_ = nullptr;
  // Frees the object and its components, so nothing may touch go after this. The empty slot stays
  // until Compact, which keeps other indices valid.
  objects_[go->index_].reset();
  compactObjects_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  // Must come before the erase below, which frees the component; otherwise the engine's lists
  // would keep pointers to freed memory.
  DropOwned(c);
  auto& list = c->gameObject_->components_;
  std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::DropOwned(Component* c) {
  StopRoutines(c);
  if (c->invokeCount_ > 0) CancelInvokes(c, nullptr);
  // The stored index finds the entry without a search, and the comparison makes sure it still
  // belongs to this component.
  if (c->awoken_ && c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c) {
    behaviours_[c->behaviourIndex_] = nullptr;
    compactBehaviours_ = true;
    for (int k = 0; k < kFrameHookCount; ++k) {
      auto& list = ticking_[k];
      if ((c->frameHooks_ & (1u << k)) && c->hookIndex_[k] < list.size() && list[c->hookIndex_[k]] == c)
        list[c->hookIndex_[k]] = nullptr;
    }
  }
  if (c->inStartQueue_) {
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    c->inStartQueue_ = false;
  }
}

void Engine::DestroyScene(int sceneId) {
  // The size is read on each turn, so roots that an OnDestroy callback adds to this scene are
  // destroyed as well.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go && go->sceneId_ == sceneId && !go->transform_.parent()) DestroyNow(go);
  }
  std::erase(stagedScenes_, sceneId);
}

void Engine::ActivateScene(int sceneId) {
  // Unstaged first, so objects that the callbacks below create in this scene start out active.
  std::erase(stagedScenes_, sceneId);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go && go->sceneId_ == sceneId && !go->transform_.parent()) RefreshActive(go, true);
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before any callback, so a nested call, or the destructor's call after an explicit one,
  // does nothing.
  shutDown_ = true;
  // Disabled components are told too, unlike in NotifyFocus, which asks for enabledCalled_.
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]) c->OnApplicationQuit();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go && !go->transform_.parent()) DestroyNow(go);
  }
  Compact();
  routines_.clear();
  invokes_.clear();
}

void Engine::NotifyFocus(bool hasFocus) {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i)
    if (Component* c = behaviours_[i]; c && c->enabledCalled_) c->OnApplicationFocus(hasFocus);
}

// --- Routines ---------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  // Returns 0 for a refused routine, which is never a real id because numbering starts at 1.
  if (!routine.valid() || owner->isDestroyed() || !owner->gameObject_->activeInHierarchy_) {
    Log::Once("routine-inactive", "StartCoroutine on a switched-off or destroyed object is ignored");
    return 0;
  }
  RoutineId id = nextRoutineId_++;
  routines_.push_back(RoutineSlot{id, owner, routine.release()});
  ++owner->routineCount_;
  ResumeSlot(routines_.size() - 1);  // runs at once up to its first wait
  return id;
}

// A child routine awaited by the running one: same owner, started at once.
RoutineId Engine::StartChildRoutine(Routine::Handle child) {
  Component* owner = runningOwner_;
  // Without a running routine there is no owner to stop the child later, so its handle is
  // destroyed here.
  if (!owner) {
    child.destroy();
    return 0;
  }
  RoutineId id = nextRoutineId_++;
  routines_.push_back(RoutineSlot{id, owner, child});
  ++owner->routineCount_;
  ResumeSlot(routines_.size() - 1);
  return id;
}

void Engine::ResumeSlot(std::size_t index) {
  // Copied out because the routine may start others while it runs, and the growing vector would
  // invalidate a reference.
  Routine::Handle h = routines_[index].handle;
  RoutineId id = routines_[index].id;
  Component* owner = routines_[index].owner;
  // Saved and restored because resumes nest: a routine that awaits a child runs the child's first
  // part inside its own resume.
  RoutineId outerId = std::exchange(runningRoutine_, id);
  Component* outerOwner = std::exchange(runningOwner_, owner);
  h.promise().wait.kind = RoutineWait::Kind::None;
  h.resume();
  runningRoutine_ = outerId;
  runningOwner_ = outerOwner;
  // The vector may have grown during resume; find the slot again by index.
  RoutineSlot& slot = routines_[index];
  // Already dead here means that the routine stopped itself; StopRoutine has lowered the count
  // then, so it is lowered only for a normal finish.
  if (slot.dead || h.done()) {
    if (!slot.dead) {
      slot.dead = true;
      --owner->routineCount_;
    }
    h.destroy();
    slot.handle = {};
  } else {
    // Suspended between frames (set-up, a scene build): the next frame may resume it.
    h.promise().wait.frame = inFrame_ ? frameCount_ : frameCount_ - 1;
  }
}

bool Engine::Resumable(RoutineSlot& slot) {
  const RoutineWait& w = slot.handle.promise().wait;
  // A routine started in Update of frame 7 that waits for the next frame is passed over in frame
  // 7's routine phase and resumed in frame 8.
  if (w.frame == frameCount_) return false;  // never twice in the frame it waited
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return time_ >= w.until;
    case RoutineWait::Kind::RealSeconds: return unscaledTime_ >= w.until;
    case RoutineWait::Kind::Until: return w.predicate();
    case RoutineWait::Kind::While: return !w.predicate();
    case RoutineWait::Kind::Child: return !w.childDone || *w.childDone;
  }
  return true;
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
  for (auto& slot : routines_) {
    if (slot.id != id || slot.owner != owner || slot.dead) continue;
    // The slot is only marked, never erased, so StopRoutines can call this while looping over the
    // same vector.
    slot.dead = true;
    --owner->routineCount_;
    // A routine that stops itself is destroyed when its resume returns.
    if (id != runningRoutine_ && slot.handle) {
      slot.handle.destroy();
      slot.handle = {};
    }
  }
}

void Engine::StopRoutines(Component* owner) {
  if (owner->routineCount_ <= 0) return;
  for (auto& slot : routines_)
    if (slot.owner == owner && !slot.dead) StopRoutine(owner, slot.id);
}

void Engine::RunRoutinesAndInvokes() {
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    // The dead check must come first: a dead slot may have no handle left, and Resumable reads
    // through it.
    if (routines_[i].dead || !Resumable(routines_[i])) continue;
    ResumeSlot(i);
  }
  for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
    if (invokes_[i].dead || time_ < invokes_[i].due) continue;
    // Moved out before it runs, because the call may grow invokes_ or cancel itself, and either
    // would destroy the function while it executes.
    std::function<void()> call = std::move(invokes_[i].call);
    bool repeat = invokes_[i].repeatRate >= 0;
    if (!repeat) {
      // Retired before the call, so inside it IsInvoking no longer counts this entry and the
      // method can schedule itself afresh.
      invokes_[i].dead = true;
      --invokes_[i].owner->invokeCount_;
    }
    call();
    InvokeSlot& slot = invokes_[i];  // the call may have scheduled more
    if (repeat && !slot.dead) {
      slot.call = std::move(call);
      // Counts from the due time, not from now, so late frames cause no drift: due at 1.0 with a
      // rate of 0.5 and run at 1.03, it is next due at 1.5. A rate of 0 still moves forward a
      // little. At most one call is made per frame.
      slot.due += std::max(slot.repeatRate, 1e-4f);
    }
  }
}

void Engine::ScheduleInvoke(Component* owner, Component::MethodKey key, std::function<void()> call, float delay,
                            float repeatRate) {
  if (owner->isDestroyed()) return;
  // Due times use scaled game time, so delayed calls stand still while the time scale is 0. A
  // negative delay counts as zero.
  invokes_.push_back(InvokeSlot{owner, key, std::move(call), time_ + std::max(0.0f, delay), repeatRate});
  ++owner->invokeCount_;
}

// A null key matches every delayed call of the owner. The function is released at once, while the
// slot stays until the end of the frame.
void Engine::CancelInvokes(Component* owner, const Component::MethodKey* key) {
  if (owner->invokeCount_ <= 0) return;
  for (auto& slot : invokes_) {
    if (slot.dead || slot.owner != owner || (key && slot.key != *key)) continue;
    slot.dead = true;
    slot.call = nullptr;
    --owner->invokeCount_;
  }
}

bool Engine::IsInvoking(const Component* owner, const Component::MethodKey* key) const {
  if (owner->invokeCount_ <= 0) return false;
  for (const auto& slot : invokes_)
    if (!slot.dead && slot.owner == owner && (!key || slot.key == *key)) return true;
  return false;
}

}  // namespace wb
