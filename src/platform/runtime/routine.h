#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the behaviour that started it: it keeps
// running while that behaviour is disabled and ends when the behaviour's object is deactivated or
// removed. Inside, `co_await` one of the waits below.
//
//   engine::Routine Blink(Ui* ui) { co_await engine::WaitSeconds{1}; ui->hide(); }
//   startRoutine(Blink(this));

#include <exception>
#include <utility>

#include "platform/runtime/compat.h"

namespace engine {

enum class WaitKind { None, Scaled, Unscaled, NextFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(compat::coroutine_handle<promise_type>::from_promise(*this)); }
    compat::suspend_always initial_suspend() noexcept { return {}; }
    compat::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = compat::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the runtime, which destroys it when it ends.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled game time (stands still at time scale 0).
struct WaitSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Scaled, seconds}}; }
};
// Waits the given seconds of real time, whatever the time scale.
struct WaitUnscaled {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Unscaled, seconds}}; }
};
// Resumes in the next frame.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0}}; }
};

}  // namespace engine
