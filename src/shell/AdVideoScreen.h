#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The desktop's advert video: while the simulated advert service plays a
/// rewarded video, a full-screen cover with the advertiser, the seconds left
/// and a close button. It runs the video on by one frame every frame, so the
/// video's end reaches the game on the frame loop. Closing early means the
/// video was not watched to the end.
class AdVideoScreen : public Controller {
public:
  static Instance<AdVideoScreen> adVideoScreen;

  AdVideoScreen();
  /// A video still playing when the scene goes is forgotten: nobody is left to pay it.
  ~AdVideoScreen() override;
  void Awake() override;
  void Update() override;

  /// The close button: the player leaves the video before its end.
  void CloseBtn();

  SceneObject* AdVideoPanel = nullptr;      ///< The full-screen cover.
  SceneObject* AdVideoAdvertiser = nullptr;  ///< Who advertises.
  SceneObject* AdVideoCountdown = nullptr;   ///< Seconds left.
  SceneObject* AdVideoCloseText = nullptr;   ///< The close button's label.

private:
  /// Shows the cover for the video playing, or hides it; its texts are made
  /// on presented frames from what the latest frame with a video asked for
  /// (so a cover that went keeps the texts of its last frame).
  void Refresh(bool presenting);

  struct Asked {
    int seconds = 0;
    std::string advertiser;
    bool due = false;
  };
  Asked asked_;
  // The cover's texts, made again only when the language or what they show changes.
  TextMemo<int> countdownText_;            ///< Seconds shown.
  TextMemo<std::string> advertiserText_;
  TextMemo<> closeText_;
};

}  // namespace tb
