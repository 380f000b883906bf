#include "platform/Random.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Services.h"

namespace tb {

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (!queued_.empty()) {
    int v = queued_.front();
    queued_.pop_front();
    const bool fits = maxExclusive <= minInclusive ? v == minInclusive : v >= minInclusive && v < maxExclusive;
    if (fits) return v;
    // A value the draw cannot give would index past a table: it is refused, and the draw made afresh.
    if (!fault_) fault_ = RangeFault{v, minInclusive, maxExclusive};
    if (Svc().log)
      Svc().log->Line("random: queued " + std::to_string(v) + " lies outside " + std::to_string(minInclusive) +
                      ".." + std::to_string(maxExclusive - 1) + "; not used");
  }
  if (maxExclusive <= minInclusive) return minInclusive;
  // In 64 bits: the offset of a draw over the whole int range does not fit an int.
  const std::int64_t low = minInclusive;
  const auto offset = static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(std::int64_t{maxExclusive} - low)));
  return static_cast<int>(low + offset);
}

std::uint64_t Random::Below(std::uint64_t range) {
  // Lemire's nearly divisionless reduction, the very steps of the desktop's
  // std::uniform_int_distribution over a 64-bit engine: written out so that
  // every build (libc++ maps the engine's numbers differently) draws the same
  // numbers from the same seed, and a seed replays alike everywhere.
  unsigned __int128 product = static_cast<unsigned __int128>(engine_()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(engine_()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits give every float step of [0, 1] with both ends reachable.
  std::uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

void Random::InsideUnitCircle(float& x, float& y) {
  // Rejection sampling keeps the distribution uniform over the disc.
  for (;;) {
    float u = Range(-1.f, 1.f), v = Range(-1.f, 1.f);
    if (u * u + v * v <= 1.f) {
      x = u;
      y = v;
      return;
    }
  }
}

}  // namespace tb
