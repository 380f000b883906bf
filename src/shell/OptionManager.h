#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "state/Stored.h"

namespace tb {

class SceneObject;

/// The options screen: the sound and hit-effect switches, the two languages,
/// save, review, the screen saver, the exit dialog, the player id, the
/// support codes and the two one-time compensation grants with their panels.
/// Also owns five stored flags that travel with the cloud save.
///
/// The code is split by concern: OptionManager.cpp (lifecycle, switches,
/// languages, save, review, screen saver, exit dialog, id), OptionCodes.cpp
/// (support codes and compensation grants) and OptionView.cpp (the labels).
class OptionManager : public Controller {
public:
  static Instance<OptionManager> optionManager;

  // ---- The stored flags (absent reads 0).
  /// Paid compensations in the lowest two digits (2 the item grant, +10 the
  /// advert grant) plus 100 per claimed attendance day.
  static inline Stored<int> cuponApply01{"cuponApply01", 0};
  static inline Stored<int> cuponApply02{"cuponApply02", 0};  ///< Carried by the save formats only.
  static inline Stored<int> cuponApply03{"cuponApply03", 0};  ///< 1 once the cloud-load code was used.
  static inline Stored<int> gemItemCheck{"gemItemCheck", 0};  ///< 1 once the item-grant check ran.
  static inline Stored<int> gemAdsCheck{"gemAdsCheck", 0};    ///< 1 once the advert-grant check ran.

  /// The code that loads the cloud save once without the hourly wait.
  static constexpr const char* kCloudLoadCode = "fetchit";
  /// The code that pays one player's support gems once.
  static constexpr const char* kSupportGemCode = "418207";
  static constexpr int kSupportGems = 36000;
  /// Settings: the ids of the player the gem code pays, and the ids written
  /// afterwards ("1234-5678-9012"); unset, the code pays nobody.
  static constexpr const char* kSupportIdsKey = "supportCodeIds";
  static constexpr const char* kSupportNewIdsKey = "supportCodeNewIds";
  /// Setting: the store's app-details link the review button opens with the
  /// package identifier as its id; empty, the button opens nothing.
  static constexpr const char* kStorePageKey = "storePageUrl";

  using IdTriple = std::array<int, 3>;
  /// Reads "1234-5678-9012" (three four-digit numbers); nullopt otherwise.
  static std::optional<IdTriple> ParseIds(std::string_view text);

  OptionManager();
  ~OptionManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Views (found on creation).
  SceneObject* OptionPanel = nullptr;   ///< The settings panel.
  SceneObject* ExitPanel = nullptr;     ///< The exit dialog.
  SceneObject* ExitInfoText = nullptr;  ///< Its question.
  SceneObject* NoText = nullptr;        ///< The cancel button's label.
  SceneObject* OkText = nullptr;        ///< The confirm button's label.
  SceneObject* ScreenSaver = nullptr;   ///< The dark overlay that saves the screen.
  SceneObject* ScreenSaverText = nullptr;
  SceneObject* inputField = nullptr;    ///< The support-code field (its input view holds InputText).
  SceneObject* BugHackRewardPanel = nullptr;      ///< The item grant's panel.
  SceneObject* AdsSumRewardPanel = nullptr;       ///< The advert grant's panel.
  SceneObject* MyRewardItemCheckPanel = nullptr;  ///< The gacha count behind the item grant.
  SceneObject* UpdateInfoPanel = nullptr;         ///< The update notes.
  SceneObject* AdsSumInfoText = nullptr;
  SceneObject* AdsSumRewardBtnText = nullptr;
  SceneObject* RewardItemCheckText = nullptr;

  /// A label refreshed every frame the options panel is shown, and its key.
  struct Label {
    const char* view;
    const char* key;
  };
  /// The fixed labels of the options panel.
  static const std::array<Label, 17> kLabels;
  SceneObject* BGMBtnText = nullptr;
  SceneObject* EffectSoundBtnText = nullptr;
  SceneObject* HitEffectBtnText = nullptr;

  // ---- Switches.
  void BGMOnOffBtn();
  void EffectSoundOnOffBtn();
  void HitEffectOnOff();
  // ---- Languages: stored choice, then the texts that are not redrawn every frame.
  void KorBtn() { SetLanguage(1, "Korean"); }
  void EngBtn() { SetLanguage(2, "English"); }
  // ---- Save, review, café, screen saver.
  void SaveBtn();
  void ReviewBtn();
  void CafeBtn();
  void ScreenSaverBtn();
  void ScreenSaveOff();
  // ---- The exit dialog.
  void ExitBtn();
  void ExitOKBtn();
  void ExitCancleBtn();
  void CancleBtn();
  // ---- Id and support codes.
  void IDCheck();
  void CuponApplyBtn();
  void CuponOK();
  void CuponNo();
  // ---- Compensation grants and their panels.
  void GiveGemItemCheck();
  void GiveGemItems();
  void GiveGemAdsCheck();
  void OpenMyRewardItemCheckPanel();
  void CloseBugHackRewardPanel();
  void CloseAdsSumRewardPanel();
  void CloseUpdateInfoPanel();

  /// The review button's link; empty when no store page is configured.
  static std::string ReviewUrl(std::string_view storePage, std::string_view packageIdentifier);

private:
  void SetLanguage(int setting, const char* language);
  void RegisterOperations();
  /// The typed support code.
  std::string InputText() const;
  void ClearInput();
  /// The gem code: pays the configured player once; false for anyone else.
  bool ApplySupportGemCode();
  // OptionView.cpp
  void FindLabels();
  void UpdateLabels();
  void UpdateExitTexts();
  void UpdateScreenSaverText();
  void UpdateRewardItemCheckText();
  void UpdatePopupTexts();
  std::array<SceneObject*, 17> labelObjs_{};  ///< By kLabels.
  static constexpr std::size_t kPopupTextCount = 8;
  std::array<std::pair<SceneObject*, SceneObject*>, kPopupTextCount> popupTexts_{};  ///< Panel and view.
};

}  // namespace tb
