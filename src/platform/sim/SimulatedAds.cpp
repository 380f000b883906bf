#include "platform/sim/SimulatedAds.h"

#include <utility>

#include "platform/Log.h"

namespace tb {

void SimulatedAds::ShowBanner(BannerPosition position, BannerType type) {
  if (adsRemoved_) return;
  bannerPosition_ = position;
  bannerType_ = type;
  bannerOnScreen_ = true;
}

void SimulatedAds::RemoveAds() {
  adsRemoved_ = true;
  bannerOnScreen_ = false;
}

std::string SimulatedAds::AdvertiserOf(AdNetwork network) {
  return network == AdNetwork::First ? "Simulated network 1" : "Simulated network 2";
}

void SimulatedAds::ShowRewardedVideo(AdNetwork network, Completion done) {
  if (playing_) {
    // One screen, one video: a second request cannot be shown and is not answered.
    LogLine("adverts: a video is already playing; the request is dropped");
    return;
  }
  if (!videoLoaded_) {
    LogLine("adverts: no rewarded video is loaded");
    pending_.push_back({std::move(done), false, ""});
    return;
  }
  playing_ = true;
  secondsLeft_ = kVideoSeconds;
  advertiser_ = AdvertiserOf(network);
  playingDone_ = std::move(done);
}

std::optional<AdService::VideoInWindow> SimulatedAds::VideoShown() const {
  if (!playing_) return std::nullopt;
  return VideoInWindow{secondsLeft_, advertiser_};
}

void SimulatedAds::Finish(bool completed) {
  playing_ = false;
  secondsLeft_ = 0;
  pending_.push_back({std::move(playingDone_), completed, advertiser_});
  playingDone_ = nullptr;
}

void SimulatedAds::CloseVideo() {
  if (playing_) Finish(false);
}

void SimulatedAds::Pump(double dt) {
  if (playing_) {
    secondsLeft_ -= dt;
    // Frame steps summed in binary land a hair off 5: a millionth of a second is the end.
    if (secondsLeft_ <= 1e-6) Finish(true);
  }
  // A completion may ask for another video; that one answers on a later Pump.
  std::vector<Pending> due;
  due.swap(pending_);
  for (Pending& p : due)
    if (p.done) p.done(p.completed, p.advertiser);
}

void SimulatedAds::AbandonVideo() {
  playing_ = false;
  secondsLeft_ = 0;
  playingDone_ = nullptr;
  pending_.clear();
}

}  // namespace tb
