// Delayed calls and timed routines, driven by a real scene so that the frame
// order (input, updates, scheduler, animators) is the one the game runs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ProbeController.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace tb {
namespace {

using test::Probe;
using test::RunToFrame;
using Frames = std::vector<long long>;

/// Where a test starts its work: in Start (frame 0, time 0), or in the Update of `frame`.
struct StartAt {
  // The first frame that runs updates is 1, so 0 is free to stand for Start.
  long long frame = 0;  ///< 0: in Start.
};

/// A scene with one probe that runs `work` at `at`.
struct Rig {
  // Declared first because the probe and the scheduler are taken from it. Work given to the rig
  // captures it by address, so it must stay in place while the scene runs.
  Scene scene{"Test"};
  Probe& probe = scene.Add<Probe>();
  Scheduler& sched = scene.scheduler();

  // Uses the probe's single Start or Update hook, so a second call for the same hook replaces the
  // first. It has to be called before the scene's first frame, or a Start has already passed.
  void At(StartAt at, std::function<void()> work) {
    if (at.frame == 0) {
      probe.onStart = std::move(work);
    } else {
      // Update runs on every frame; the equality test is what makes the work run once.
      probe.onUpdate = [this, at, work = std::move(work)] {
        if (scene.frame() == at.frame) work();
      };
    }
  }
};

/// Marks its start, then each resume after the waits, with the scene's frame.
Routine Waits(Scene* scene, Frames* marks, std::vector<double> waits) {
  // Runs inside StartRoutine, before the first wait, so n waits leave n + 1 marks. The waits are
  // passed by value and live in the coroutine's frame, as the caller's list is gone by the first
  // resume; the scene and the marks are only pointed to and must outlive the routine.
  marks->push_back(scene->frame());
  for (double w : waits) {
    co_await WaitSeconds{w};
    marks->push_back(scene->frame());
  }
}

// ---------------------------------------------------------------- delayed calls

TEST(SchedulerInvoke, FiresOnTheFirstFrameWhoseTimeReachesTheDueTime) {
  struct Case {
    double delay;
    StartAt at;
    long long expectFrame;
  };
  // A delay that falls between frames goes to the later one: 0.46 s is 27.6 frames and fires on
  // 28, 0.017 s is 1.02 and fires on 2. Asked for at frame 10, 0.46 s gives 37.6 and so 38. A
  // delay of 0 fires on the next scheduler step, frame 1.
  const Case cases[] = {
      {0.5, {0}, 30},       {0.46, {0}, 28},  {1.0 / 60, {0}, 1}, {0.0, {0}, 1},
      {0.2, {0}, 12},       {2.0, {0}, 120},  {0.017, {0}, 2},
      // Asked for during a frame's update: the delay counts from that frame's time.
      {0.5, {10}, 40},      {0.46, {10}, 38}, {0.2, {100}, 112},  {1.0 / 60, {7}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " asked at frame " << c.at.frame);
    Rig rig;
    Frames fired;
    rig.At(c.at, [&] { rig.sched.Invoke(&rig.probe, "Call", c.delay, [&] { fired.push_back(rig.scene.frame()); }); });
    // The extra 60 frames show that a call fires once and is then gone.
    RunToFrame(rig.scene, c.expectFrame + 60);
    EXPECT_EQ(fired, Frames{c.expectFrame});
  }
}

// Each step starts from the frame that the last one fired on, so a single step that rounding
// pushed to the seventh frame would delay all that follow. Step 600 is due at frame 3600, inside
// the 3700 run.
TEST(SchedulerInvoke, ChainedTenthsOfASecondStaySixFramesApartWithoutDrift) {
  Rig rig;
  Frames fired;
  // Held in a std::function so that the body can name itself when it asks for the next step. It is
  // captured by reference and must outlive the run.
  std::function<void()> tick = [&] {
    fired.push_back(rig.scene.frame());
    if (fired.size() < 600) rig.sched.Invoke(&rig.probe, "Tick", 0.1, tick);
  };
  rig.At({0}, [&] { rig.sched.Invoke(&rig.probe, "Tick", 0.1, tick); });
  RunToFrame(rig.scene, 3700);
  ASSERT_EQ(fired.size(), 600u);
  for (std::size_t i = 0; i < fired.size(); ++i) ASSERT_EQ(fired[i], 6 * static_cast<long long>(i + 1)) << "step " << i;
}

TEST(SchedulerInvoke, FrameTimesSummedStepByStepStillReachTheirDueTimes) {
  // A front end that adds 1/60 per frame instead of multiplying collects rounding error.
  Scheduler sched;
  // An owner is only an address that tells callers apart; the value of the int is never used.
  int owner = 0;
  long long frame = 0;
  Frames fired;
  std::function<void()> tick = [&] {
    fired.push_back(frame);
    sched.Invoke(&owner, "Tick", 0.1, tick);
  };
  sched.Invoke(&owner, "Tick", 0.1, tick);
  double t = 0;
  for (frame = 1; frame <= 3600; ++frame) {
    // The sum drifts away from frame / 60 by tiny amounts, and may lie just below a due time on
    // the frame that should reach it. The scheduler has to tolerate that, or a step would take 7
    // frames instead of 6.
    t += 1.0 / 60;
    sched.Tick(t);
  }
  ASSERT_EQ(fired.size(), 600u);
  for (std::size_t i = 0; i < fired.size(); ++i) ASSERT_EQ(fired[i], 6 * static_cast<long long>(i + 1)) << "step " << i;
}

TEST(SchedulerInvoke, CancelByOwnerAndNameOrByOwner) {
  struct Case {
    const char* what;
    int cancelOwner;  ///< 0: a, 1: b
    const char* name;  ///< "" cancels all of the owner's
    std::vector<std::string> expectFired;
  };
  const Case cases[] = {
      {"a.x", 0, "x", {"a.y", "b.x"}},
      {"all of a", 0, "", {"b.x"}},
      {"b.y (none pending)", 1, "y", {"a.x", "a.y", "b.x"}},
      {"a.z (none pending)", 0, "z", {"a.x", "a.y", "b.x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scheduler sched;
    int a = 0, b = 0;
    const void* owners[] = {&a, &b};
    std::vector<std::string> fired;
    // Builds a callback that keeps its own copy of the tag, because the parameter is gone once
    // `record` returns. Only the list is shared.
    auto record = [&](std::string tag) { return [&fired, tag] { fired.push_back(tag); }; };
    sched.Invoke(&a, "x", 0.5, record("a.x"));
    sched.Invoke(&a, "y", 0.5, record("a.y"));
    sched.Invoke(&b, "x", 0.5, record("b.x"));
    sched.Tick(0.25);
    sched.CancelInvoke(owners[c.cancelOwner], c.name);
    for (const char* tag : {"a.x", "a.y", "b.x"}) {
      const bool pending = std::find(c.expectFired.begin(), c.expectFired.end(), tag) != c.expectFired.end();
      const void* owner = tag[0] == 'a' ? &a : &b;
      // Skips the owner letter and the dot, so "a.x" asks for "x". A call that is expected to fire
      // must still be pending here, and a cancelled one must not be.
      EXPECT_EQ(sched.IsInvoking(owner, tag + 2), pending) << tag;
    }
    // Jumps past the 0.5 s due time in one step. What is left fires in this tick in the order
    // asked for, since the due times are equal.
    sched.Tick(1.0);
    EXPECT_EQ(fired, c.expectFired);
    EXPECT_FALSE(sched.IsInvoking(&a, "x"));
    EXPECT_FALSE(sched.IsInvoking(&b, "x"));
  }
}

TEST(SchedulerInvoke, CancelThenInvokeRestartsTheDelay) {
  // The toast pattern: a second message within 2 s keeps the toast up for 2 s from then.
  Rig rig;
  Frames hidden;
  auto hide = [&] { hidden.push_back(rig.scene.frame()); };
  rig.probe.onStart = [&] { rig.sched.Invoke(&rig.probe, "Hide", 2.0, hide); };
  rig.probe.onUpdate = [&] {
    if (rig.scene.frame() == 60) {
      // Cancelling comes first because it goes by owner and name, and the new call has the same
      // two. The old call, due at frame 120, is gone, and the new one fires at 60 + 120 = 180.
      rig.sched.CancelInvoke(&rig.probe, "Hide");
      rig.sched.Invoke(&rig.probe, "Hide", 2.0, hide);
    }
  };
  RunToFrame(rig.scene, 400);
  EXPECT_EQ(hidden, Frames{180});
}

// A name does not have to be unique: the second call does not replace the first, so they fire at
// 120 and at 60 + 120 = 180. Code that wants a restart has to cancel first.
TEST(SchedulerInvoke, InvokeWithoutCancelKeepsBothCalls) {
  Rig rig;
  Frames hidden;
  auto hide = [&] { hidden.push_back(rig.scene.frame()); };
  rig.probe.onStart = [&] { rig.sched.Invoke(&rig.probe, "Hide", 2.0, hide); };
  rig.probe.onUpdate = [&] {
    if (rig.scene.frame() == 60) rig.sched.Invoke(&rig.probe, "Hide", 2.0, hide);
  };
  RunToFrame(rig.scene, 400);
  EXPECT_EQ(hidden, (Frames{120, 180}));
}

TEST(SchedulerInvoke, ACallMadeInsideACallWaitsForALaterFrame) {
  Rig rig;
  Frames first, second, third;
  rig.At({0}, [&] {
    rig.sched.Invoke(&rig.probe, "First", 0.0, [&] {
      first.push_back(rig.scene.frame());
      // Asked for while frame 1's calls are being run, a delay of 0 waits for frame 2. If it ran
      // in the same step, a call that repeats itself with no delay would never let the frame end.
      // The 0.5 s call counts from frame 1 and fires at 31.
      rig.sched.Invoke(&rig.probe, "Second", 0.0, [&] { second.push_back(rig.scene.frame()); });
      rig.sched.Invoke(&rig.probe, "Third", 0.5, [&] { third.push_back(rig.scene.frame()); });
    });
  });
  RunToFrame(rig.scene, 100);
  EXPECT_EQ(first, Frames{1});
  EXPECT_EQ(second, Frames{2});
  EXPECT_EQ(third, Frames{31});
}

TEST(SchedulerInvoke, CallsDueInOneFrameRunEarliestFirstAndMayCancelLaterOnes) {
  Scheduler sched;
  int owner = 0;
  std::vector<std::string> ran;
  sched.Invoke(&owner, "late", 0.5, [&] { ran.push_back("late"); });
  sched.Invoke(&owner, "early1", 0.3, [&] { ran.push_back("early1"); });
  // "doomed" is already due when this runs, as the tick went straight to 1.0 s, but its time of
  // 0.4 comes after 0.3. The scheduler must therefore check for cancelled calls again before each
  // one it runs.
  sched.Invoke(&owner, "early2", 0.3, [&] {
    ran.push_back("early2");
    sched.CancelInvoke(&owner, "doomed");
  });
  sched.Invoke(&owner, "doomed", 0.4, [&] { ran.push_back("doomed"); });
  sched.Tick(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"early1", "early2", "late"}));
}

// ---------------------------------------------------------------- routines

TEST(SchedulerRoutine, RunsToItsFirstWaitAtOnceAndResumesAfterEachWait) {
  struct Case {
    const char* where;
    StartAt at;
    std::vector<double> waits;
    Frames expect;  ///< The start, then each resume.
  };
  // Each wait counts from the frame of the last resume: 0.5, 0.25 and 1.0 s are 30, 15 and 60
  // frames, which gives 30, 45 and 105 from frame 0. A wait of 0 costs one frame, and a routine
  // without waits is finished when StartRoutine returns.
  const Case cases[] = {
      {"Start", {0}, {0.5, 0.25, 1.0}, {0, 30, 45, 105}},
      {"Update", {10}, {0.5, 0.25, 1.0}, {10, 40, 55, 115}},
      {"Start, wait 0", {0}, {0, 0}, {0, 1, 2}},
      {"Update, wait 0", {5}, {0, 0.1}, {5, 6, 12}},
      {"Update, no wait", {5}, {}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Rig rig;
    Frames marks;
    rig.At(c.at, [&] {
      rig.sched.StartRoutine(&rig.probe, "R", Waits(&rig.scene, &marks, c.waits));
      EXPECT_EQ(marks, Frames{rig.scene.frame()}) << "ran to its first wait before StartRoutine returned";
    });
    RunToFrame(rig.scene, 200);
    EXPECT_EQ(marks, c.expect);
    EXPECT_FALSE(rig.sched.IsRunning(&rig.probe, "R"));
  }
}

TEST(SchedulerRoutine, AWaitOfZeroStartedFromACallOrARoutineResumesNextFrame) {
  Rig rig;
  Frames fromCall, fromRoutine, outer;
  rig.At({0}, [&] {
    rig.sched.Invoke(&rig.probe, "Go", 0.05, [&] {  // frame 3
      rig.sched.StartRoutine(&rig.probe, "FromCall", Waits(&rig.scene, &fromCall, {0}));
    });
    // The lambda captures nothing and takes pointers instead. Parameters are copied into the
    // coroutine's frame, while captures would stay in the lambda object, a temporary destroyed
    // long before the first resume.
    rig.sched.StartRoutine(&rig.probe, "Outer", [](Rig* r, Frames* outerMarks, Frames* inner) -> Routine {
      co_await WaitSeconds{0.1};  // frame 6
      outerMarks->push_back(r->scene.frame());
      // Started from within a resume, the inner routine still runs to its first wait at once and
      // marks frame 6. Its wait of 0 then ends on frame 7, not in the step that is under way.
      r->sched.StartRoutine(&r->probe, "FromRoutine", Waits(&r->scene, inner, {0}));
    }(&rig, &outer, &fromRoutine));
  });
  RunToFrame(rig.scene, 20);
  EXPECT_EQ(fromCall, (Frames{3, 4}));
  EXPECT_EQ(outer, Frames{6});
  EXPECT_EQ(fromRoutine, (Frames{6, 7}));
}

TEST(SchedulerRoutine, TenthOfASecondStepsStaySixFramesApartOver600Steps) {
  Rig rig;
  Frames marks;
  // The same drift check as for chained calls, but with one routine that waits 600 times. The
  // start adds a mark, so there are 601, and mark i falls on frame 6 × i.
  rig.At({0}, [&] { rig.sched.StartRoutine(&rig.probe, "Boss", Waits(&rig.scene, &marks, std::vector<double>(600, 0.1))); });
  RunToFrame(rig.scene, 3700);
  ASSERT_EQ(marks.size(), 601u);
  for (std::size_t i = 0; i < marks.size(); ++i) ASSERT_EQ(marks[i], 6 * static_cast<long long>(i)) << "step " << i;
}

/// The play-time clock: wait a second, count it, and start again.
class PlayClock : public Controller {
public:
  int playTime = 0;  ///< Whole seconds counted.
  void Start() override { scene().scheduler().StartRoutine(this, "PlayTime", PlayTime()); }
  Routine PlayTime() {
    co_await WaitSeconds{1};
    ++playTime;
    // Starts its successor under its own owner and name while it is still running itself. When
    // this one then finishes, only it may be removed, not the new one that shares the name.
    scene().scheduler().StartRoutine(this, "PlayTime", PlayTime());
  }
};

TEST(SchedulerRoutine, ARoutineThatRestartsItselfCountsExactlyOncePerSecond) {
  Scene scene("Test");
  PlayClock& clock = scene.Add<PlayClock>();
  scene.Begin();
  // Looks at frame 60n - 1 and at 60n, so a tick that is a frame early or late fails at the second
  // where it happens. 600 seconds are 36,000 frames, enough for a small drift to show.
  for (int n = 1; n <= 600; ++n) {
    RunToFrame(scene, 60LL * n - 1);
    ASSERT_EQ(clock.playTime, n - 1) << "just before second " << n;
    scene.RunFrame();
    ASSERT_EQ(clock.playTime, n) << "at second " << n;
    ASSERT_TRUE(scene.scheduler().IsRunning(&clock, "PlayTime"));
  }
}

TEST(SchedulerRoutine, StopFromOutsideByNameOrByOwner) {
  struct Case {
    const char* what;
    const char* stopName;
    Frames expectA, expectB;  ///< a's routine "A", and b's "A" which no stop names.
  };
  const Case cases[] = {
      {"by name", "A", {0}, {0, 60, 120}},
      {"by owner", "", {0}, {0, 60, 120}},
      {"another name", "Z", {0, 60, 120}, {0, 60, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    int other = 0;
    Frames a, b;
    rig.At({0}, [&] {
      rig.sched.StartRoutine(&rig.probe, "A", Waits(&rig.scene, &a, {1, 1}));
      rig.sched.StartRoutine(&other, "A", Waits(&rig.scene, &b, {1, 1}));
    });
    // Frame 30 lies inside the first wait, which ends at 60. A stopped routine has therefore
    // marked only its start, and the other owner's routine of the same name must go on to 60 and
    // 120.
    RunToFrame(rig.scene, 30);
    rig.sched.StopRoutine(&rig.probe, c.stopName);
    // More than one expected mark means that the stop did not match this routine, so it must still
    // be running.
    EXPECT_EQ(rig.sched.IsRunning(&rig.probe, "A"), c.expectA.size() > 1);
    EXPECT_TRUE(rig.sched.IsRunning(&other, "A"));
    RunToFrame(rig.scene, 200);
    EXPECT_EQ(a, c.expectA);
    EXPECT_EQ(b, c.expectB);
  }
}

TEST(SchedulerRoutine, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Rig rig;
  std::vector<std::string> log;
  bool runningAfterStop = true;
  rig.At({0}, [&] {
    rig.sched.StartRoutine(&rig.probe, "Self", [](Rig* r, std::vector<std::string>* out, bool* running) -> Routine {
      co_await WaitSeconds{0.5};
      // A running coroutine cannot be destroyed under its own feet. The stop takes effect for
      // IsRunning at once, but the body goes on to its next co_await and is not resumed from
      // there.
      r->sched.StopRoutine(&r->probe, "Self");
      *running = r->sched.IsRunning(&r->probe, "Self");
      out->push_back("after stop");
      co_await WaitSeconds{0.5};
      out->push_back("never");
    }(&rig, &log, &runningAfterStop));
  });
  RunToFrame(rig.scene, 200);
  EXPECT_EQ(log, std::vector<std::string>{"after stop"});
  EXPECT_FALSE(runningAfterStop);
  EXPECT_FALSE(rig.sched.IsRunning(&rig.probe, "Self"));
}

// Stop and restart happen in one update under the same name, so the stop must hit only the routine
// that existed then. The first would have resumed at 60; the second starts at 30 and resumes at
// 90.
TEST(SchedulerRoutine, StopThenRestartRunsOnlyTheNewRoutineFromNow) {
  Rig rig;
  Frames first, second;
  rig.At({0}, [&] { rig.sched.StartRoutine(&rig.probe, "Boss", Waits(&rig.scene, &first, {1})); });
  rig.probe.onUpdate = [&] {
    if (rig.scene.frame() != 30) return;
    rig.sched.StopRoutine(&rig.probe, "Boss");
    rig.sched.StartRoutine(&rig.probe, "Boss", Waits(&rig.scene, &second, {1}));
  };
  RunToFrame(rig.scene, 30);
  EXPECT_TRUE(rig.sched.IsRunning(&rig.probe, "Boss"));
  RunToFrame(rig.scene, 200);
  EXPECT_EQ(first, Frames{0});
  EXPECT_EQ(second, (Frames{30, 90}));
  EXPECT_FALSE(rig.sched.IsRunning(&rig.probe, "Boss"));
}

TEST(SchedulerRoutine, IsRunningAndIsInvokingFollowTheWork) {
  Rig rig;
  Frames marks;
  Scheduler& s = rig.sched;
  const void* me = &rig.probe;
  EXPECT_FALSE(s.IsRunning(me, "R"));
  EXPECT_FALSE(s.IsInvoking(me, "C"));
  // Started outside of any hook, before the first frame, so the wait counts from time 0 and ends
  // at frame 30.
  s.StartRoutine(me, "R", Waits(&rig.scene, &marks, {0.5}));
  s.Invoke(me, "C", 0.5, [] {});
  EXPECT_TRUE(s.IsRunning(me, "R"));
  EXPECT_TRUE(s.IsInvoking(me, "C"));
  // An empty name asks whether the owner has any routine at all.
  EXPECT_TRUE(s.IsRunning(me, ""));
  EXPECT_FALSE(s.IsRunning(me, "Other"));
  EXPECT_FALSE(s.IsInvoking(&marks, "C"));
  RunToFrame(rig.scene, 29);
  EXPECT_TRUE(s.IsRunning(me, "R"));
  EXPECT_TRUE(s.IsInvoking(me, "C"));
  rig.scene.RunFrame();
  EXPECT_FALSE(s.IsRunning(me, "R"));
  EXPECT_FALSE(s.IsInvoking(me, "C"));
}

TEST(SchedulerRoutine, ForgetDropsOnlyThatOwnersCallsAndRoutines) {
  Rig rig;
  int other = 0;
  Frames mine, theirs;
  int myCalls = 0, theirCalls = 0;
  rig.At({0}, [&] {
    rig.sched.StartRoutine(&rig.probe, "R", Waits(&rig.scene, &mine, {1}));
    rig.sched.StartRoutine(&other, "R", Waits(&rig.scene, &theirs, {1}));
    rig.sched.Invoke(&rig.probe, "C", 1, [&] { ++myCalls; });
    rig.sched.Invoke(&other, "C", 1, [&] { ++theirCalls; });
  });
  RunToFrame(rig.scene, 10);
  // One call drops both kinds of work, 50 frames before the four entries come due at frame 60. The
  // other owner uses the same names, so matching by name alone would fail here.
  rig.sched.Forget(&rig.probe);
  EXPECT_FALSE(rig.sched.IsRunning(&rig.probe, "R"));
  EXPECT_FALSE(rig.sched.IsInvoking(&rig.probe, "C"));
  RunToFrame(rig.scene, 100);
  EXPECT_EQ(mine, Frames{0});
  EXPECT_EQ(theirs, (Frames{0, 60}));
  EXPECT_EQ(myCalls, 0);
  EXPECT_EQ(theirCalls, 1);
}

/// Sets a flag when the routine's frame is destroyed.
struct Released {
  bool* flag;
  // Runs for every Released that is destroyed, so a temporary copy would set the flag too early.
  // The guard is for that reason built in place.
  ~Released() { *flag = true; }
};

// The wait lasts 6000 frames, longer than any test here runs. The flag can therefore only be set
// by the coroutine's frame being destroyed, not by the routine reaching its end.
Routine HoldsAGuard(bool* released) {
  Released guard{released};
  co_await WaitSeconds{100};
}

TEST(SchedulerRoutine, AStoppedOrAbandonedRoutineReleasesItsLocals) {
  // Declared outside the block because the second flag is written while the scene is being
  // destroyed.
  bool stopped = false, withScene = false;
  {
    Scene scene("Test");
    int owner = 0;
    scene.scheduler().StartRoutine(&owner, "Stop", HoldsAGuard(&stopped));
    scene.scheduler().StartRoutine(&owner, "Keep", HoldsAGuard(&withScene));
    scene.RunFrame();
    scene.scheduler().StopRoutine(&owner, "Stop");
    // The stopped routine's locals are checked after one more frame, so this test does not ask
    // StopRoutine to release them on the spot.
    scene.RunFrame();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(withScene);
  }
  EXPECT_TRUE(withScene);
}

TEST(SchedulerRoutine, QuietFramesChangeNothingOfWhatIsDueOrStopped) {
  // Most frames nothing is due and the scheduler does no work; what comes
  // due, is cancelled, stopped or ends between them still lands on its frame.
  Rig r;
  Frames fired, marks, ended;
  bool released = false;
  int owner = 0;
  r.At({}, [&] {
    r.sched.Invoke(&owner, "late", 10, [&] { fired.push_back(r.scene.frame()); });
    // Due at frame 300 and cancelled at 100. Should it fire after all, the -1 shows up in the list
    // next to the real frame, 600.
    r.sched.Invoke(&owner, "cancelled", 5, [&] { fired.push_back(-1); });
    r.sched.StartRoutine(&owner, "guard", HoldsAGuard(&released));
    r.sched.StartRoutine(&owner, "ends at once", Waits(&r.scene, &ended, {}));
  });
  r.probe.onUpdate = [&] {
    if (r.scene.frame() == 100) r.sched.CancelInvoke(&owner, "cancelled");
    if (r.scene.frame() == 200) r.sched.StopRoutine(&owner, "guard");
    // Added on the frame where the cancelled call would have been due. The wait of 0 ends at 301,
    // and 2.5 s are 150 frames, which gives 451.
    if (r.scene.frame() == 300) r.sched.StartRoutine(&owner, "steps", Waits(&r.scene, &marks, {0, 2.5}));
  };
  RunToFrame(r.scene, 199);
  EXPECT_FALSE(r.sched.IsInvoking(&owner, "cancelled"));
  EXPECT_TRUE(r.sched.IsRunning(&owner, "guard"));
  EXPECT_FALSE(r.sched.IsRunning(&owner, "ends at once"));
  EXPECT_EQ(ended, Frames{0});
  // The stop is made in this frame's update, and the scheduler's turn comes later in the same
  // frame. It must do its clean-up then, even though no call or wait is due.
  RunToFrame(r.scene, 200);
  EXPECT_TRUE(released) << "a routine stopped on a quiet frame lets go of its locals at that frame's end";
  RunToFrame(r.scene, 700);
  EXPECT_EQ(fired, Frames{600});
  EXPECT_EQ(marks, (Frames{300, 301, 451}));
}

}  // namespace
}  // namespace tb
