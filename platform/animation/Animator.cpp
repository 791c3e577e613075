#include "platform/animation/Animator.h"

#include <algorithm>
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
const std::string kNoState;

}  // namespace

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
  int events = controller_ ? controller_->eventCount() : 0;
  eventBinding_.assign(events, kUnresolved);
  eventReported_.assign(events, 0);
  ResetToDefaults();
}

void Animator::ResetToDefaults() {
  floats_.clear();
  current_ = -1;
  previous_ = -1;
  loops_ = 0;
  frac_ = 0;
  ++playSerial_;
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

int Animator::ParamIndex(std::string_view name, ParamType expected) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    Log::Once(fmt::format("anim-param:{}:{}", controller_ ? controller_->name() : "", name),
              fmt::format("animator on '{}' has no parameter '{}'; ignored", gameObject()->name(), name));
    return -1;
  }
  ParamType type = controller_->parameters()[i].type;
  bool boolish = type != ParamType::Float && expected != ParamType::Float;
  if (type != expected && !boolish) return -1;
  return i;
}

void Animator::SetFloat(std::string_view n, float v) {
  if (int i = ParamIndex(n, ParamType::Float); i >= 0) floats_[i] = v;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (int i = ParamIndex(n, ParamType::Bool); i >= 0) floats_[i] = v ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, ParamType::Trigger); i >= 0) floats_[i] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = ParamIndex(n, ParamType::Trigger); i >= 0) floats_[i] = 0;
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
  auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.function == function; });
  if (it == bindings_.end()) it = bindings_.insert(bindings_.end(), Binding{std::string(function), {}, {}});
  it->target = target;
  it->call = std::move(call);
  std::fill(eventBinding_.begin(), eventBinding_.end(), kUnresolved);
}

void Animator::Fire(int state, int k) {
  int g = controller_->eventStart(state) + k;
  int& b = eventBinding_[g];
  const AnimEvent& e = controller_->states()[state].events[k];
  if (b == kUnresolved) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& x) { return x.function == e.function; });
    b = it == bindings_.end() ? -1 : static_cast<int>(it - bindings_.begin());
  }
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

// Fires the events of `state` whose times lie in [from, to) of normalised time
// measured from the start of the current loop; a non-looping state that has
// reached its end also fires the events at exactly 1.
void Animator::FireEvents(int state, float from, float to, bool loop) {
  const auto& events = controller_->states()[state].events;
  if (events.empty() || !(to > from)) return;
  std::uint32_t serial = playSerial_;
  int lastLoop = loop ? static_cast<int>(std::floor(to)) : 0;
  int firstLoop = std::max(0, lastLoop - kMaxLoopsPerStep);
  for (int k = firstLoop; k <= lastLoop; ++k) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      float t = static_cast<float>(k) + events[i].time;
      bool hit = t >= from && (t < to || (!loop && to >= 1.0f && t <= 1.0f));
      if (!hit) continue;
      Fire(state, static_cast<int>(i));
      // The operation changed the state, switched the animator off or killed it.
      if (serial != playSerial_ || !isActiveAndEnabled() || isDestroyed()) return;
    }
  }
}

// --- Frame ----------------------------------------------------------------------

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!controller_ || current_ < 0) return;
  float real = updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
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

void Animator::AdvanceCurrent(float step) {
  const AnimState& s = controller_->states()[current_];
  float delta = step * s.speed / s.length;
  if (delta < 0) {  // played backwards: time only, no events
    frac_ = std::max(0.0f, frac_ + delta);
    return;
  }
  float from = frac_;
  float to = s.loop ? from + delta : std::min(1.0f, from + delta);
  if (!s.loop && from >= 1.0f) return;  // finished and holding
  int current = current_;
  if (s.loop) {
    int whole = static_cast<int>(std::floor(to));
    loops_ += whole;
    frac_ = to - static_cast<float>(whole);
  } else {
    frac_ = to;
  }
  // Time is settled before events run, so an operation reading it sees this frame.
  FireEvents(current, from, to, s.loop);
}

void Animator::AdvancePrevious(float step, float realStep) {
  if (previous_ < 0) return;
  fadeElapsed_ += std::fabs(realStep * speed);
  if (fadeElapsed_ >= fadeDuration_) {
    previous_ = -1;
    return;
  }
  const AnimState& p = controller_->states()[previous_];
  float t = prevFrac_ + std::max(0.0f, step * p.speed / p.length);
  prevFrac_ = p.loop ? t - std::floor(t) : std::min(1.0f, t);
}

void Animator::ApplyRootMotion(float step) {
  if (!applyRootMotion) return;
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
  if (!s.motion) return;
  float seconds = std::min(frac_, 1.0f) * s.length;
  s.motion->Sample(seconds, *transform());
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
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
}

}  // namespace wb
