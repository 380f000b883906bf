#pragma once

namespace tb {

/// The advert networks as the game sees them. The desktop stand-in grows
/// banners and rewarded videos with the advert issue; for now it records that
/// the game asked for the service to start.
class AdService {
public:
  virtual ~AdService() = default;
  virtual void Initialize() { ++initializeCount_; }
  int initializeCount() const { return initializeCount_; }

private:
  int initializeCount_ = 0;
};

}  // namespace tb
