#pragma once
#include <cmath>

namespace tb {

/// The window's game clock: real time is banked and paid out as whole game
/// frames of 1/60 s. A late frame is caught up, but never by more than
/// `kMaxCatchUp` frames at once; time beyond that is dropped, so a machine
/// too slow for the game slows the game down instead of falling ever further
/// behind.
class FixedStep {
public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr int kMaxCatchUp = 5;

  /// Banks `realSeconds` and returns how many game frames to run now.
  int Due(double realSeconds) {
    if (realSeconds > 0) pending_ += realSeconds;
    // A hair under a whole step counts: the display's 1/60 s is not exactly ours.
    int n = static_cast<int>(std::floor(pending_ / kStep + 1e-6));
    if (n > kMaxCatchUp) {
      n = kMaxCatchUp;
      pending_ = std::fmod(pending_, kStep);  // the backlog goes; the part of a frame stays
    } else {
      pending_ -= n * kStep;
    }
    if (pending_ < 0) pending_ = 0;
    return n;
  }
  double pending() const { return pending_; }

private:
  double pending_ = 0;
};

}  // namespace tb
