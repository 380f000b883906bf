// The integer draws are the game's own arithmetic, not the standard
// library's: the browser build's library maps the engine's numbers
// differently, and a seed must replay alike in every build.
#include <gtest/gtest.h>

#include <random>

#include "platform/Random.h"

namespace tb {
namespace {

TEST(RandomDraw, IntegerDrawsAreTheDesktopLibrarysOnASeededSpreadOfRanges) {
  const std::pair<int, int> ranges[] = {{0, 1},    {0, 2},          {0, 3},      {0, 100},  {1, 10001},
                                        {-5, 5},   {0, 1 << 30},    {-1000000, 7}, {0, 2147483647},
                                        {-2147483647 - 1, 2147483647}, {3, 4}};
  for (unsigned long long seed : {1ULL, 5489ULL, 20261223ULL}) {
    Random mine(seed);
    std::mt19937_64 engine(seed);
    for (int i = 0; i < 20000; ++i) {
      const auto [lo, hi] = ranges[i % std::size(ranges)];
      std::uniform_int_distribution<int> d(lo, hi - 1);
      ASSERT_EQ(mine.Range(lo, hi), d(engine)) << "seed " << seed << ", draw " << i << " in [" << lo << ", " << hi << ")";
    }
  }
}

TEST(RandomDraw, EveryValueOfASmallRangeComes) {
  Random r(7);
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) ++seen[r.Range(0, 6)];
  for (int n : seen) EXPECT_GT(n, 800);
}

}  // namespace
}  // namespace tb
