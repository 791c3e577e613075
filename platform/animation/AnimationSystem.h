#pragma once
// Advances every enabled Animator, then every legacy Animation, then every
// ProceduralPose and Figure, in the engine's Simulate hook (after the frame steps, so
// parameters set in Update take effect in the same frame). Components register
// themselves while enabled; nothing searches the scene per frame. Poses are
// written on the engine's worker threads, each body by one job; a body's
// joints are its own, so any thread count gives the same pose.
//
// Animators are stepped in their order of registration. A step that stays
// inside its animator (most: no event to call, nothing to move) goes with the
// others like it to the worker threads; one that may reach further runs alone
// on the frame's thread once the gathered steps before it are done, so each
// step sees the world the one-by-one walk would show it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"

namespace wb {

class Engine;
class Animator;
class Animation;
class ProceduralPose;
class Figure;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  // The engine's animation system, added on first use.
  static AnimationSystem& Get();

  void Simulate(float deltaTime) override;

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(Animation* a);
  void Remove(Animation* a);
  void Add(ProceduralPose* p);
  void Remove(ProceduralPose* p);
  void Add(Figure* f);
  void Remove(Figure* f);

  std::size_t animatorCount() const { return animators_.live; }
  // Animator steps so far handed to the worker pool as a batch (whichever
  // thread ran them): the shared path was taken, whatever the scheduler did.
  std::uint64_t pooledSteps() const { return pooledSteps_; }

 private:
  // Registered components; a removal leaves a null slot, compacted after the walk.
  void AdvanceAnimators(float deltaTime, float unscaledDeltaTime);
  void AdvanceGathered(float deltaTime, float unscaledDeltaTime);

  template <class T>
  struct Slots {
    std::vector<T*> items;
    std::size_t live = 0;
    bool holes = false;
    void Add(T* t);
    void Remove(T* t);
    void Compact();
  };

  Engine& engine_;
  Slots<Animator> animators_;
  Slots<Animation> animations_;
  Slots<ProceduralPose> poses_;
  Slots<Figure> figures_;
  std::vector<Animator*> gathered_;        // steps waiting for the worker threads
  std::vector<ProceduralPose*> duePoses_;  // this frame's, kept for their capacity
  std::vector<Figure*> dueFigures_;
  std::vector<std::vector<Figure*>> figureShares_;  // the same, by job
  std::uint32_t frame_ = 0;
  std::uint64_t pooledSteps_ = 0;
};

}  // namespace wb
