#include <algorithm>

#include "platform/WebService.h"

namespace tb {

WebService::Ticket CurlWeb::Get(const std::string& url, Done done) {
  const Ticket ticket = next_++;
  inFlight_.push_back({ticket, StartWebGet(url), std::move(done)});
  return ticket;
}

void CurlWeb::Cancel(Ticket ticket) {
  // Dropping the request abandons its transfer without waiting for it.
  auto same = [ticket](const InFlight& f) { return f.ticket == ticket; };
  std::erase_if(inFlight_, same);
  std::erase_if(arrived_, same);
}

void CurlWeb::Pump(double /*dt*/) {
  // Answers are taken out first: a `done` may start or cancel other GETs.
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    if (it->request->done()) {
      arrived_.push_back(std::move(*it));
      it = inFlight_.erase(it);
    } else {
      ++it;
    }
  }
  while (!arrived_.empty()) {
    InFlight f = std::move(arrived_.front());
    arrived_.erase(arrived_.begin());
    if (f.done) f.done(f.request->result());
  }
}

}  // namespace tb
