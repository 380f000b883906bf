#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <csignal>
#include <random>
#include <thread>

#include "ScratchDir.h"
#include "platform/SqliteSettingsStore.h"

namespace tb {
namespace {

// A game killed at any moment keeps every frame it finished, each one whole.

std::string GoldAt(int step) { return "골드 " + std::to_string(step * 1000003LL); }
float RatioAt(int step) { return static_cast<float>(step) * 0.1f; }

/// The child: one frame per step writes the counter, then the gold text,
/// then the ratio, and reports the step once the frame has ended; with
/// `grouped` its frames commit as a headless run's do (GroupedFrames) and it
/// reports a step only once its frame is known to be on disk.
[[noreturn]] void WriteUntilKilled(const std::string& path, int report, bool grouped) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  if (!store) _exit(3);
  std::optional<GroupedFrames> group;
  if (grouped) group.emplace(*store);
  std::uint64_t commits = store->Commits();
  for (int step = 1;; ++step) {
    store->BeginFrame();
    store->SetInt("counter", step);
    store->SetString("gold", GoldAt(step));
    store->SetFloat("ratio", RatioAt(step));
    store->EndFrame();
    if (grouped && store->Commits() == commits) continue;
    commits = store->Commits();
    if (write(report, &step, sizeof step) != sizeof step) _exit(4);
  }
}

/// Forks a child that runs `play(reportFd)` until killed; reads `reports` of
/// its reports, waits up to `maxWaitMicros` more, kills it and returns the
/// last step it reported (those still in the pipe included).
int PlayAndKill(std::mt19937& rng, const std::function<void(int)>& play, int reports, int maxWaitMicros) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    play(pipeFds[1]);
    _exit(5);
  }
  close(pipeFds[1]);
  int last = 0, step = 0;
  for (int n = 0; n < reports && read(pipeFds[0], &step, sizeof step) == sizeof step; ++n) last = step;
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxWaitMicros)(rng)));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
  while (read(pipeFds[0], &step, sizeof step) == sizeof step) last = step;  // reports still in the pipe
  close(pipeFds[0]);
  return last;
}

/// The frame a store holds once reopened after the kill: whole, or the test fails.
int WholeFrameOnDisk(const std::string& path) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  EXPECT_NE(store, nullptr) << error;
  if (!store) return -1;
  const int counter = store->GetInt("counter", -1);
  EXPECT_EQ(store->GetString("gold"), GoldAt(counter)) << "frame " << counter << " is not whole";
  EXPECT_EQ(store->GetFloat("ratio", -1.f), RatioAt(counter)) << "frame " << counter << " is not whole";
  return counter;
}

/// Runs `round` a few times in a fresh directory each, with a seeded draw of
/// how long to let the child run (the seed is printed when a round fails).
void Rounds(int rounds, const std::function<void(std::mt19937&, const std::string& path)>& round) {
  std::random_device seedSource;
  const unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int r = 0; r < rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    test::ScratchDir dir;
    round(rng, dir.File("settings.db"));
  }
}

TEST(StoreKillTest, EveryReportedFrameSurvivesASigkill) {
  Rounds(6, [](std::mt19937& rng, const std::string& path) {
    // Let it run for a random number of frames, then a random moment more.
    const int waitFrames = std::uniform_int_distribution<int>(1, 1500)(rng);
    const int last = PlayAndKill(rng, [&](int report) { WriteUntilKilled(path, report, false); }, waitFrames, 300);
    ASSERT_GE(last, waitFrames);
    // At most the frame under way when the kill came is on disk beyond the
    // last report, and a frame is there whole or not at all.
    const int counter = WholeFrameOnDisk(path);
    ASSERT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
  });
}

TEST(StoreKillTest, GroupedFramesLeaveAWholeFrameNoOlderThanTheLastCommit) {
  Rounds(4, [](std::mt19937& rng, const std::string& path) {
    // A few commits (each 1/60 s of wall time apart), then up to a little more than one interval.
    const int commits = std::uniform_int_distribution<int>(1, 6)(rng);
    const int last = PlayAndKill(rng, [&](int report) { WriteUntilKilled(path, report, true); }, commits, 20000);
    EXPECT_GE(WholeFrameOnDisk(path), last) << "a reported commit was lost";
  });
}

}  // namespace
}  // namespace tb
