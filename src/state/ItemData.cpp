/*
 * Combines stored ownership and levels, catalogue rows from the game data, and level bonuses
 * derived from both into the factors that battle and gold sums multiply by. The constructor ties
 * the stored slots to their keys; Start then fills the catalogue before deriving the bonuses,
 * which need its per-level powers. The factor getters pick a row by the equipped grade or
 * accessory level at the moment of the call. Sword and costume bonuses are a snapshot, so
 * UpdateLvBuffSetting must run again after a level or the catalogue changes.
 */
#include "state/ItemData.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/GameData.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "state/NumberText.h"

namespace tb {

Instance<ItemData> ItemData::itemData{"ItemData"};

namespace {

// Slot 0 stays unbound because the key table has no grade 0 entry. FindKey returns null for an
// unknown key, so the family name must match one in that table exactly.
void BindGrades(std::array<StoredNumber, ItemData::ItemTotalCount>& family, const char* name) {
  for (int g = 1; g < ItemData::ItemTotalCount; ++g) family[g].Bind(FindKey(GradeKey(name, g)));
}

// Keys count kinds from 1 while slots count from 0, so kind 8 lands in slot 7.
void BindKinds(std::array<StoredNumber, ItemData::ItemAccCount>& family, const char* name) {
  for (int k = 1; k <= ItemData::ItemAccCount; ++k) family[k - 1].Bind(FindKey(AccessoryKey(name, k)));
}

// Without a localization service the key itself becomes the text and the arguments are dropped.
std::string Localized(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization ? Svc().localization->Get(key, args) : std::string(key);
}

}  // namespace

ItemData::ItemData() {
  BindGrades(swordSum, "swordSum");
  BindGrades(costumeSum, "costumeSum");
  BindGrades(swordCheck, "swordCheck");
  BindGrades(costumeCheck, "costumeCheck");
  BindGrades(swordLv, "swordLv");
  BindGrades(costumeLv, "costumeLv");
  BindKinds(accessorySum, "accessorySum_");
  BindKinds(accessoryLv, "accessoryLv_");
}

ItemData::~ItemData() = default;

void ItemData::Awake() {
  RegisterFields();
}

void ItemData::Start() {
  UpdateItemData();
  UpdateLvBuffSetting();
}

// Grade 0 answers 1 without touching its unbound slot, which makes its level bonus zero. There is
// no upper check, so callers pass at most 13.
int ItemData::SwordLevel(int grade) const { return grade <= 0 ? 1 : static_cast<int>(swordLv[grade]); }
int ItemData::CostumeLevel(int grade) const { return grade <= 0 ? 1 : static_cast<int>(costumeLv[grade]); }
// The kind must be 1 to 8, since it is turned into a slot without a check.
int ItemData::AccessoryLevel(int kind) const { return static_cast<int>(accessoryLv[kind - 1]); }

void ItemData::UpdateItemData() {
  // Returning here leaves the tables as they were; before a first fill they hold zeros, so the
  // attack and gold factors are zero too.
  if (!Svc().gameData) return;
  const GameData& data = *Svc().gameData;
  auto pattern = [](double v) { return NumberText::Pattern(v, "{0:#,###0}"); };

  for (int i = 0; i < ItemTotalCount; ++i) {
    const GameRecord& r = data.Get("Sword" + std::to_string(i));
    swordBuff[i] = r.Float("Attack");
    swordName[i] = Localized(r.String("Name"));
    // The info text embeds the formatted buff, so the buff has to be read first.
    swordInfo[i] = Localized(r.String("Info"), {pattern(swordBuff[i])});
    swordGrade[i] = r.String("Grade");
    thumnailColor[i] = r.ColorField("itemThumnailColor");
    gradeTextColor[i] = r.ColorField("ItemTextGradeColor");
    swordLvUpPow[i] = r.Float("swordLvUpPow");
  }
  for (int i = 0; i < ItemTotalCount; ++i) {
    const GameRecord& r = data.Get("Armor" + std::to_string(i));
    costumeBuff[i] = r.Float("Gold");
    attackSpeed[i] = r.Float("AttackSpeed");
    attackSpeedString[i] = r.Float("AttackSpeed_show");
    costumeName[i] = Localized(r.String("Name"));
    costumeInfo[i] = Localized(r.String("Info"), {pattern(costumeBuff[i]), pattern(attackSpeedString[i])});
    costumeGrade[i] = r.String("Grade");
    costumeGemToGoldBuff[i] = r.Int("costumeGemToGoldBuff");
    costumeLvUpPow[i] = r.Float("costumeLvUpPow");
  }
  for (int k = 0; k < ItemAccCount; ++k) {
    // Catalogue rows count from 0, so kind 1 takes its texts from Accessory0.
    const GameRecord& r = data.Get("Accessory" + std::to_string(k));
    accessoryName[k] = Localized(r.String("Name"));
    accessoryInfo[k] = Localized(r.String("Info"));
  }
  // After the swords, so the upgrade colours are the ones in force for entries 0 to 10.
  for (int l = 0; l < ItemUpgradeCount; ++l) {
    const GameRecord& r = data.Get("Upgrade" + std::to_string(l));
    // Only entries 0 to 10 are overwritten; 11 to 13 keep the colours of their sword rows.
    thumnailColor[l] = r.ColorField("itemThumnailColor");
    gradeTextColor[l] = r.ColorField("upgradeFontColor");
    LvUpCostPow[l] = r.Int("LvUpCostPow");
    accessoryAttackBuff[l] = r.Int("Attack");
    accessoryGoldBuff[l] = r.Float("Gold");
  }
}

// Each level above 1 adds the grade's per-level power once: a power of 0.5 at level 3 gives 0.5 ×
// 2 = 1, and level 1 gives 0.
void ItemData::UpdateLvBuffSetting() {
  SwordLvUpBuff[0] = 0;
  CostumeLvUpBuff[0] = 0;
  for (int g = 1; g < ItemTotalCount; ++g) {
    // The product is taken in single precision, then widened.
    SwordLvUpBuff[g] = static_cast<double>(swordLvUpPow[g] * static_cast<float>(SwordLevel(g) - 1));
    CostumeLvUpBuff[g] = static_cast<double>(costumeLvUpPow[g] * static_cast<float>(CostumeLevel(g) - 1));
  }
}

// Checks a stored grade before it indexes a table: 13 passes, while 14 or -1 is reported when a
// log service exists and becomes 0.
int ItemData::GradeIndex(int stored) {
  if (stored >= 0 && stored < ItemTotalCount) return stored;
  if (Svc().log) Svc().log->Once("bad-grade", "stored grade index " + std::to_string(stored) + " is out of range; using the basic item");
  return 0;
}

// Levels clamp to the nearest end instead of falling back to 0: 12 reads as 10, and -1 as 0.
int ItemData::LevelIndex(int level) { return level < 0 ? 0 : level >= ItemUpgradeCount ? ItemUpgradeCount - 1 : level; }

// The level bonus is added to the base, not multiplied: a base of 2 with a bonus of 1 gives 3. The
// grade is read from the store once, so both terms use the same row.
double ItemData::SwordAttackFactor() const {
  int g = GradeIndex(currentSword);
  return static_cast<double>(swordBuff[g]) + SwordLvUpBuff[g];
}

double ItemData::CostumeGoldFactor() const {
  int g = GradeIndex(currentCostume);
  return static_cast<double>(costumeBuff[g]) + CostumeLvUpBuff[g];
}

float ItemData::CostumeAttackSpeed() const { return attackSpeed[GradeIndex(currentCostume)]; }
int ItemData::CostumeGemToGoldFactor() const { return costumeGemToGoldBuff[GradeIndex(currentCostume)]; }
// Kinds 1 to 3 share the attack table and kinds 4 and 5 the gold table, each by its own level.
// Level 0 still reads row 0, so that row sets the factor for an accessory not owned.
int ItemData::AccessoryAttackFactor() const { return accessoryAttackBuff[LevelIndex(AccessoryLevel(1))]; }
int ItemData::AccessoryCriticalFactor() const { return accessoryAttackBuff[LevelIndex(AccessoryLevel(2))]; }
int ItemData::AccessorySuperCriticalFactor() const { return accessoryAttackBuff[LevelIndex(AccessoryLevel(3))]; }
float ItemData::AccessoryGoldFactor() const { return accessoryGoldBuff[LevelIndex(AccessoryLevel(4))]; }
float ItemData::GoldSwordRewardFactor() const { return accessoryGoldBuff[LevelIndex(AccessoryLevel(5))]; }

// Registers getters that hold references to the tables, not copies. Awake can therefore register
// them before Start fills the catalogue, but they must not be called once this object is gone.
void ItemData::RegisterFields() {
  Scene& s = scene();
  auto text = [&](const char* name, auto& table) {
    s.RegisterArrayField(std::string("ItemData.") + name, static_cast<int>(table.size()), [&table](int i) { return std::string(table[i]); });
  };
  auto number = [&](const char* name, auto& table) {
    s.RegisterArrayField(std::string("ItemData.") + name, static_cast<int>(table.size()),
                         [&table](int i) { return NumberText::Shortest(table[i]); });
  };
  auto integer = [&](const char* name, auto& table) {
    s.RegisterArrayField(std::string("ItemData.") + name, static_cast<int>(table.size()), [&table](int i) { return std::to_string(table[i]); });
  };
  text("swordName", swordName);
  text("costumeName", costumeName);
  text("accessoryName", accessoryName);
  text("swordInfo", swordInfo);
  text("costumeInfo", costumeInfo);
  text("accessoryInfo", accessoryInfo);
  text("swordGrade", swordGrade);
  text("costumeGrade", costumeGrade);
  number("swordBuff", swordBuff);
  number("costumeBuff", costumeBuff);
  integer("costumeGemToGoldBuff", costumeGemToGoldBuff);
  number("attackSpeed", attackSpeed);
  number("attackSpeedString", attackSpeedString);
  number("swordLvUpPow", swordLvUpPow);
  number("costumeLvUpPow", costumeLvUpPow);
  integer("accessoryAttackBuff", accessoryAttackBuff);
  number("accessoryGoldBuff", accessoryGoldBuff);
  integer("LvUpCostPow", LvUpCostPow);
  number("SwordLvUpBuff", SwordLvUpBuff);
  number("CostumeLvUpBuff", CostumeLvUpBuff);
  auto color = [&](const char* name, auto& table) {
    // A colour becomes one comma-separated text in the order r, g, b, a.
    s.RegisterArrayField(std::string("ItemData.") + name, static_cast<int>(table.size()), [&table](int i) {
      const Color& c = table[i];
      return NumberText::Shortest(c.r) + "," + NumberText::Shortest(c.g) + "," + NumberText::Shortest(c.b) + "," +
             NumberText::Shortest(c.a);
    });
  };
  color("gradeTextColor", gradeTextColor);
  color("thumnailColor", thumnailColor);
  // These two are computed on each read, so they follow the equipped grade without being
  // registered again.
  s.RegisterField("ItemData.swordAttackFactor", [this] { return NumberText::Shortest(SwordAttackFactor()); });
  s.RegisterField("ItemData.costumeGoldFactor", [this] { return NumberText::Shortest(CostumeGoldFactor()); });
}

TB_SCENE_CONTROLLER("Main", 110, ItemData, itemData)

}  // namespace tb
