#pragma once

namespace tb {

/// A platform service whose answers come later (an advert that ends, a page
/// that arrives, a saved game that loads). It never answers from inside a
/// request nor from another thread: it keeps what is due and hands it out
/// from Pump, which the scene loop calls once per frame, after the frame's
/// input and before the controllers update. Add a new service of this kind
/// to Services::Pump.
class AsyncService {
public:
  virtual ~AsyncService() = default;
  /// Runs the service on by `dt` seconds of game time and delivers every completion now due.
  virtual void Pump(double dt) = 0;
};

}  // namespace tb
