#pragma once
#include <array>
#include <string>

#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "state/GameShape.h"
#include "state/Stored.h"

namespace tb {

/// The item record: what the player owns of swords, costumes and
/// accessories (stored, read on every access), and the catalogue filled from
/// the game data with the bonus values the battle and shop formulas multiply in.
class ItemData : public Controller {
public:
  static Instance<ItemData> itemData;
  static constexpr int ItemTotalCount = shape::kGradeCount;  ///< Grade indices: 0 the basic item, then D … M.
  static constexpr int ItemAccCount = shape::kAccessoryKinds;  ///< Accessory kinds.
  static constexpr int ItemUpgradeCount = shape::kAccessoryLevelMax + 1;  ///< Accessory levels 0 to 10.

  ItemData();
  ~ItemData() override;
  void Awake() override;
  void Start() override;

  /// (Re)fills the catalogue from the game data in the current language.
  void UpdateItemData();
  /// Recomputes the level bonuses from the stored levels.
  void UpdateLvBuffSetting();

  // ---- The stored half (grade index 0 has no stored values and reads 0, or 1 for levels).
  Stored<int> currentSword{"currentSword", 0};      ///< Grade index of the equipped sword (0 = basic).
  Stored<int> currentCostume{"currentCostume", 0};  ///< Grade index of the equipped costume.
  std::array<StoredNumber, ItemTotalCount> swordSum, costumeSum;      ///< Copies held per grade.
  std::array<StoredNumber, ItemTotalCount> swordCheck, costumeCheck;  ///< 1 once a grade was obtained.
  std::array<StoredNumber, ItemTotalCount> swordLv, costumeLv;        ///< Level 1 to 10 per grade.
  std::array<StoredNumber, ItemAccCount> accessorySum;  ///< Copies held per kind (slot = kind − 1).
  std::array<StoredNumber, ItemAccCount> accessoryLv;   ///< Level 0 to 10 per kind (0 = not owned).

  /// Level of a grade's item; the basic item counts as level 1.
  int SwordLevel(int grade) const;
  int CostumeLevel(int grade) const;
  /// Level of accessory kind 1 to 8.
  int AccessoryLevel(int kind) const;

  // ---- The catalogue, filled on start.
  std::array<std::string, ItemTotalCount> swordName, costumeName;
  std::array<std::string, ItemAccCount> accessoryName;
  std::array<std::string, ItemTotalCount> swordInfo, costumeInfo;
  std::array<std::string, ItemAccCount> accessoryInfo;
  std::array<std::string, ItemTotalCount> swordGrade, costumeGrade;
  std::array<float, ItemTotalCount> swordBuff{};             ///< Base attack factor of each sword.
  std::array<float, ItemTotalCount> costumeBuff{};           ///< Base gold factor; also the levelling cost's grade factor.
  std::array<int, ItemTotalCount> costumeGemToGoldBuff{};    ///< Factor of the shop's gem-to-gold exchange.
  std::array<float, ItemTotalCount> attackSpeed{};           ///< Hero attack speed while the costume is worn.
  std::array<float, ItemTotalCount> attackSpeedString{};     ///< Attack speed as the texts show it.
  std::array<Color, ItemTotalCount> gradeTextColor{};        ///< Grade labels; entries 0–10 double as accessory levels.
  std::array<Color, ItemTotalCount> thumnailColor{};         ///< Thumbnails; entries 0–10 double as accessory levels.
  std::array<float, ItemTotalCount> swordLvUpPow{}, costumeLvUpPow{};  ///< Bonus per level above 1.
  std::array<int, ItemUpgradeCount> accessoryAttackBuff{};   ///< Attack-kind factor by accessory level.
  std::array<float, ItemUpgradeCount> accessoryGoldBuff{};   ///< Gold-kind factor by accessory level.
  std::array<int, ItemUpgradeCount> LvUpCostPow{};           ///< Level factor of the levelling cost.
  std::array<double, ItemTotalCount> SwordLvUpBuff{}, CostumeLvUpBuff{};  ///< Derived level bonuses.

  // ---- The bonuses, read at the moment of use.
  double SwordAttackFactor() const;
  double CostumeGoldFactor() const;
  float CostumeAttackSpeed() const;
  int CostumeGemToGoldFactor() const;
  int AccessoryAttackFactor() const;         ///< By the Attack accessory's level.
  int AccessoryCriticalFactor() const;       ///< By the Critical accessory's level.
  int AccessorySuperCriticalFactor() const;  ///< By the SuperCritical accessory's level.
  float AccessoryGoldFactor() const;         ///< By the Gold accessory's level.
  float GoldSwordRewardFactor() const;       ///< By the GoldSwordReward accessory's level.

private:
  void RegisterFields();
  /// An index into the per-grade tables; an out-of-range stored value reads as the basic item.
  static int GradeIndex(int stored);
  /// An index into the per-level tables, held inside 0..10.
  static int LevelIndex(int level);
};

}  // namespace tb
