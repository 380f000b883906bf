#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AsyncService.h"
#include "platform/WebRequest.h"

namespace tb {

/// Web GETs as the game makes them: ask for a page, hear about it from a
/// later Pump. The window and the console fetch with libcurl (CurlWeb); tests
/// answer from a script (platform/sim/ScriptedWeb.h).
class WebService : public AsyncService {
public:
  using Result = WebRequest::Result;
  using Done = std::function<void(const Result&)>;
  /// Names a GET in flight; 0 names none.
  using Ticket = unsigned long long;

  /// Starts a GET of `url`; `done` runs from the Pump after the answer or the failure is in.
  virtual Ticket Get(const std::string& url, Done done) = 0;
  /// Abandons a GET: its `done` never runs. Unknown or finished tickets are ignored.
  virtual void Cancel(Ticket ticket) = 0;
};

/// The real web: each GET through StartWebGet (a libcurl worker thread on the
/// desktop, the browser's fetch in a page), its answer delivered by Pump.
class CurlWeb final : public WebService {
public:
  Ticket Get(const std::string& url, Done done) override;
  void Cancel(Ticket ticket) override;
  void Pump(double dt) override;

private:
  struct InFlight {
    Ticket ticket;
    std::unique_ptr<WebRequest> request;
    Done done;
  };
  std::vector<InFlight> inFlight_;
  std::vector<InFlight> arrived_;  ///< Answered, being delivered by Pump.
  Ticket next_ = 1;
};

}  // namespace tb
