#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/HoldRepeat.h"
#include "engine/TextMemo.h"
#include "items/ItemRules.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The items screen: three tabs (swords, costumes, accessories), each paged,
/// kept up with the item record every frame while the items panel is open
/// (a text is made again only when the language or what it shows changes).
/// Swords and costumes are equipped, levelled with gold (a gamble) or gems,
/// and combined upward; accessories are refined with their spare copies.
///
/// Swords and costumes share one implementation over the grade table; the
/// per-grade operations the slot buttons bind to are one-line members.
/// The code is split by concern: ItemManager.cpp (lifecycle, tabs, paging,
/// the refresh cycle, the catalogue slots), ItemLevelling.cpp,
/// ItemCombining.cpp, ItemAccessories.cpp, ItemEquipping.cpp and
/// ItemOperations.cpp (the operation names the scene binds).
class ItemManager : public Controller {
public:
  static Instance<ItemManager> itemManager;
  static constexpr int ItemTotalCount = items::kGradeCount;  ///< Slots per sword or costume list.
  static constexpr int AccessoryTotalCount = shape::kAccessoryKinds;  ///< Accessory slots, kind 1 to 8 at slot 0 to 7.
  static constexpr int kSlotsPerPage = 4;                     ///< Slots a tab shows at once.

  /// The two grade lists.
  enum ItemList { kSword = 0, kCostume = 1 };
  /// The three tabs, in the order the arrows step through them.
  enum Tab { kSwordTab = 0, kCostumeTab = 1, kAccessoryTab = 2, kNoTab = -1 };
  static constexpr int kTabCount = 3;

  /// The views of one sword or costume slot.
  struct GradeSlot {
    SceneObject* Slot = nullptr;       ///< The slot's card (shown on its page).
    SceneObject* NameText = nullptr;   ///< Item name.
    SceneObject* InfoText = nullptr;   ///< Item info line.
    SceneObject* GradeText = nullptr;  ///< Grade label.
    SceneObject* Thumnail = nullptr;   ///< Thumbnail frame, tinted by grade.
    SceneObject* ItemImage = nullptr;  ///< Item picture: full colour when owned, a black silhouette otherwise.
    SceneObject* SumText = nullptr;    ///< Held count.
    SceneObject* LvText = nullptr;                  ///< Level label "+ n".
    SceneObject* LvUpCostText = nullptr;            ///< Chance and price line.
    SceneObject* LvUpGoldBtnText = nullptr;         ///< Gold button caption.
    SceneObject* LvUpGoldImage = nullptr;           ///< Gold button.
    SceneObject* LvUpGemBtnText = nullptr;          ///< Gem button caption.
    SceneObject* LvUpGemItemImage = nullptr;        ///< Gem button.
    SceneObject* LvUpGemImage = nullptr;            ///< Gem-price face, shown while a gem level-up is on offer.
    SceneObject* LvUpGemNoImage = nullptr;          ///< Inactive face.
    SceneObject* LvUpGemBtnNoActiveText = nullptr;  ///< Caption of the inactive face.
    SceneObject* RefineBtnText = nullptr;     ///< Combine caption.
    SceneObject* RefineImage = nullptr;       ///< Combine button.
    SceneObject* RefineAllBtnText = nullptr;  ///< Combine-all caption.
    SceneObject* RefineAllImage = nullptr;    ///< Combine-all button.
    SceneObject* EquipBtnText = nullptr;      ///< Equip caption.
    SceneObject* EquipImage = nullptr;        ///< Equip button.
  };

  /// The views of one accessory slot.
  struct AccessorySlot {
    SceneObject* Slot = nullptr;
    SceneObject* NameText = nullptr;        ///< Accessory name.
    SceneObject* InfoText = nullptr;        ///< Effect at the current level.
    SceneObject* Thumnail = nullptr;        ///< Thumbnail frame, tinted by level.
    SceneObject* ItemImage = nullptr;       ///< Picture: full colour when owned, black otherwise.
    SceneObject* LvText = nullptr;          ///< Level label.
    SceneObject* SumText = nullptr;         ///< Spare copies.
    SceneObject* RefineBtnText = nullptr;   ///< Refine caption: chance, maximum or locked.
    SceneObject* RefineImage = nullptr;     ///< Refine button.
  };

  ItemManager();
  ~ItemManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Screen views.
  std::array<SceneObject*, kTabCount> tabPanels{};  ///< By Tab.
  SceneObject*& SwordPanel = tabPanels[kSwordTab];
  SceneObject*& CostumePanel = tabPanels[kCostumeTab];
  SceneObject*& AccessoryPanel = tabPanels[kAccessoryTab];
  SceneObject* ItemNameText = nullptr;  ///< The tab title.
  SceneObject* NameText = nullptr;      ///< The screen title.
  SceneObject* InfoText = nullptr;      ///< The tab's explanation line.
  SceneObject* PageText = nullptr;      ///< "page / pages" of the shown tab.
  std::array<std::array<GradeSlot, ItemTotalCount>, 2> gradeSlots;  ///< By ItemList, then grade index.
  std::array<AccessorySlot, AccessoryTotalCount> accessorySlots;

  // ---- Per-list state.
  std::array<std::array<double, ItemTotalCount>, 2> LvUpCost{};  ///< Gold price of each grade's next level, by ItemList.
  std::array<double, ItemTotalCount>& SwordLvUpCost = LvUpCost[kSword];
  std::array<double, ItemTotalCount>& CostumeLvUpCost = LvUpCost[kCostume];
  /// The held combine buttons of D to AAA (entry 0 = D), by ItemList; armed is
  /// the hold flag (isRefineSwordBtnDown, isRefineCostumeBtnDown).
  std::array<std::array<HoldRepeat, items::kHoldGrades>, 2> refineHolds;
  std::array<int, kTabCount> page{};  ///< The page each tab shows.

  /// The tab shown, or kNoTab.
  Tab ShownTab() const;
  /// Whether the items panel is open (the refresh runs only then).
  bool ItemScreenOpen() const;
  /// The items panel's object, found on first use (it lives as long as the scene).
  mutable const SceneObject* itemPanel_ = nullptr;

  // ---- Tabs and pages.
  void NextItemPanelBtn();
  void PreItemPanelBtn();
  void NextSlotPageBtn();
  void PreSlotPageBtn();

  // ---- The refresh cycle's steps (one tab per frame).
  void UpdateLanguageText();
  void UpdateSwordItemNameInfoText() { UpdateItemNameInfoText(kSword); }
  void UpdateCostumeItemNameInfoText() { UpdateItemNameInfoText(kCostume); }
  void UpdateSwordSumText() { UpdateSumText(kSword); }
  void UpdateCostumeSumText() { UpdateSumText(kCostume); }
  void UpdateSwordSumTextColor() { UpdateSumTextColor(kSword); }
  void UpdateCostumeSumTextColor() { UpdateSumTextColor(kCostume); }
  void UpdateSwordItemImage() { UpdateItemImage(kSword); }
  void UpdateCostumeItemImage() { UpdateItemImage(kCostume); }
  void UpdateSwordLvText() { UpdateLvText(kSword); }
  void UpdateCostumeLvText() { UpdateLvText(kCostume); }
  void UpdateRefineSwordUpgradeContinue() { UpdateRefineUpgradeContinue(kSword); }
  void UpdateRefineCostumeUpgradeContinue() { UpdateRefineUpgradeContinue(kCostume); }
  void UpdateSwordRefineBtn() { UpdateRefineBtn(kSword); }
  void UpdateCostumeRefineBtn() { UpdateRefineBtn(kCostume); }
  void UpdateSwordRefineAllBtn() { UpdateRefineAllBtn(kSword); }
  void UpdateCostumeRefineAllBtn() { UpdateRefineAllBtn(kCostume); }
  void UpdateSwordEquipBtn() { UpdateEquipBtn(kSword); }
  void UpdateCostumeEquipBtn() { UpdateEquipBtn(kCostume); }
  void UpdateEquipSwordCondition() { UpdateEquipCondition(kSword); }
  void UpdateEquipCostumeCondition() { UpdateEquipCondition(kCostume); }
  void UpdateAccessoryRefineBtn();
  void UpdateAccessoryItemNameInfoText();
  void UpdateAccessorySumText();
  void UpdateAccessorySumTextColor();
  void UpdateAccessoryItemImage();
  void UpdateAccessoryLvText();

  // ---- One implementation per concern, by list and grade index.
  /// Buys the next level of `grade` with gold: a draw of 1 to 10 decides; the gold is spent either way.
  void LvUpGold(int list, int grade);
  /// The gold a level of `grade` costs now (what its slot shows).
  double LevelUpGoldPrice(int list, int grade) const;
  /// Buys the next level of `grade` for 100 gems a level; always succeeds.
  void LvUpGem(int list, int grade);
  /// One combine step of `grade` into the next grade.
  void Refine(int list, int grade);
  /// Every combine step `grade`'s count allows.
  void RefineAll(int list, int grade);
  /// Wears `grade`, or takes it off when it is worn.
  void Equip(int list, int grade);
  /// Hold-to-combine of `grade` (1 D … 6 AAA): press, the arming 0.2 s later, release.
  void RefineBtnDown(int list, int grade);
  void RefineBtnDownTrue(int list, int grade);
  void RefineBtnUp(int list, int grade);
  /// Spends a spare copy of accessory `kind` (1 to 8) on a chance of the next level.
  void RefineAccessory(int kind);

  // ---- The operations the slot buttons bind to.
#define GRADE(G, g)                                                \
  void Sword##G##LvUp() { LvUpGold(kSword, g); }                   \
  void Sword##G##LvUpGem() { LvUpGem(kSword, g); }                 \
  void Costume##G##LvUp() { LvUpGold(kCostume, g); }               \
  void Costume##G##LvUpGem() { LvUpGem(kCostume, g); }             \
  void RefineSword##G() { Refine(kSword, g); }                     \
  void RefineAllSword##G() { RefineAll(kSword, g); }               \
  void RefineCostume##G() { Refine(kCostume, g); }                 \
  void RefineAllCostume##G() { RefineAll(kCostume, g); }           \
  void EquipSword##G() { Equip(kSword, g); }                       \
  void EquipCostume##G() { Equip(kCostume, g); }
#include "items/ItemGrades.def"
#undef GRADE
#define GRADE(G, g)
#define HOLD_GRADE(G, g)                                                    \
  void IsRefineSword##G##BtnDown() { RefineBtnDown(kSword, g); }            \
  void IsRefineSword##G##BtnDownTrue() { RefineBtnDownTrue(kSword, g); }    \
  void IsRefineSword##G##BtnUp() { RefineBtnUp(kSword, g); }                \
  void IsRefineCostume##G##BtnDown() { RefineBtnDown(kCostume, g); }        \
  void IsRefineCostume##G##BtnDownTrue() { RefineBtnDownTrue(kCostume, g); } \
  void IsRefineCostume##G##BtnUp() { RefineBtnUp(kCostume, g); }
#include "items/ItemGrades.def"
#undef GRADE
#undef HOLD_GRADE
  void RefineAccessory_Attack() { RefineAccessory(1); }
  void RefineAccessory_Critical() { RefineAccessory(2); }
  void RefineAccessory_SuperCritical() { RefineAccessory(3); }
  void RefineAccessory_Gold() { RefineAccessory(4); }
  void RefineAccessory_GoldSwordReward() { RefineAccessory(5); }
  void RefineAccessory_GoldSwordTime() { RefineAccessory(6); }
  void RefineAccessory_MonsterRespawn() { RefineAccessory(7); }
  void RefineAccessory_Farming() { RefineAccessory(8); }

  /// The delayed call that arms a held combine button ("IsRefineSwordDBtnDownTrue").
  static std::string ArmingName(int list, int grade);

private:
  void FindViews();
  void BindRefineHolds();
  void RegisterOperations();
  void RegisterFields();
  /// One tab's refresh, in the order the screen has always run it.
  void RefreshGradeTab(int list);
  void RefreshAccessoryTab();
  /// Shows `tab` alone (none for kNoTab) and keeps its page in range.
  void ShowTab(Tab tab);
  /// Shows the slots of the shown tab's page and moves the list to it.
  void UpdatePages();
  int PageCount(Tab tab) const;

  void UpdateItemNameInfoText(int list);
  void UpdateItemInfoTex(int list, int grade);     ///< A revealed slot.
  void UpdateNonItemInfoTex(int list, int grade);  ///< An unrevealed slot.
  void UpdateSumText(int list);
  void UpdateSumTextColor(int list);
  void UpdateItemImage(int list);
  void UpdateLvText(int list);
  void UpdateRefineUpgradeContinue(int list);
  void UpdateRefineBtn(int list);
  void UpdateRefineAllBtn(int list);
  void UpdateEquipBtn(int list);
  void UpdateEquipCondition(int list);
  void UpdateNonAccessoryItemInfoTex(int slot);
  void SettingAccessoryRefine(int slot, bool isActive);

  /// Where the rows of each tab start and how far apart they are, read from the layout.
  struct PageGeometry {
    SceneObject* list = nullptr;  ///< The object holding the tab's rows.
    float top = 0, step = 0;
  };
  std::array<PageGeometry, kTabCount> geometry_{};

  // The slots' texts, made again only when the language or what they show
  // changes (the refresh runs every frame while the panel is open).
  struct GradeSlotTexts {
    TextMemo<std::string> name, grade;
    TextMemo<bool, double, float> info;  ///< Owned, the damage or gold factor, the attack speed.
    TextMemo<double> sum;                 ///< Copies held.
    TextMemo<int> lv;
    TextMemo<bool, int, double, bool> lvUpCost;  ///< Owned, level, price, the notation.
    TextMemo<int> lvUpGoldBtn;                   ///< 0: at the top level, 1: on offer.
    TextMemo<int, int> lvUpGemBtn;               ///< 0: at the top, 1: owned (by level), 2: not owned.
    TextMemo<> lvUpGemNoActive, refine, refineAll;
    TextMemo<bool> equip;  ///< Worn.
  };
  std::array<std::array<GradeSlotTexts, ItemTotalCount>, 2> gradeTexts_;
  struct AccessorySlotTexts {
    TextMemo<bool, std::string> name;  ///< Revealed, its name.
    TextMemo<bool, int> info, lv;      ///< Revealed, level.
    TextMemo<int> sum;                 ///< Copies.
    TextMemo<int> refine;              ///< Level.
  };
  std::array<AccessorySlotTexts, AccessoryTotalCount> accessoryTexts_;
  TextMemo<> nameText_;
  TextMemo<int> tabNameText_, tabInfoText_;  ///< By tab.
  TextMemo<int, int, int> pageText_;         ///< Tab, page, pages.
};

}  // namespace tb
