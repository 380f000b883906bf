#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/TextMemo.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The bottom bar's panels: at most one open, a grey veil behind a modal one,
/// none opened during a boss fight. Also the more-options column, the gacha
/// odds panel, the ranking button and the call icons that tell the player
/// something on the bar can be bought or is waiting.
///
/// The panels themselves are entered in the scene's PanelRegistry by their
/// own controllers; this manager keeps the rules over whatever is entered.
/// The open panel is whichever panel object is shown; there is no other state.
class PanelOnOffManager : public Controller {
public:
  static Instance<PanelOnOffManager> panelOnOffManager;
  static constexpr int kGradeCount = shape::kGradeCount;  ///< Sword and costume grades, 0 the basic item.
  static constexpr int kCallIconGems = 10;  ///< Gems that buy a gem upgrade or a gacha draw.

  PanelOnOffManager();
  ~PanelOnOffManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  static constexpr int kSideLabelCount = 4;
  /// The side buttons' labels (the more-options toggle and the column) and their keys.
  static constexpr const char* kSideLabels[kSideLabelCount][2] = {{"SideMoreBtnText", "panelBtn.More"},
                                                                  {"SideOptionBtnText", "panelBtn.Option"},
                                                                  {"SideAchieveBtnText", "panelBtn.Achieve"},
                                                                  {"SideRankingBtnText", "panelBtn.Ranking"}};
  std::array<SceneObject*, kSideLabelCount> sideLabels{};  ///< By kSideLabels.
  SceneObject* GrayImage = nullptr;              ///< The veil behind an open panel.
  SceneObject* MoreOptionBtns = nullptr;         ///< The column of extra buttons at the right edge.
  SceneObject* GachaProbabilityPanel = nullptr;  ///< The gacha odds, over the gacha panel.
  SceneObject* CallIconForUpgrade = nullptr;     ///< Something on the upgrade panel is affordable.
  SceneObject* CallIconForItem = nullptr;        ///< A better sword or costume than the worn one is owned.
  SceneObject* CallIconForDeongeon = nullptr;    ///< A hunting ground below the reached stage is chosen.
  SceneObject* CallIconForGacha = nullptr;       ///< A draw is affordable.

  /// Per grade: at least one sword (costume) of it is owned. Entry 0 stays false.
  std::array<bool, kGradeCount> isSwordGet{}, isCostumeGet{};

  // Each entered panel's toggle, "PanelOnOffManager.<Panel>OnOff" (MyInfoPanelOnOff,
  // UpgradePanelOnOff, ItemPanelOnOff …), is registered with the panel.
  /// Opens or closes the panel named `panel` (refused with the boss-fight toast
  /// in a boss fight); the open sound either way.
  void PanelOnOff(std::string_view panel);
  /// Opens the shop on its gem-to-gold page, whatever is open.
  void ShopGoldPanelOn();
  /// Closes every panel with the panel-close sound.
  void CloseBtn();
  /// Closes every panel silently and cancels a held upgrade button.
  void AllPanelOff();
  /// Shows or hides the more-options column.
  void MoreOptionBtnsOnOff();
  /// The ranking is not open yet: says so, or refuses in a boss fight.
  void RankingBtn();
  void GachaProbabilityPanelOn();
  void GachaProbabilityPanelOff();
  /// Recomputes the item call icon from what is owned and worn.
  void ItemCallIconCheck();

  /// The item call icon's rule for one kind: shown when a grade above `equipped`
  /// is owned, hidden when grades above it exist and none is, no change (nullopt)
  /// when `equipped` is the last grade.
  static std::optional<bool> BetterGradeOwned(int equipped, const std::array<bool, kGradeCount>& owned);

  /// The panel named `name` is entered and shown.
  bool IsOpen(std::string_view name) const;

private:
  std::vector<TextMemo<>> titleTexts_;                   ///< By the registry's panels.
  std::array<TextMemo<>, kSideLabelCount> sideTexts_;    ///< By kSideLabels.

  /// Closes everything, then shows the panel, the veil if it is modal, and runs its opening step.
  void OpenPanel(std::string_view panel);
  /// Refuses with the boss-fight toast during a boss fight.
  bool RefusedInBossFight() const;
  void UpdateCallIcons();
  /// The open frame's title and the side buttons' labels, in the current language.
  void UpdateLanguageText();
  void RegisterOperations();
};

}  // namespace tb
