#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace tb {


/// Every random draw of the game. Seedable; a test or scenario can queue the
/// results of the next integer draws so that a roll is known in advance.
class Random {
public:
  explicit Random(std::uint64_t seed = 5489u);

  void Seed(std::uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); a queued value wins.
  /// An empty range (max <= min) returns min.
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

private:
  std::mt19937_64 engine_;
  std::deque<int> queued_;
};

}  // namespace tb
