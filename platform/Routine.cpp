/*
 * Connects co_await to the engine's frame loop. Each await_suspend only writes down, in the
 * awaiting routine's promise, what must happen before it may resume. Deadlines are absolute times,
 * and `kind` tells which clock they belong to.
 */
#include "platform/Routine.h"

#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the game goes on.
  try {
    // Rethrowing the exception in flight is how its type is found. Returning normally then takes
    // the coroutine to final_suspend, which sets `done`, so a waiting parent is released after a
    // failure too.
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  // Ownership leaves this Routine here, or its destructor would destroy the child's frame. The
  // parent shares the `done` flag, which therefore outlives that frame.
  Handle child = release();
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, -1, {}, child.promise().done};
  Engine::Current().StartChildRoutine(child);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().wait.kind = RoutineWait::Kind::NextFrame; }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::GameSeconds;
  w.until = Engine::Current().time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = Engine::Current().unscaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  // await_ready has already called the predicate once, so a condition that holds at the start
  // never suspends the routine.
  w.predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::While;
  w.predicate = predicate;
}

}  // namespace wb
