#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/SceneObject.h"
#include "platform/Localization.h"

namespace tb {

/// What a text view was last set from. A frame whose inputs equal the last
/// ones, under the same texts and language (Localization::Edition), with the
/// view still showing what was set, leaves the view alone: the text is not
/// looked up, formatted or copied again. Any change shows on the same frame.
///
///   TextMemo<double, double> hpText_;
///   hpText_.Set(EnemyHpText, hp, maxHp, [&] { return Convert(hp) + "/" + Convert(maxHp); });
template <class... In>
class TextMemo {
public:
  /// Sets `view`'s text to `make()` unless nothing it is made from changed.
  template <class Make>
  void Set(SceneObject* view, const In&... in, Make&& make) {
    if (!view || !view->text) return;
    std::string& text = view->text->text;
    const std::uint64_t edition = Localization::Edition();
    if (view == view_ && edition == edition_ && std::tie(in...) == inputs_ && text == shown_) return;
    text = make();
    view_ = view;
    edition_ = edition;
    inputs_ = std::tuple<In...>(in...);
    shown_ = text;
  }

private:
  const SceneObject* view_ = nullptr;  ///< The view last set; nullptr: none yet.
  std::uint64_t edition_ = 0;          ///< The texts' edition it was set under.
  std::tuple<In...> inputs_{};         ///< What it was made from.
  std::string shown_;                  ///< What it was set to.
};

}  // namespace tb
