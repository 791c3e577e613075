#pragma once
// Timed routines: C++20 coroutines run by the engine inside the frame loop.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);   // game time: never resumes while time scale is 0
//     co_await NextFrame();            // the next frame, whatever the time scale
//     co_await WaitUntil([&] { return ready; });
//     co_await Child();                // runs Child to its end first
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Afterwards it resumes in the
// routine phase of the frame (see Engine::Step). It is owned by the component
// that started it and ends with that component or when its object is switched off.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace wb {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, While, Child };
  Kind kind = Kind::None;
  float until = 0;  // game or unscaled time at which it may resume
  int frame = -1;   // frame in which it suspended; it never resumes in that frame
  std::function<bool()> predicate;
  std::shared_ptr<bool> childDone;  // set when a child routine has ended
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await of a routine inside a routine: the child runs to its end first.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables. Each records its wait on the awaiting routine's promise.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
// Counts unscaled time, so it runs on while the game is paused.
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
};
struct WaitWhile : WaitBase {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) const;
};

}  // namespace wb
