#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tb {

namespace {
// Frame times are sums of 1/60; a due time reached up to this much early counts as reached.
constexpr double kTimeSlack = 1e-9;

bool Matches(const void* owner, std::string_view name, const void* o, const std::string& n) {
  return owner == o && (name.empty() || name == n);
}
}  // namespace

void Scheduler::Invoke(Owner owner, std::string name, double delay, std::function<void()> fn) {
  calls_.push_back(Call{owner, std::move(name), now_ + delay, nextOrder_++, std::move(fn)});
  nextDue_ = std::min(nextDue_, calls_.back().due);
}

void Scheduler::CancelInvoke(Owner owner, std::string_view name) {
  for (auto& c : calls_)
    if (Matches(owner, name, c.owner, c.name)) {
      c.cancelled = true;
      nextDue_ = -std::numeric_limits<double>::infinity();  // it goes on the next frame
    }
}

bool Scheduler::IsInvoking(Owner owner, std::string_view name) const {
  for (const auto& c : calls_)
    if (!c.cancelled && Matches(owner, name, c.owner, c.name)) return true;
  return false;
}

void Scheduler::StartRoutine(Owner owner, std::string name, Routine routine) {
  if (!routine.valid()) return;
  tasks_.push_back(Task{owner, std::move(name), now_, now_, std::move(routine)});
  Step(tasks_.back());
}

void Scheduler::StopRoutine(Owner owner, std::string_view name) {
  for (auto& t : tasks_)
    if (Matches(owner, name, t.owner, t.name)) {
      t.stopped = true;
      nextDue_ = -std::numeric_limits<double>::infinity();  // its locals are released on the next frame
    }
}

bool Scheduler::IsRunning(Owner owner, std::string_view name) const {
  for (const auto& t : tasks_)
    if (!t.stopped && !t.routine.done() && Matches(owner, name, t.owner, t.name)) return true;
  return false;
}

void Scheduler::Forget(Owner owner) {
  CancelInvoke(owner);
  StopRoutine(owner);
}

void Scheduler::Clear() {
  for (auto& c : calls_) c.cancelled = true;
  for (auto& t : tasks_) t.stopped = true;
  nextDue_ = -std::numeric_limits<double>::infinity();
}

void Scheduler::Step(Task& task) {
  if (task.stopped || task.routine.done()) return;
  task.running = true;
  double wait = task.routine.Resume();
  task.running = false;
  task.due = now_ + wait;
  task.since = now_;
  nextDue_ = std::min(nextDue_, task.due);
}

void Scheduler::Tick(double now) {
  now_ = now;
  // Most frames nothing is due and nothing was cancelled or stopped: the
  // lists are walked only then.
  if (now_ + kTimeSlack < nextDue_) return;

  // Delayed calls, earliest first; calls made while these run wait for a later frame.
  std::vector<std::list<Call>::iterator> due;
  for (auto it = calls_.begin(); it != calls_.end(); ++it)
    if (!it->cancelled && it->due <= now_ + kTimeSlack) due.push_back(it);
  std::stable_sort(due.begin(), due.end(), [](auto a, auto b) { return a->due < b->due; });
  for (auto it : due) {
    if (it->cancelled) continue;  // cancelled by an earlier call of this frame
    it->cancelled = true;
    auto fn = std::move(it->fn);
    fn();
  }
  calls_.remove_if([](const Call& c) { return c.cancelled; });

  // Routines in the order they were started. One that began its wait during
  // this frame (started by an update or a call, or by a routine) waits at
  // least until the next frame.
  std::size_t count = tasks_.size();
  auto it = tasks_.begin();
  for (std::size_t i = 0; i < count && it != tasks_.end(); ++i, ++it)
    if (!it->stopped && !it->routine.done() && it->due <= now_ + kTimeSlack && it->since < now_ - kTimeSlack)
      Step(*it);
  tasks_.remove_if([](const Task& t) { return !t.running && (t.stopped || t.routine.done()); });
  nextDue_ = std::numeric_limits<double>::infinity();
  for (const Call& c : calls_) nextDue_ = std::min(nextDue_, c.due);
  for (const Task& t : tasks_) nextDue_ = std::min(nextDue_, t.due);
}

}  // namespace tb
