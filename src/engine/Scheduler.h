#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace tb {

/// Delayed calls and timed routines, driven by frame time only.
///
/// A delayed call runs on the first frame whose time has reached its due
/// time; a routine runs to its first wait at once when started and resumes
/// the same way. Owners let a controller cancel only its own work.
class Scheduler {
public:
  using Owner = const void*;

  /// Calls `fn` once after `delay` seconds of frame time.
  void Invoke(Owner owner, std::string name, double delay, std::function<void()> fn);
  /// Cancels the pending calls of `owner` named `name` (all of owner's if empty).
  void CancelInvoke(Owner owner, std::string_view name = {});
  bool IsInvoking(Owner owner, std::string_view name) const;

  /// Starts `routine` now: it runs to its first wait before this returns.
  void StartRoutine(Owner owner, std::string name, Routine routine);
  /// Stops every routine of `owner` named `name` (all of owner's if empty).
  /// A routine that stops itself ends at its next wait.
  void StopRoutine(Owner owner, std::string_view name = {});
  bool IsRunning(Owner owner, std::string_view name) const;

  /// Drops everything of `owner` (a controller being destroyed).
  void Forget(Owner owner);
  void Clear();

  /// Moves the clock to the frame now starting, so that work asked for during
  /// the frame (input, updates) counts its delay from this frame's time.
  void SetTime(double now) { now_ = now; }
  /// Sets the current frame time and runs what is due.
  void Tick(double now);
  double now() const { return now_; }

private:
  struct Call {
    Owner owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Task {
    Owner owner;
    std::string name;
    double due;
    double since;  ///< The time it began waiting: even a wait of 0 resumes only on a later frame.
    Routine routine;
    bool stopped = false;
    bool running = false;
  };

  void Step(Task& task);

  double now_ = 0;
  /// No call or routine is due before this, and none was cancelled or stopped (else −∞).
  double nextDue_ = std::numeric_limits<double>::infinity();
  std::uint64_t nextOrder_ = 0;
  std::list<Call> calls_;
  std::list<Task> tasks_;
};

}  // namespace tb
