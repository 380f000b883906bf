#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tb {

/// The two advert networks the game plays rewarded videos from.
enum class AdNetwork { First, Second };

/// Where a banner goes and how wide it is (the game asks for the bottom, smart).
enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };

/// The advert networks as the game sees them: one mediated service with a
/// banner and rewarded videos from two networks.
///
/// This base is the desktop's simulated network. A rewarded "video" is a
/// five-second countdown that the video screen shows full-screen with a close
/// button; closing it early means not completed. The banner is a strip at the
/// bottom. Whether a video is loaded can be set by tests and scenarios.
///
/// Completions never run from inside a request or from another thread: they
/// are delivered by Update, which the video screen calls once per frame.
class AdService {
public:
  /// How a rewarded video ended: watched to the end or not, and who advertised.
  using Completion = std::function<void(bool completed, const std::string& advertiser)>;
  static constexpr double kVideoSeconds = 5;  ///< Length of a simulated video.

  virtual ~AdService() = default;

  /// Prepares the service and loads adverts; may be called again at any time.
  virtual void Initialize();
  /// Whether a banner is showing.
  virtual bool BannerOnScreen() const { return bannerOnScreen_; }
  /// Shows a banner (not once adverts are removed).
  virtual void ShowBanner(BannerPosition position, BannerType type);
  virtual void HideBanner() { bannerOnScreen_ = false; }
  /// Switches banners off for good (for this run of the game).
  virtual void RemoveAds();
  /// Whether a rewarded video is loaded.
  virtual bool RewardedVideoAvailable() const { return videoLoaded_; }
  /// Plays a rewarded video of `network`; `done` follows on a later Update.
  /// With no video loaded it fails (reported not completed); while another
  /// video plays the request is dropped (logged; `done` never runs).
  virtual void ShowRewardedVideo(AdNetwork network, Completion done);

  // ---- The simulated network: what its screen shows and what tests set.

  /// Loads or unloads the simulated video (loaded unless told otherwise).
  void SetVideoLoaded(bool loaded) { videoLoaded_ = loaded; }
  bool videoPlaying() const { return playing_; }
  /// Seconds left of the video playing (0 when none).
  double videoSecondsLeft() const { return playing_ ? secondsLeft_ : 0; }
  /// The advertiser of the video playing ("" when none).
  const std::string& videoAdvertiser() const { return advertiser_; }
  /// The player closes the video before its end: it will report not completed.
  void CloseVideo();
  /// Runs the video on by `dt` seconds of game time and delivers an ended video's completion.
  void Update(double dt);
  /// Forgets the video and any completion not yet delivered (the game that asked has gone).
  void AbandonVideo();

  int initializeCount() const { return initializeCount_; }
  bool adsRemoved() const { return adsRemoved_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  BannerType bannerType() const { return bannerType_; }
  /// The advertiser name a network's videos report.
  static std::string AdvertiserOf(AdNetwork network);

private:
  /// Ends the video now; its completion goes out with the next Update.
  void Finish(bool completed);

  int initializeCount_ = 0;      ///< Times the game prepared the service.
  bool bannerOnScreen_ = false;  ///< A banner is showing.
  bool adsRemoved_ = false;      ///< Banners are off for good.
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  BannerType bannerType_ = BannerType::Smart;
  bool videoLoaded_ = true;      ///< A rewarded video is ready to play.
  bool playing_ = false;         ///< The video screen is up.
  double secondsLeft_ = 0;       ///< Of the video playing.
  std::string advertiser_;       ///< Of the video playing or just ended.
  Completion playingDone_;       ///< The completion of the video playing.
  /// An ended (or failed) video's completion with its outcome, waiting for Update.
  struct Pending {
    Completion done;
    bool completed = false;
    std::string advertiser;
  };
  std::vector<Pending> pending_;
};

}  // namespace tb
