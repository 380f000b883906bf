#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/AsyncService.h"

namespace tb {

/// The two advert networks the game plays rewarded videos from.
enum class AdNetwork { First, Second };

/// Where a banner goes and how wide it is (the game asks for the bottom, smart).
enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };

/// The advert networks as the game sees them: one mediated service with a
/// banner and rewarded videos from two networks. The desktop's
/// implementation is the simulated network (platform/sim/SimulatedAds.h).
///
/// A video's completion is delivered by Pump, never from inside the request.
class AdService : public AsyncService {
public:
  /// How a rewarded video ended: watched to the end or not, and who advertised.
  using Completion = std::function<void(bool completed, const std::string& advertiser)>;

  /// A video that the network plays inside the game's own window (the
  /// simulated one does; a phone network shows its own screen and reports none).
  struct VideoInWindow {
    double secondsLeft = 0;  ///< Until the video ends by itself.
    std::string advertiser;  ///< Shown on the video.
  };

  /// Prepares the service and loads adverts; may be called again at any time.
  virtual void Initialize() = 0;
  /// Whether a banner is showing.
  virtual bool BannerOnScreen() const = 0;
  /// Shows a banner (not once adverts are removed).
  virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
  virtual void HideBanner() = 0;
  /// Switches banners off for good (for this run of the game).
  virtual void RemoveAds() = 0;
  /// Whether a rewarded video is loaded.
  virtual bool RewardedVideoAvailable() const = 0;
  /// Plays a rewarded video of `network`; `done` follows from a later Pump.
  /// With no video loaded it fails (reported not completed); while another
  /// video plays the request is dropped (logged; `done` never runs).
  virtual void ShowRewardedVideo(AdNetwork network, Completion done) = 0;

  /// The video playing in the game's window, if any.
  virtual std::optional<VideoInWindow> VideoShown() const = 0;
  /// The player closes the video in the window before its end: it reports not completed.
  virtual void CloseVideo() = 0;
  /// Forgets the video and every completion not yet delivered (the game that asked has gone).
  virtual void AbandonVideo() = 0;
};

}  // namespace tb
