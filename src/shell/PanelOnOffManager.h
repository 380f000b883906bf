#pragma once
#include <array>
#include <optional>

#include "engine/Controller.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The bottom bar's panels: at most one open, a grey veil behind it, none
/// opened during a boss fight. Also the more-options column, the gacha odds
/// panel, the ranking button and the call icons that tell the player
/// something on the bar can be bought or is waiting.
///
/// The open panel is whichever panel object is shown; there is no other state.
class PanelOnOffManager : public Controller {
public:
  static PanelOnOffManager* panelOnOffManager;
  /// The panels, by their index in kPanelNames.
  enum Panel { kMyInfo, kUpgrade, kItem, kMonster, kGacha, kShop, kOption, kAds, kAchieve };
  static constexpr int kPanelCount = 9;
  /// The panels: the bar's six, then options, adverts and achievements.
  static constexpr const char* kPanelNames[kPanelCount] = {"MyInfoPanel", "UpgradePanel", "ItemPanel",
                                                           "MonsterPanel", "GachaPanel",  "ShopPanel",
                                                           "OptionPanel", "AdsPanel",     "AchievePanel"};
  /// The localisation key of each frame's title ("<Panel>TitleText"); null where
  /// the panel's own screen writes its title (upgrades, hunting grounds, adverts).
  static constexpr const char* kTitleKeys[kPanelCount] = {
      "MyInfoTitle", nullptr, "ITEMS", nullptr, "GachaRibonNameText", "panelTitle.Shop", "SettingTitle", nullptr,
      "AchieveRibbonNameText"};
  static constexpr int kGradeCount = shape::kGradeCount;  ///< Sword and costume grades, 0 the basic item.
  static constexpr int kCallIconGems = 10;  ///< Gems that buy a gem upgrade or a gacha draw.

  PanelOnOffManager();
  ~PanelOnOffManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  std::array<SceneObject*, kPanelCount> panels{};  ///< By kPanelNames.
  SceneObject*& MyInfoPanel = panels[kMyInfo];      ///< The player's stats.
  SceneObject*& UpgradePanel = panels[kUpgrade];    ///< The stat upgrades.
  SceneObject*& ItemPanel = panels[kItem];          ///< Swords, costumes, accessories.
  SceneObject*& MonsterPanel = panels[kMonster];    ///< The hunting grounds.
  SceneObject*& GachaPanel = panels[kGacha];        ///< The draws.
  SceneObject*& ShopPanel = panels[kShop];          ///< The gem exchange.
  SceneObject*& OptionPanel = panels[kOption];      ///< The settings.
  SceneObject*& AdsPanel = panels[kAds];            ///< The advert rewards.
  SceneObject*& AchievePanel = panels[kAchieve];    ///< The achievements.
  std::array<SceneObject*, kPanelCount> titleTexts{};  ///< Each frame's title (null where kTitleKeys is).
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

  void MyInfoPanelOnOff() { PanelOnOff(kMyInfo); }
  void UpgradePanelOnOff() { PanelOnOff(kUpgrade); }
  void ItemPanelOnOff() { PanelOnOff(kItem); }
  void MonsterPanelOnOff() { PanelOnOff(kMonster); }
  void GachaPanelOnOff() { PanelOnOff(kGacha); }
  void ShopPanelOnOff() { PanelOnOff(kShop); }
  void OptionPanelOnOff() { PanelOnOff(kOption); }
  void AdsPanelOnOff() { PanelOnOff(kAds); }
  void AchievePanelOnOff() { PanelOnOff(kAchieve); }
  /// Opens or closes `panel` (refused with toast 4 in a boss fight); the open sound either way.
  void PanelOnOff(int panel);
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

private:
  /// Closes everything, then shows `panel` and the veil with the panel's own extra step.
  void OpenPanel(int panel);
  void UpdateCallIcons();
  /// The open frame's title and the side buttons' labels, in the current language.
  void UpdateLanguageText();
  void RegisterOperations();
};

}  // namespace tb
