#include "platform/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationSystem.h"

namespace wb {

namespace {
// One frame never fires more than this many loops of events (a stall or a
// huge speed would otherwise flood the game with calls).
constexpr int kMaxLoopsPerStep = 16;
// currentStateName returns a reference, so the no-state case needs a string that outlives the
// call.
const std::string kNoState;

// Calls hit(i) for each event of `events` whose time lies in [from, to) of
// normalised time measured from the start of the current loop, in order, until
// hit returns false; a non-looping state that has reached its end also takes
// the events at exactly 1.
template <class F>
void ForEachCrossed(const std::vector<AnimEvent>& events, float from, float to, bool loop, F hit) {
  if (events.empty() || !(to > from)) return;
  int lastLoop = loop ? static_cast<int>(std::floor(to)) : 0;
  int firstLoop = std::max(0, lastLoop - kMaxLoopsPerStep);
  for (int k = firstLoop; k <= lastLoop; ++k) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      float t = static_cast<float>(k) + events[i].time;
      bool crossed = t >= from && (t < to || (!loop && to >= 1.0f && t <= 1.0f));
      if (crossed && !hit(static_cast<int>(i))) return;
    }
  }
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^32 by definition, and bytes are read as unsigned char so that
// the sign of char can't change the result.
std::uint32_t Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// --- Lifecycle --------------------------------------------------------------

void Animator::Awake() { system_ = &AnimationSystem::Get(); }

// The first enable skips the reset, so a state or parameter set before it is kept; later ones
// reset unless keepStateOnDisable is set.
void Animator::OnEnable() {
  if (wasEnabled_ && !keepStateOnDisable) ResetToDefaults();
  wasEnabled_ = true;
  if (system_) system_->Add(this);
}

void Animator::OnDisable() {
  if (system_) system_->Remove(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  revision_ = controller_ ? controller_->revision() : 0;
  int events = controller_ ? controller_->eventCount() : 0;
  eventBinding_.assign(events, kUnresolved);
  eventReported_.assign(events, 0);
  ResetToDefaults();
}

// A controller is meant to be complete before it is played, but one that
// gains states, transitions or events later is followed: the events'
// tables are made anew, and what was worked out from the old ones is dropped.
void Animator::FollowController() {
  if (revision_ == controller_->revision()) return;
  revision_ = controller_->revision();
  const int events = controller_->eventCount();
  eventBinding_.assign(events, kUnresolved);
  eventReported_.assign(events, 0);
  settled_ = false;
  quietState_ = current_ < 0 || controller_->states()[current_].events.empty();
}

void Animator::ResetToDefaults() {
  floats_.clear();
  current_ = -1;
  previous_ = -1;
  loops_ = 0;
  frac_ = 0;
  ++playSerial_;
  settled_ = false;
  quietState_ = true;
  if (!controller_) return;
  for (const AnimParam& p : controller_->parameters())
    floats_.push_back(p.type == ParamType::Float ? p.defaultFloat : (p.defaultBool ? 1.0f : 0.0f));
  if (!controller_->states().empty()) EnterState(0, 0, 0);
}

// --- States -----------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) { CrossFade(state, 0, normalizedTime); }

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Log::Once(fmt::format("anim-state:{}:{}", controller_ ? controller_->name() : "", state),
              fmt::format("animator on '{}' has no state '{}'; Play ignored", name(), state));
    return;
  }
  // Only kKeepTime leaves a running state untouched; an explicit time, even 0, restarts it.
  if (normalizedTime == kKeepTime) {
    if (s == current_) return;
    normalizedTime = 0;
  }
  EnterState(s, normalizedTime, seconds);
}

void Animator::EnterState(int state, float normalizedTime, float fadeSeconds) {
  if (fadeSeconds > 0 && current_ >= 0 && current_ != state) {
    previous_ = current_;
    prevFrac_ = frac_;
    fadeDuration_ = fadeSeconds;
    fadeElapsed_ = 0;
  } else {
    previous_ = -1;
  }
  current_ = state;
  float t = std::max(0.0f, normalizedTime);
  const AnimState& s = controller_->states()[state];
  if (!s.loop) t = std::min(t, 1.0f);
  loops_ = s.loop ? static_cast<int>(std::floor(t)) : 0;
  frac_ = s.loop ? t - std::floor(t) : t;
  ++playSerial_;
  settled_ = false;
  if (quietState_ != s.events.empty()) quietState_ = s.events.empty();
  ApplyMotion();
}

const AnimState* Animator::currentState() const {
  return current_ >= 0 ? &controller_->states()[current_] : nullptr;
}
const AnimState* Animator::previousState() const {
  return previous_ >= 0 ? &controller_->states()[previous_] : nullptr;
}
float Animator::blendWeight() const {
  if (previous_ < 0 || fadeDuration_ <= 0) return 1;
  // With 0.05 s elapsed of a 0.2 s fade, the current state weighs 0.25 and the previous one 0.75.
  return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}
bool Animator::IsInState(std::string_view name) const {
  const AnimState* s = currentState();
  return s && s->name == name;
}
const std::string& Animator::currentStateName() const {
  const AnimState* s = currentState();
  return s ? s->name : kNoState;
}
std::uint32_t Animator::currentStateHash() const {
  const AnimState* s = currentState();
  return s ? s->hash : 0;
}

// --- Parameters ---------------------------------------------------------------

// Called every frame by the characters, so the lookup stays in line and the
// log line for a missing name is built out of it.
inline int Animator::ParamIndex(std::string_view name, ParamType expected) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    ReportMissingParam(name);
    return -1;
  }
  ParamType type = controller_->parameters()[i].type;
  bool boolish = type != ParamType::Float && expected != ParamType::Float;
  if (type != expected && !boolish) return -1;
  return i;
}

void Animator::ReportMissingParam(std::string_view name) const {
  Log::Once(fmt::format("anim-param:{}:{}", controller_ ? controller_->name() : "", name),
            fmt::format("animator on '{}' has no parameter '{}'; ignored", gameObject()->name(), name));
}

// The game sets most parameters every frame to the value they had: that
// writes nothing, and a value equal to the old one leaves the transitions as
// they were.
void Animator::SetParam(int i, float v) {
  float& slot = floats_[i];
  if (std::bit_cast<std::uint32_t>(slot) == std::bit_cast<std::uint32_t>(v)) return;
  if (!(slot == v)) settled_ = false;
  slot = v;
}

void Animator::SetFloat(std::string_view n, float v) {
  if (int i = ParamIndex(n, ParamType::Float); i >= 0) SetParam(i, v);
}
void Animator::SetBool(std::string_view n, bool v) {
  if (int i = ParamIndex(n, ParamType::Bool); i >= 0) SetParam(i, v ? 1.0f : 0.0f);
}
void Animator::SetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, ParamType::Trigger); i >= 0) SetParam(i, 1);
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, ParamType::Trigger); i >= 0) SetParam(i, 0);
}
float Animator::GetFloat(std::string_view n) const {
  int i = ParamIndex(n, ParamType::Float);
  return i >= 0 ? floats_[i] : 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = ParamIndex(n, ParamType::Bool);
  return i >= 0 && floats_[i] != 0;
}

// --- Events -------------------------------------------------------------------

void Animator::BindCall(std::string_view function, Component* target, std::function<void()> call) {
  // Binding a name again overwrites its entry in place, so one function name has one operation.
  auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.function == function; });
  if (it == bindings_.end()) it = bindings_.insert(bindings_.end(), Binding{std::string(function), {}, {}});
  it->target = target;
  it->call = std::move(call);
  // Events already cached as having no binding must be looked up again, or a late Bind would not
  // reach them.
  std::fill(eventBinding_.begin(), eventBinding_.end(), kUnresolved);
}

int Animator::BindingOf(int state, int k) {
  int& b = eventBinding_[controller_->eventStart(state) + k];
  if (b == kUnresolved) {
    const AnimEvent& e = controller_->states()[state].events[k];
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& x) { return x.function == e.function; });
    b = it == bindings_.end() ? -1 : static_cast<int>(it - bindings_.begin());
  }
  return b;
}

// An event that calls nothing and whose missing operation is already logged.
bool Animator::Inert(int state, int k) {
  int b = BindingOf(state, k);
  return (b < 0 || !bindings_[b].target) && eventReported_[controller_->eventStart(state) + k];
}

void Animator::Fire(int state, int k) {
  int g = controller_->eventStart(state) + k;
  int b = BindingOf(state, k);
  const AnimEvent& e = controller_->states()[state].events[k];
  if (b < 0 || !bindings_[b].target) {
    if (!eventReported_[g]) {
      eventReported_[g] = 1;
      const std::string& state_name = controller_->states()[state].name;
      Log::Once(fmt::format("anim-event:{}:{}:{}", controller_->name(), state_name, e.function),
                fmt::format("animation event '{}' of state '{}' on '{}' has no bound operation; skipped",
                            e.function, state_name, gameObject()->name()));
    }
    return;
  }
  bindings_[b].call();
}

void Animator::FireEvents(int state, float from, float to, bool loop) {
  const std::uint32_t serial = playSerial_;
  ForEachCrossed(controller_->states()[state].events, from, to, loop, [&](int i) {
    Fire(state, i);
    // The operation changed the state, switched the animator off or killed it.
    return serial == playSerial_ && isActiveAndEnabled() && !isDestroyed();
  });
}

// --- Frame ----------------------------------------------------------------------

float Animator::RealStep(float deltaTime, float unscaledDeltaTime) const {
  return updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!controller_) return;
  FollowController();
  if (current_ < 0) return;
  float real = RealStep(deltaTime, unscaledDeltaTime);
  if (real == 0) return;  // paused game: no time, no events, no transitions
  float step = real * speed;
  std::uint32_t serial = playSerial_;
  AdvanceCurrent(step);
  if (serial != playSerial_ || !isActiveAndEnabled()) return;
  AdvancePrevious(step, real);
  ApplyRootMotion(step);
  ApplyMotion();
  CheckTransitions();
}

// What it stays inside: the animator's own time, parameters and state. The
// walk ahead of the step is the one FireEvents takes, over the same span.
// Most steps are told by the first lines, which read none of what the steps
// on the worker threads write.
bool Animator::StepStaysInside(float deltaTime, float unscaledDeltaTime) {
  if (!controller_) return true;
  FollowController();
  if (controller_->hasMotion() || (applyRootMotion && controller_->hasForwardSpeed())) return false;
  if (quietState_) return true;
  const float real = RealStep(deltaTime, unscaledDeltaTime);
  if (real == 0 || current_ < 0) return true;
  const AnimState& s = controller_->states()[current_];
  const Span span = CurrentSpan(real * speed);
  if (!span.events) return true;
  bool inside = true;
  ForEachCrossed(s.events, span.from, span.to, s.loop, [&](int i) { return inside = Inert(current_, i); });
  return inside;
}

Animator::Span Animator::CurrentSpan(float step) const {
  const AnimState& s = controller_->states()[current_];
  const float delta = step * s.speed / s.length;
  if (delta < 0) return {frac_, std::max(0.0f, frac_ + delta), false};  // played backwards: time only
  if (!s.loop && frac_ >= 1.0f) return {frac_, frac_, false};           // finished and holding
  return {frac_, s.loop ? frac_ + delta : std::min(1.0f, frac_ + delta), true};
}

void Animator::AdvanceCurrent(float step) {
  const AnimState& s = controller_->states()[current_];
  const Span span = CurrentSpan(step);
  if (!span.events) {
    frac_ = span.to;
    return;
  }
  int current = current_;
  if (s.loop) {
    int whole = static_cast<int>(std::floor(span.to));
    loops_ += whole;
    frac_ = span.to - static_cast<float>(whole);
  } else {
    frac_ = span.to;
  }
  // Time is settled before events run, so an operation reading it sees this frame.
  FireEvents(current, span.from, span.to, s.loop);
}

void Animator::AdvancePrevious(float step, float realStep) {
  if (previous_ < 0) return;
  // The absolute value lets a fade finish when speed is negative; at speed 0 it stands still.
  fadeElapsed_ += std::fabs(realStep * speed);
  if (fadeElapsed_ >= fadeDuration_) {
    previous_ = -1;
    return;
  }
  // The outgoing state keeps moving but fires no events, and it holds its time when played
  // backwards.
  const AnimState& p = controller_->states()[previous_];
  float t = prevFrac_ + std::max(0.0f, step * p.speed / p.length);
  prevFrac_ = p.loop ? t - std::floor(t) : std::min(1.0f, t);
}

void Animator::ApplyRootMotion(float step) {
  if (!applyRootMotion || !controller_->hasForwardSpeed()) return;
  const AnimState& s = controller_->states()[current_];
  float w = blendWeight();
  float v = s.forwardSpeed * s.speed * w;
  if (const AnimState* p = previousState()) v += p->forwardSpeed * p->speed * (1 - w);
  if (v == 0 || step == 0) return;
  Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * (v * step));
}

void Animator::ApplyMotion() {
  const AnimState& s = controller_->states()[current_];
  // Only the current state's clip is sampled; a fade doesn't blend two clips here.
  if (!s.motion) return;
  float seconds = std::min(frac_, 1.0f) * s.length;
  s.motion->Sample(seconds, *transform());
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
  // An empty list holds, which lets a transition depend on its exit time alone. c.param was
  // resolved by AddTransition.
  for (const AnimCondition& c : t.conditions) {
    float v = floats_[c.param];
    bool ok = false;
    switch (c.op) {
      case CondOp::Greater: ok = v > c.threshold; break;
      case CondOp::Less: ok = v < c.threshold; break;
      case CondOp::True: ok = v != 0; break;
      case CondOp::False: ok = v == 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first transition (in the order added) whose exit time and conditions
// hold moves to its state; the triggers it tested are used up.
void Animator::CheckTransitions() {
  if (settled_) return;
  const auto& all = controller_->transitions();
  for (int index : controller_->transitionsFrom(current_)) {
    const AnimTransition& t = all[index];
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
    if (t.exitTime < 0 && t.conditions.empty()) continue;  // would fire every frame
    if (!ConditionsHold(t)) continue;
    for (const AnimCondition& c : t.conditions)
      if (controller_->parameters()[c.param].type == ParamType::Trigger) floats_[c.param] = 0;
    EnterState(t.to, 0, t.duration);
    return;
  }
  settled_ = !controller_->hasTimedExit(current_);
}

}  // namespace wb
