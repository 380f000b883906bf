#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
/// then the ratio, and reports the step once the frame has ended.
[[noreturn]] void WriteUntilKilled(const std::string& path, int report) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, error);
  if (!store) _exit(3);
  for (int step = 1;; ++step) {
    store->BeginFrame();
    store->SetInt("counter", step);
    store->SetString("gold", GoldAt(step));
    store->SetFloat("ratio", RatioAt(step));
    store->EndFrame();
    if (write(report, &step, sizeof step) != sizeof step) _exit(4);
  }
}

TEST(StoreKillTest, EveryReportedFrameSurvivesASigkill) {
  std::random_device seedSource;
  const unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::ScratchDir dir;
    const std::string path = dir.File("settings.db");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteUntilKilled(path, pipeFds[1]);
    }
    close(pipeFds[1]);

    // Let it run for a random number of frames, then a random moment more.
    const int waitFrames = std::uniform_int_distribution<int>(1, 1500)(rng);
    int last = 0, step = 0;
    while (last < waitFrames && read(pipeFds[0], &step, sizeof step) == sizeof step) last = step;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    while (read(pipeFds[0], &step, sizeof step) == sizeof step) last = step;  // reports still in the pipe
    close(pipeFds[0]);
    ASSERT_GE(last, waitFrames);

    std::string error;
    auto store = SqliteSettingsStore::Open(path, error);
    ASSERT_NE(store, nullptr) << error;
    const int counter = store->GetInt("counter", -1);
    // At most the frame under way when the kill came is on disk beyond the
    // last report, and a frame is there whole or not at all.
    ASSERT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
    EXPECT_EQ(store->GetString("gold"), GoldAt(counter));
    EXPECT_EQ(store->GetFloat("ratio", -1.f), RatioAt(counter));
  }
}

}  // namespace
}  // namespace tb
