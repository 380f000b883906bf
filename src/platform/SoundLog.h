#pragma once
#include <string>
#include <vector>

namespace tb {

/// The sound operations played, in order: what headless runs hear. The audio
/// service appends to it; the scenario command `sounds` drains it.
class SoundLog {
public:
  void Played(std::string operation) { played_.push_back(std::move(operation)); }
  /// Everything played since the last drain.
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
  }

private:
  std::vector<std::string> played_;
};

}  // namespace tb
