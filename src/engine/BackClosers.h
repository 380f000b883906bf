#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tb {

/// The dialogs the back key closes before it reaches the battle's exit
/// dialog. A dialog's controller enters one function in its Awake
/// (scene().Shared<BackClosers>().Add(...)) that hides its dialog if it is
/// shown and says whether it did; the back key closes one dialog per press.
class BackClosers {
public:
  void Add(std::function<bool()> closeIfShown) { closers_.push_back(std::move(closeIfShown)); }
  /// Closes the first shown dialog entered; false when none was shown.
  bool CloseOne() {
    for (auto& close : closers_)
      if (close()) return true;
    return false;
  }

private:
  std::vector<std::function<bool()>> closers_;
};

}  // namespace tb
