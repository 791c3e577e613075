#pragma once
// The running engine: owns every scene object, the clock, the random generator,
// the scenes, the settings store, the delayed calls and routines, the
// plugged-in systems (one per slot of the frame table in EngineSystem.h) and
// the game's per-engine state objects. One engine is current at a time
// (Engine::Current()); static facades (Time, Random, Prefs, GameObject::Find...) talk to it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"

namespace wb {

class SettingsStore;
class WorkerPool;

struct EngineConfig {
  bool headless = true;
  std::uint32_t seed = 1;
  // Headless runs always use this frame time, so runs repeat exactly.
  float fixedFrameTime = 1.0f / 60.0f;
  float fixedDeltaTime = 0.02f;  // physics step, 50 Hz
  int maxPhysicsStepsPerFrame = 8;
  // Settings store and logs; empty means an in-memory store (tests).
  std::filesystem::path dataDir;
  std::string systemLanguage = "en";  // as the game sees it: "en", "es", ...
  // Threads for a frame's independent work, the frame's own included; any
  // count gives the same run. Tests and headless runs keep one unless asked.
  int threads = 1;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently constructed and not yet destroyed.
  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const { return config_; }

  // --- Frame loop ----------------------------------------------------------
  // Runs one whole frame with the given real frame time (headless: use
  // config().fixedFrameTime). The order of the phases is fixed here.
  void Step(float unscaledDeltaTime);
  void StepFrames(int frames);  // headless helper: fixed frame time
  // Ends the run: OnApplicationQuit for every component, then every object is
  // destroyed with its callbacks. Called by the destructor if not before.
  void Shutdown();
  // Tells every active component that the window gained or lost focus.
  void NotifyFocus(bool hasFocus);
  // Asks the host to end the run after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Objects -------------------------------------------------------------
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // Takes effect at the end of the frame in which `delay` seconds of game time
  // have passed. A later schedule never postpones an earlier one.
  void Destroy(Object* object, float delay = 0);
  void DontDestroyOnLoad(GameObject* object);

  // Objects created inside a build scope get Awake/OnEnable when the outermost
  // scope closes, after all their fields are set (templates and scene builders).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Every live object (loaded scenes and persistent), in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // --- Facilities ----------------------------------------------------------
  SceneManager& scenes() { return scenes_; }
  RandomGenerator& random() { return random_; }
  SettingsStore& store() { return *store_; }
  WorkerPool& workers() { return *workers_; }
  // Plugs a facility into its slot of the frame loop; the engine owns it. It
  // runs in slot order from the next hook on, whenever it is added. A second
  // system for a taken slot is refused (logged) and the first one returned.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system);
  // The system of a slotted type, or the first system that is a T (an interface).
  template <class T>
  T* GetSystem() const;
  EngineSystem* SystemAt(SystemSlot slot) const { return systems_[static_cast<std::size_t>(slot)].get(); }
  // While `out` is set, every system hook call is appended to it (tests).
  void TraceSystems(std::vector<SystemCall>* out) { trace_ = out; }

  // Game state held per engine (links between parts of the game that may be
  // absent), made with T's defaults on first use. Plain objects, not frame
  // systems: no hooks. They outlive every scene object and system, so
  // OnDestroy may still clear them. Not thread-safe, like the rest of the engine.
  template <class T>
  T& State();

  // --- Clock ---------------------------------------------------------------
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
  int frameCount() const { return frameCount_; }
  // Wall time of the last frame step's logic, physics and scene changes (not its drawing).
  float lastSimulationMs() const { return lastSimulationMs_; }

  // Counts for diagnostics and tests.
  std::size_t pendingRoutineCount() const { return routines_.size(); }
  std::size_t pendingInvokeCount() const { return invokes_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Routine;

  struct RoutineSlot {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool dead = false;
  };
  struct InvokeSlot {
    Component* owner;
    Component::MethodKey key;
    std::function<void()> call;
    float due;
    float repeatRate;  // < 0: once
    bool dead = false;
  };

  EngineSystem* Plug(SystemSlot slot, std::unique_ptr<EngineSystem> system);

  // Phases of Step, in order (RunSystems for each system hook).
  void RunSystems(SystemHook hook, float dt = 0);
  void RunStarts();
  void RunUpdates();
  // Calls `hook` on the started, active components of ticking_[list].
  template <void (Component::*hook)()>
  void RunTicks(int list);
  void RunRoutinesAndInvokes();
  void RunPhysics();
  void RunLateUpdates();
  void RunEndOfFrame();

  // Lifecycle plumbing.
  void Register(GameObject* object);
  void OnComponentAttached(Component* component);
  void RefreshActive(GameObject* object, bool parentActive);
  void Activate(Component* component);
  void Deactivate(Component* component);
  void SetComponentEnabled(Component* component, bool enabled);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void DropOwned(Component* component);
  void NotifySceneChanged() { RunSystems(SystemHook::SceneChanged); }
  void DestroyScene(int sceneId);
  void ActivateScene(int sceneId);
  bool SceneLive(int sceneId) const;

  RoutineId StartRoutine(Component* owner, Routine routine);
  RoutineId StartChildRoutine(Routine::Handle child);
  void ResumeSlot(std::size_t index);
  void Compact();
  void StopRoutine(Component* owner, RoutineId id);
  void StopRoutines(Component* owner);
  bool Resumable(RoutineSlot& slot);
  void ScheduleInvoke(Component* owner, Component::MethodKey key, std::function<void()> call, float delay,
                      float repeatRate);
  void CancelInvokes(Component* owner, const Component::MethodKey* key);
  bool IsInvoking(const Component* owner, const Component::MethodKey* key) const;

  EngineConfig config_;
  Engine* previous_ = nullptr;
  SceneManager scenes_{*this};
  RandomGenerator random_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<WorkerPool> workers_;
  std::array<std::unique_ptr<EngineSystem>, kSystemSlotCount> systems_;  // by SystemSlot
  std::vector<SystemCall>* trace_ = nullptr;
  struct StateEntry {
    const void* type;
    std::unique_ptr<void, void (*)(void*)> value;
  };
  template <class T>
  static constexpr char kStateType = 0;  // its address names T
  std::vector<StateEntry> states_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // awoken components; null slots compacted at frame end
  // Awoken components that override Update, LateUpdate, FixedUpdate (by bit of
  // FrameHook), in waking order like behaviours_; compacted with it.
  std::array<std::vector<Component*>, kFrameHookCount> ticking_;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> pendingAwake_;  // created inside a build scope
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<RoutineSlot> routines_;
  std::vector<InvokeSlot> invokes_;
  RoutineId nextRoutineId_ = 1;
  int buildDepth_ = 0;
  int buildingScene_ = -1;  // scene id new objects join while a scene is built
  std::vector<int> stagedScenes_;
  bool quitRequested_ = false;
  RoutineId runningRoutine_ = 0;  // the routine being resumed, so it can stop itself safely
  Component* runningOwner_ = nullptr;
  bool compactBehaviours_ = false;
  bool compactObjects_ = false;
  bool shutDown_ = false;
  bool inFrame_ = false;  // inside Step

  float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1, fixedDeltaTime_ = 0.02f, physicsAccumulator_ = 0;
  int frameCount_ = 0;
  float lastSimulationMs_ = 0;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o || o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;  // a slot freed this frame
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o || o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;  // a slot freed this frame
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* Engine::AddSystem(std::unique_ptr<T> system) {
  static_assert(kIsFrameSystem<T>, "not a frame system: give it a slot in platform/EngineSystem.h");
  return static_cast<T*>(Plug(kSystemSlotOf<T>, std::move(system)));
}

template <class T>
T* Engine::GetSystem() const {
  if constexpr (kIsFrameSystem<T>) {
    return static_cast<T*>(systems_[static_cast<std::size_t>(kSystemSlotOf<T>)].get());
  } else {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
}

template <class T>
T& Engine::State() {
  const void* type = &kStateType<T>;
  for (const StateEntry& e : states_)
    if (e.type == type) return *static_cast<T*>(e.value.get());
  states_.push_back(StateEntry{type, {new T(), [](void* p) { delete static_cast<T*>(p); }}});
  return *static_cast<T*>(states_.back().value.get());
}

// Shorthands that game code uses the way the scenes' scripts do.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
inline void Destroy(Object* object, float delay = 0) { Engine::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const Template& t, const Vector3& p, const Quaternion& r, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, p, r, parent);
}
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, parent);
}

}  // namespace wb
