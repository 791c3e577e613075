#pragma once
// An animator state machine as plain data: named states (clip length, looping,
// playback speed, optional root-motion speed, pose style, events) and
// transitions guarded by float/bool/trigger parameters. Names are resolved to
// indices when a piece is added, so the Animator never compares strings in a
// frame step. Build it once per character kind and share it (shared_ptr).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/NameIndex.h"
#include "platform/animation/SkeletonClip.h"

namespace wb {

// How ProceduralPose moves the limbs while a state plays.
enum class PoseStyle {
  None,        // limbs held at their rest pose
  Idle,        // slight breathing
  Walk,        // legs and arms swing, one stride per loop
  Run,         // wider swing, chest leaning forward
  ZombieWalk,  // arms held forward, shuffling legs
  Attack,      // arms raised, then struck down
  Dance,       // arms out, hips swaying
  Cheer,       // arms up, bouncing
  Kiss,        // leaning in, arms forward
  Float,       // arms and legs spread, drifting
  Aim,         // bow arm forward, draw arm pulled back
  Sword,       // one arm swings across
};

enum class ParamType { Float, Bool, Trigger };

struct AnimParam {
  std::string name;
  ParamType type = ParamType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

enum class CondOp { Greater, Less, True, False };

struct AnimCondition {
  std::string parameter;
  CondOp op = CondOp::True;
  float threshold = 0;  // for Greater / Less
  int param = -1;       // resolved index
};

// Calls the operation bound under `function` on the animator's object.
struct AnimEvent {
  std::string function;
  float time = 0;  // normalised, 0..1 of one loop
};

struct AnimState {
  std::string name;
  std::uint32_t hash = 0;    // Animator::StringToHash(name), filled on add
  float length = 1;          // seconds of one loop at speed 1 (> 0)
  bool loop = true;
  float speed = 1;           // multiplies the animator's speed
  float forwardSpeed = 0;    // root motion along the object's forward, units/s at speed 1
  PoseStyle pose = PoseStyle::None;
  AnimationClipPtr motion;   // optional transform motion of the object itself
  SkeletonClipPtr clip;      // optional skeleton clip a Figure plays
  std::vector<AnimEvent> events;  // kept sorted by time
};

struct AnimTransition {
  int from = -1;  // state index; -1: from any state (never into the state it is in)
  int to = -1;
  std::vector<AnimCondition> conditions;  // all must hold
  float exitTime = -1;  // normalised time of the loop from which it may fire; < 0: any time
  float duration = 0.1f;  // cross-fade, seconds
};

// Options of AddState with their defaults.
struct StateDef {
  float length = 1;
  bool loop = true;
  float speed = 1;
  float forwardSpeed = 0;
  PoseStyle pose = PoseStyle::None;
  AnimationClipPtr motion{};  // when set, its length is the state's length
  // When set (and no motion): its length, looping and events are the state's.
  SkeletonClipPtr clip{};
};

struct TransitionDef {
  float exitTime = -1;
  float duration = 0.1f;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "controller") : name_(std::move(name)) {}

  // Each returns the new index, or -1 (logged) for a duplicate or unknown name.
  int AddFloat(std::string name, float defaultValue = 0);
  int AddBool(std::string name, bool defaultValue = false);
  int AddTrigger(std::string name);
  // The first state added is the default state.
  int AddState(std::string name, StateDef def = {});
  // `from` may be "" or "Any" for a transition from any state.
  int AddTransition(std::string_view from, std::string_view to, std::vector<AnimCondition> conditions,
                    TransitionDef def = {});
  // An event at a normalised time (0..1) or at seconds into the state.
  bool AddEvent(std::string_view state, std::string function, float normalizedTime);
  bool AddEventAtSeconds(std::string_view state, std::string function, float seconds);

  const std::string& name() const { return name_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const { return paramNames_.Find(name); }
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<AnimParam>& parameters() const { return params_; }
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  // The transitions that may leave `state` (its own and the any-state ones), in the order added.
  const std::vector<int>& transitionsFrom(int state) const { return transitionsFrom_[state]; }
  // Events of every state in one list: state s owns [eventStart(s), eventStart(s) + events.size()).
  int eventStart(int state) const { return eventStarts_[state]; }
  int eventCount() const { return eventCount_; }
  // Whether a transition out of `state` waits for an exit time (so whether
  // it may fire depends on the time as well as on the parameters).
  bool hasTimedExit(int state) const { return timedExits_[state] != 0; }
  // Whether any state moves the object: a motion clip, or a forward speed
  // for an animator with root motion on.
  bool hasMotion() const { return hasMotion_; }
  bool hasForwardSpeed() const { return hasForwardSpeed_; }
  // Changes whenever a state, transition or event is added, so an animator
  // already playing the controller knows to look at it again.
  std::uint32_t revision() const { return revision_; }

 private:
  int AddParam(AnimParam p);
  void RenumberEvents();
  void IndexTransitions();

  std::string name_;
  std::vector<AnimParam> params_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::vector<std::vector<int>> transitionsFrom_;  // by state
  std::vector<char> timedExits_;                   // by state
  NameIndex stateNames_, paramNames_;
  bool hasMotion_ = false, hasForwardSpeed_ = false;
  std::uint32_t revision_ = 0;
  std::vector<int> eventStarts_;
  int eventCount_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Shorthands for conditions.
inline AnimCondition IfTrue(std::string p) { return {std::move(p), CondOp::True, 0, -1}; }
inline AnimCondition IfFalse(std::string p) { return {std::move(p), CondOp::False, 0, -1}; }
inline AnimCondition IfGreater(std::string p, float v) { return {std::move(p), CondOp::Greater, v, -1}; }
inline AnimCondition IfLess(std::string p, float v) { return {std::move(p), CondOp::Less, v, -1}; }

}  // namespace wb
