#pragma once
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace tb {

/// The desktop's advert network. A rewarded "video" is a five-second
/// countdown that the video screen shows full-screen with a close button;
/// closing it early means not completed. The banner is a strip at the
/// bottom. Whether a video is loaded is set by tests and scenarios.
class SimulatedAds final : public AdService {
public:
  static constexpr double kVideoSeconds = 5;  ///< Length of a simulated video.

  void Initialize() override { ++initializeCount_; }
  bool BannerOnScreen() const override { return bannerOnScreen_; }
  void ShowBanner(BannerPosition position, BannerType type) override;
  void HideBanner() override { bannerOnScreen_ = false; }
  void RemoveAds() override;
  bool RewardedVideoAvailable() const override { return videoLoaded_; }
  void ShowRewardedVideo(AdNetwork network, Completion done) override;
  std::optional<VideoInWindow> VideoShown() const override;
  void CloseVideo() override;
  void AbandonVideo() override;
  /// Runs the video on and delivers an ended (or failed) video's completion.
  void Pump(double dt) override;

  // ---- What tests and scenarios set and read.

  /// Loads or unloads the simulated video (loaded unless told otherwise).
  void SetVideoLoaded(bool loaded) { videoLoaded_ = loaded; }
  bool videoPlaying() const { return playing_; }
  int initializeCount() const { return initializeCount_; }
  bool adsRemoved() const { return adsRemoved_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  BannerType bannerType() const { return bannerType_; }
  /// The advertiser name a network's videos report.
  static std::string AdvertiserOf(AdNetwork network);

private:
  /// Ends the video now; its completion goes out with the next Pump.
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
  /// An ended (or failed) video's completion with its outcome, waiting for Pump.
  struct Pending {
    Completion done;
    bool completed = false;
    std::string advertiser;
  };
  std::vector<Pending> pending_;
};

}  // namespace tb
