#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/WebService.h"

namespace tb {

/// A web that answers from a script instead of the network: every GET is
/// written down and answered by `answer` once `delayPumps` further Pumps
/// have passed (a page that takes a few frames to come).
class ScriptedWeb final : public WebService {
public:
  using Answer = std::function<Result(const std::string& url)>;

  /// What every GET gets; unset, each fails with "no answer scripted".
  void SetAnswer(Answer answer) { answer_ = std::move(answer); }
  /// Pumps that pass before an answer is delivered (the first Pump after the GET counts as one).
  void SetDelayPumps(int pumps) { delayPumps_ = pumps; }
  /// The addresses asked for, in order.
  const std::vector<std::string>& urls() const { return urls_; }
  /// GETs asked for and not yet answered or cancelled.
  std::size_t pending() const { return pending_.size(); }

  Ticket Get(const std::string& url, Done done) override {
    urls_.push_back(url);
    pending_.push_back({next_, url, std::move(done), delayPumps_});
    return next_++;
  }
  void Cancel(Ticket ticket) override {
    std::erase_if(pending_, [ticket](const Pending& p) { return p.ticket == ticket; });
  }
  void Pump(double /*dt*/) override {
    // One at a time from the front: a `done` may start or cancel other GETs.
    for (Pending& p : pending_) --p.pumpsLeft;
    for (;;) {
      auto due = std::find_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.pumpsLeft <= 0; });
      if (due == pending_.end()) return;
      Pending p = std::move(*due);
      pending_.erase(due);
      Result r;
      if (answer_) r = answer_(p.url);
      else r.error = "no answer scripted";
      if (p.done) p.done(r);
    }
  }

private:
  struct Pending {
    Ticket ticket;
    std::string url;
    Done done;
    int pumpsLeft;
  };
  Answer answer_;
  int delayPumps_ = 1;
  std::vector<std::string> urls_;
  std::vector<Pending> pending_;
  Ticket next_ = 1;
};

}  // namespace tb
