/*
 * Builds the tables an Animator plays from: parameters, states with their sorted events, and
 * transitions. Names are turned into positions in these tables as pieces are added, so a
 * transition can refer only to states and parameters that already exist. Adding a state,
 * transition or event also rebuilds the derived tables and raises the revision, which a playing
 * Animator compares with its own copy before each step.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/animation/Animator.h"

namespace wb {

// The name is registered just before the push, so the index found by name is also the position in
// params_; a duplicate is rejected before either grows.
int AnimatorController::AddParam(AnimParam p) {
  if (paramNames_.Add(p.name) < 0) {
    Log::Warn("animator '{}': parameter '{}' added twice", name_, p.name);
    return -1;
  }
  params_.push_back(std::move(p));
  return static_cast<int>(params_.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float v) {
  return AddParam({std::move(name), ParamType::Float, v, false});
}
int AnimatorController::AddBool(std::string name, bool v) {
  return AddParam({std::move(name), ParamType::Bool, 0, v});
}
int AnimatorController::AddTrigger(std::string name) { return AddParam({std::move(name), ParamType::Trigger, 0, false}); }

int AnimatorController::AddState(std::string name, StateDef def) {
  if (stateNames_.Add(name) < 0) {
    Log::Warn("animator '{}': state '{}' added twice", name_, name);
    return -1;
  }
  AnimState s;
  s.hash = Animator::StringToHash(name);
  s.name = std::move(name);
  s.length = def.motion ? def.motion->length : def.clip ? def.clip->length : def.length;
  // Animator divides by the length, so it must be positive; the negated test also catches NaN.
  if (!(s.length > 0)) s.length = 1e-3f;
  // A motion overrides the clip: with both set, looping comes from def and the clip's events are
  // not copied.
  s.loop = def.clip && !def.motion ? def.clip->loop : def.loop;
  s.speed = def.speed;
  s.forwardSpeed = def.forwardSpeed;
  s.pose = def.pose;
  s.motion = std::move(def.motion);
  s.clip = def.clip;
  if (def.clip && !s.motion)
    for (const ClipEvent& e : def.clip->events) s.events.push_back({e.function, std::clamp(e.time, 0.0f, 1.0f)});
  std::stable_sort(s.events.begin(), s.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  hasMotion_ = hasMotion_ || s.motion;
  hasForwardSpeed_ = hasForwardSpeed_ || s.forwardSpeed != 0;
  states_.push_back(std::move(s));
  RenumberEvents();
  // A new state needs its own list, and any-state transitions added earlier must appear in it.
  IndexTransitions();
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddTransition(std::string_view from, std::string_view to, std::vector<AnimCondition> conditions,
                                      TransitionDef def) {
  AnimTransition t;
  t.from = (from.empty() || from == "Any") ? -1 : FindState(from);
  t.to = FindState(to);
  // -1 means both any state and not found, so the text of from is tested again to tell them apart.
  if ((t.from < 0 && !(from.empty() || from == "Any")) || t.to < 0) {
    Log::Warn("animator '{}': transition {} -> {} names an unknown state", name_, from, to);
    return -1;
  }
  for (AnimCondition& c : conditions) {
    c.param = FindParameter(c.parameter);
    if (c.param < 0) {
      Log::Warn("animator '{}': transition {} -> {} uses unknown parameter '{}'", name_, from, to, c.parameter);
      return -1;
    }
  }
  t.conditions = std::move(conditions);
  t.exitTime = def.exitTime;
  t.duration = std::max(0.0f, def.duration);
  transitions_.push_back(std::move(t));
  IndexTransitions();
  return static_cast<int>(transitions_.size()) - 1;
}

// Built with the controller (a handful of states), so a frame step looks only
// at the transitions that can fire.
void AnimatorController::IndexTransitions() {
  ++revision_;
  transitionsFrom_.assign(states_.size(), {});
  timedExits_.assign(states_.size(), 0);
  for (int s = 0; s < static_cast<int>(states_.size()); ++s)
    for (int i = 0; i < static_cast<int>(transitions_.size()); ++i) {
      const AnimTransition& t = transitions_[i];
      // An any-state transition to state 2 is listed for states 0 and 1 but not for 2; an explicit
      // 2 to 2 is kept.
      if (t.from != s && (t.from != -1 || t.to == s)) continue;
      transitionsFrom_[s].push_back(i);
      if (t.exitTime >= 0) timedExits_[s] = 1;
    }
}

bool AnimatorController::AddEvent(std::string_view state, std::string function, float normalizedTime) {
  int s = FindState(state);
  if (s < 0) {
    Log::Warn("animator '{}': event '{}' on unknown state '{}'", name_, function, state);
    return false;
  }
  auto& events = states_[s].events;
  AnimEvent e{std::move(function), std::clamp(normalizedTime, 0.0f, 1.0f)};
  // Stable: events at the same time fire in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimEvent& x) { return t < x.time; });
  events.insert(at, std::move(e));
  RenumberEvents();
  return true;
}

bool AnimatorController::AddEventAtSeconds(std::string_view state, std::string function, float seconds) {
  int s = FindState(state);
  if (s < 0) return AddEvent(state, std::move(function), 0);  // logs
  // In a state 2 seconds long, 0.5 gives 0.25, while 3 gives 1.5, which AddEvent clamps to 1.
  return AddEvent(state, std::move(function), seconds / states_[s].length);
}

int AnimatorController::FindState(std::string_view name) const { return stateNames_.Find(name); }

// States with 2, 0 and 3 events start at 0, 2 and 2, with a count of 5. An insertion shifts the
// starts of later states, so Animator discards its per-event tables when the revision changes.
void AnimatorController::RenumberEvents() {
  ++revision_;
  eventStarts_.resize(states_.size());
  int n = 0;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    eventStarts_[i] = n;
    n += static_cast<int>(states_[i].events.size());
  }
  eventCount_ = n;
}

}  // namespace wb
