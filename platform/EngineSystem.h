#pragma once
// A facility plugged into the frame loop (input, navigation, animation, audio,
// physics, rendering). The engine calls each hook at its fixed place in the
// frame; see Engine::Step for the order. Systems run in the order added.

namespace wb {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before any component runs: poll devices, latch input.
  virtual void BeginFrame() {}
  // After frame steps, routines and delayed calls: navigation, animation, audio.
  virtual void Simulate(float /*deltaTime*/) {}
  // One fixed physics step, after the components' FixedUpdate; contact
  // callbacks are delivered here, after the step.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // After the after-frame steps and the end-of-frame destroys: draw.
  virtual void Render() {}
  // A scene was unloaded (its objects are gone) or a new one became active.
  virtual void OnSceneChanged() {}
};

}  // namespace wb
