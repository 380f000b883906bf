#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace tb {

/// A timed routine: a coroutine that waits on frame time with
/// `co_await WaitSeconds{s}`. The scheduler owns and resumes it.
class Routine {
public:
  struct promise_type {
    double waitSeconds = 0;  ///< The wait asked for at the last suspension.
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs to the next wait; returns the seconds it asked to wait.
  double Resume() {
    handle_.promise().waitSeconds = 0;
    handle_.resume();
    return handle_.promise().waitSeconds;
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

private:
  Handle handle_;
};

/// `co_await WaitSeconds{2.5};` suspends the routine for 2.5 s of frame time.
/// A wait of 0 resumes on the next frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
  void await_resume() const noexcept {}
};

}  // namespace tb
