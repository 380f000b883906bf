#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"

namespace tb {

class SceneObject;

/// The title scene: two logo screens, the title picture in the player's
/// language, the touch prompt, and the update popup the version check may
/// raise. A touch on the prompt starts the sign-in and loads "Main"; the
/// back key quits from any state.
class TitleManager : public Controller {
public:
  static tb::Instance<TitleManager> Instance;

  TitleManager();
  ~TitleManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  SceneObject* SplashContainer = nullptr;  ///< Holds both logo screens; gone once the title shows.
  SceneObject* Logo1Screen = nullptr;      ///< The first logo screen.
  SceneObject* Logo2Screen = nullptr;      ///< The second logo screen.
  SceneObject* Logo2Image = nullptr;       ///< The second screen's logo.
  SceneObject* FadeIn = nullptr;           ///< Black overlay that fades out as the scene opens.
  SceneObject* TitleText = nullptr;        ///< The title picture ("TitleText" in Korean, else "TitleEngText").
  SceneObject* TouchText = nullptr;        ///< The touch prompt; hidden until the logos are over.
  SceneObject* UpgradePopup = nullptr;     ///< The update popup.
  SceneObject* WarningText = nullptr;      ///< The popup's heading.
  SceneObject* UpdateText = nullptr;       ///< The popup's message with the app's name.
  SceneObject* UpdateOkText = nullptr;     ///< The popup button's label.

  bool isUpgrade = false;  ///< The update popup is up: the touch to start is refused.

  /// The touch area: refused while the popup is up or the prompt is hidden;
  /// otherwise starts the sign-in and loads "Main".
  void TouchToStart();
  /// Shows or hides the update popup.
  void ActiveUpgradePopup(bool active);
  /// The popup's message: "Setting19" with the app's display name.
  void UpdatePopupText();
  /// The popup's heading: "UpdateWarningText".
  void UpdateWarningText();
  /// Puts the texts in `language` ("Korean", "English"); an unknown name is logged and changes nothing.
  void SetLocalization(const std::string& language);
  /// Puts the texts in Korean on a Korean device, in English elsewhere.
  void SystemLanguageSetting();

  /// Logo 1, logo 2, the title, then the prompt.
  Routine TextAppear();

  static constexpr double kLogoSeconds = 2.5;   ///< Each logo screen stays this long.
  static constexpr double kTitleSeconds = 1.0;  ///< The title shows alone before the prompt.
  static constexpr double kFadeSeconds = 0.5;   ///< The opening fade from black.
  static constexpr const char* kTitleMusic = "BGMTitle";
  static constexpr const char* kTouchEffect = "touchEffect";
  static constexpr const char* kTitleEffect = "titleEffect";

private:
  /// The stored choice when there is a usable one, else the device's language.
  void RestoreLanguage();
  void FadeStep();

  double fadeStart_ = 0;  ///< Scene time the fade began.
};

}  // namespace tb
