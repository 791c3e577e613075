#pragma once
// Plays an AnimatorController on its object: one current state (plus the state
// it is fading out of), float/bool/trigger parameters, playback speed, root
// motion and animation events. Advanced by AnimationSystem in the engine's
// Simulate hook with the scaled frame time, so a time scale of 0 freezes it
// (UpdateMode::UnscaledTime keeps UI pop-ups moving in a paused game).
//
// Events call operations bound by name, usually in the owner's Awake (when the
// object comes from a template, every component exists by then) or Start:
//   animator->Bind("Hit", this, &ZombieController::Hit);
// An event fires once per loop of its state when its time is crossed: at any
// speed, and when one frame jumps over several events (or loops) every one
// fires, in order. An event with no bound operation is logged once and skipped.
// An operation that plays another state stops the rest of that frame's events.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/animation/AnimatorController.h"

namespace wb {

class AnimationSystem;

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  // Play's default: keep the time when already in that state, else start at 0,
  // so a frame step may ask for its state every frame without restarting it.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1;               // multiplies every state's speed
  bool applyRootMotion = false;  // a state's forwardSpeed moves the object along its forward
  UpdateMode updateMode = UpdateMode::Normal;
  // Off: switching the object (or the animator) off and on again returns to
  // the default state with default parameters.
  bool keepStateOnDisable = false;

  // Sets the controller and enters its default state (the first one added).
  void SetController(AnimatorControllerPtr controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Unknown state names are logged once and ignored.
  void Play(std::string_view state, float normalizedTime = kKeepTime);
  // Fades from the current state into `state` over `seconds`.
  void CrossFade(std::string_view state, float seconds, float normalizedTime = kKeepTime);

  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  bool IsInState(std::string_view name) const;
  const std::string& currentStateName() const;
  std::uint32_t currentStateHash() const;
  const AnimState* currentState() const;
  // Completed loops plus the fraction of the current one (1 at the end of a non-looping state).
  float normalizedTime() const { return static_cast<float>(loops_) + frac_; }
  // The state being faded out (null when none), its loop fraction, and the
  // weight of the current state in [0, 1].
  const AnimState* previousState() const;
  float previousFraction() const { return prevFrac_; }
  float blendWeight() const;

  template <class T>
  void Bind(std::string_view function, T* target, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "animation events call components");
    BindCall(function, target, [target, method] { (target->*method)(); });
  }
  void BindCall(std::string_view function, Component* target, std::function<void()> call);

  // FNV-1a of the name: stable across runs and platforms.
  static std::uint32_t StringToHash(std::string_view name);

  // One frame of animation; called by AnimationSystem.
  void Advance(float deltaTime, float unscaledDeltaTime);
  // Whether the coming Advance stays inside this animator: no event that
  // calls an operation or logs, no move of the object. Asked on the frame's
  // thread just before the step; such steps may run side by side on any thread.
  bool StepStaysInside(float deltaTime, float unscaledDeltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Binding {
    std::string function;
    Ref<Component> target;
    std::function<void()> call;
  };
  static constexpr int kUnresolved = -2;

  // The current state's loop time over a step, [from, to); `events`: the
  // step runs forwards, so the events crossed fire.
  struct Span {
    float from, to;
    bool events;
  };

  void EnterState(int state, float normalizedTime, float fadeSeconds);
  void ResetToDefaults();
  void FollowController();
  int ParamIndex(std::string_view name, ParamType expected) const;
  [[gnu::noinline, gnu::cold]] void ReportMissingParam(std::string_view name) const;
  void SetParam(int index, float value);
  float RealStep(float deltaTime, float unscaledDeltaTime) const;
  Span CurrentSpan(float step) const;
  void AdvanceCurrent(float step);
  void AdvancePrevious(float step, float realStep);
  void FireEvents(int state, float from, float to, bool loop);
  void Fire(int state, int eventInState);
  int BindingOf(int state, int eventInState);
  bool Inert(int state, int eventInState);
  void ApplyRootMotion(float step);
  void ApplyMotion();
  void CheckTransitions();
  bool ConditionsHold(const AnimTransition& t) const;

  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  bool registered_ = false;
  bool wasEnabled_ = false;

  // What the game's own thread reads every frame (parameters) comes before
  // what a worker's step writes every frame (time and state), more than a
  // cache line apart, so neither thread takes the line from the other.
  AnimatorControllerPtr controller_;
  std::uint32_t revision_ = 0;  // the controller's, when the tables below were made
  std::vector<float> floats_;   // per parameter (bools and triggers as 0/1)
  bool quietState_ = true;      // the current state has no events (or there is none)
  std::vector<Binding> bindings_;
  std::vector<int> eventBinding_;   // per controller event: binding index, -1 none, kUnresolved
  std::vector<char> eventReported_;  // per controller event: missing binding already logged

  int current_ = -1;
  int loops_ = 0;
  float frac_ = 0;
  int previous_ = -1;
  float prevFrac_ = 0;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  std::uint32_t playSerial_ = 0;  // changes whenever the state is changed
  // No transition out of the current state can fire until a parameter or the
  // state changes: its transitions all failed on these values and none waits
  // for an exit time.
  bool settled_ = false;
};

}  // namespace wb
