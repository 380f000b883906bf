#pragma once
#include <cstdint>
#include <deque>
#include <utility>
#include <optional>
#include <random>

namespace tb {


/// Every random draw of the game. Seedable; a test or scenario can queue the
/// results of the next integer draws so that a roll is known in advance.
class Random {
public:
  explicit Random(std::uint64_t seed = 5489u);

  void Seed(std::uint64_t seed);
  /// The seed the draws started from (a recording writes it down).
  std::uint64_t seed() const { return seed_; }
  /// Uniform integer in [minInclusive, maxExclusive); a queued value wins.
  /// An empty range (max <= min) returns min. A queued value outside the
  /// range is not used (the draw is made as if nothing were queued) and is
  /// kept as a fault for the script that queued it.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  /// A uniform point inside the unit circle.
  void InsideUnitCircle(float& x, float& y);

  /// Queues results for the next integer draws, in order.
  void Queue(int value) { queued_.push_back(value); }
  std::size_t QueuedCount() const { return queued_.size(); }

  /// A queued value that met a draw it does not fit.
  struct RangeFault {
    int value, minInclusive, maxExclusive;
  };
  /// The first such fault since the last call, and forgets it.
  std::optional<RangeFault> TakeRangeFault() { return std::exchange(fault_, std::nullopt); }

private:
  /// A uniform number in [0, range) from the engine (range ≥ 1).
  std::uint64_t Below(std::uint64_t range);

  std::uint64_t seed_;
  std::mt19937_64 engine_;
  std::deque<int> queued_;
  std::optional<RangeFault> fault_;
};

}  // namespace tb
