// Accessories: eight kinds that work from the moment they are owned, at
// their level. Every copy beyond the first is refine material: a refine
// spends one on a chance of the next level, up to 10.
#include <string>

#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

using namespace items;

namespace {

// Both toasts also ask for a silent cloud save of the attempt.
constexpr int kLevelGained = toast::kLevelUpSucceeded;
constexpr int kLevelFailed = toast::kLevelUpFailed;
// Kinds count from 1, so 8 is slot 7, the last row of kKindLines and the one with FarmingBonus.
constexpr int kFarmingKind = 8;

/// How a kind's effect line shows its level.
enum class Effect { AttackFactor, GoldFactor, GoldSwordTime, RespawnDelay, FarmingBonus };

// Pairs the localized line with the way its argument is worked out, so the info text is built from
// the slot alone, without branching on the kind.
struct KindLine {
  const char* infoKey;
  Effect effect;
};

/// By slot (kind − 1).
constexpr KindLine kKindLines[ItemManager::AccessoryTotalCount] = {
    {"SwordInfoDamageText", Effect::AttackFactor},
    {"AccessoryCriticalInfo", Effect::AttackFactor},
    {"AccessorySuperCriticalInfo", Effect::AttackFactor},
    {"accessoryLv_Gold", Effect::GoldFactor},
    {"accessoryLv_GoldSwordReward", Effect::GoldFactor},
    {"accessoryLv_GoldSwordTime", Effect::GoldSwordTime},
    {"accessoryLv_MonsterRespawn", Effect::RespawnDelay},
    {"accessoryLv_Farming", Effect::FarmingBonus},
};

// Counts the copy in use as well: spare material is this minus one, so the refine button lights up
// only from 2.
int Copies(int slot) { return static_cast<int>(ItemData::itemData->accessorySum[slot]); }
int LevelAt(int slot) { return ItemData::itemData->AccessoryLevel(slot + 1); }
/// A level as an index into the per-level tables.
int LevelIndex(int level) { return level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level; }

/// The effect argument of a kind at `level`.
std::string EffectArgument(Effect effect, int level) {
  const ItemData& d = *ItemData::itemData;
  const int l = LevelIndex(level);
  switch (effect) {
    case Effect::AttackFactor:
      return std::to_string(d.accessoryAttackBuff[l]);
    case Effect::GoldFactor:
      return NumberText::Shortest(d.accessoryGoldBuff[l]);
    case Effect::GoldSwordTime:
      return std::to_string(level + 10);
    case Effect::RespawnDelay:
      // The delay falls by 0.04 a level: 0.38 at level 3, 0.10 at level 10.
      return NumberText::Pattern(0.5 - 0.04 * level, "0.00");
    case Effect::FarmingBonus:
      return NumberText::Pattern(static_cast<double>(static_cast<float>(level) * 0.1f), "0.0");
  }
  return {};
}

}  // namespace

// Tries to raise one accessory by a level; kind counts from 1, and a kind out of range is ignored.
// When CanRefine refuses, a sound plays and nothing is spent. Otherwise one copy goes and
// RefineSucceeds decides from the draw and the level held before the attempt; a failed draw leaves
// that level as it was. The slot's labels and tints are not set here, so the Update methods have
// to run afterwards for the change to show.
void ItemManager::RefineAccessory(int kind) {
  if (kind < 1 || kind > AccessoryTotalCount) return;
  const int slot = kind - 1;
  ItemData& d = *ItemData::itemData;
  const int copies = Copies(slot);
  const int level = LevelAt(slot);
  if (!CanRefine(copies, level)) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  // The spare copy is used up whatever the draw.
  d.accessorySum[slot] = copies - 1;
  const int draw = Svc().random->Range(1, 21);
  if (RefineSucceeds(level, draw)) {
    // Stored before the call below, so that the lines it rebuilds can read the new level.
    d.accessoryLv[slot] = level + 1;
    // The hunting grounds' lines tell the farming chance, which just rose.
    if (kind == kFarmingKind && DeongeonManager::deongeonManager) DeongeonManager::deongeonManager->MonsterNameInfoSetting();
    MessageManager::Show(kLevelGained);
  } else {
    MessageManager::Show(kLevelFailed);
  }
}

void ItemManager::SettingAccessoryRefine(int slot, bool isActive) {
  SetTint(accessorySlots[slot].RefineImage, isActive ? kWhite : kUnavailable);
}

// Gives every button its unavailable look first, then lifts those that qualify. At level 4 with
// one copy the rate is shown but stays grey; a second copy turns text and image white. At
// kMaxLevel the text is green while the image keeps the unavailable tint, as no refine is left.
void ItemManager::UpdateAccessoryRefineBtn() {
  for (int k = 0; k < AccessoryTotalCount; ++k) {
    SetTextColor(accessorySlots[k].RefineBtnText, kGrey);
    SettingAccessoryRefine(k, false);
  }
  for (int k = 0; k < AccessoryTotalCount; ++k) {
    AccessorySlot& s = accessorySlots[k];
    const int level = LevelAt(k);
    // The caption depends on level alone, so level is the one input given to Set; the colours also
    // depend on copies and are set outside it.
    accessoryTexts_[k].refine.Set(s.RefineBtnText, level, [level] {
      if (level == kMaxLevel) return Loc("RefineMaximum");
      if (level >= 1 && level <= kMaxLevel - 1) return Loc("RefineRateText", {std::to_string(RefineChancePercent(level))});
      return Loc("Ingame2");
    });
    if (level == kMaxLevel) {
      SetTextColor(s.RefineBtnText, kGreen);
    } else if (level >= 1 && level <= kMaxLevel - 1 && Copies(k) >= 2) {
      SetTextColor(s.RefineBtnText, kWhite);
      SettingAccessoryRefine(k, true);
    }
  }
}

void ItemManager::UpdateAccessoryItemNameInfoText() {
  const ItemData& d = *ItemData::itemData;
  for (int k = 0; k < AccessoryTotalCount; ++k) {
    if (Copies(k) == 0) {
      UpdateNonAccessoryItemInfoTex(k);
      continue;
    }
    AccessorySlot& s = accessorySlots[k];
    AccessorySlotTexts& t = accessoryTexts_[k];
    const int level = LevelAt(k);
    const std::string& name = d.accessoryName[k];
    t.name.Set(s.NameText, true, name, [&] { return name; });
    SetTint(s.Thumnail, d.thumnailColor[LevelIndex(level)]);
    t.info.Set(s.InfoText, true, level,
               [&] { return Loc(kKindLines[k].infoKey, {EffectArgument(kKindLines[k].effect, level)}); });
  }
}

void ItemManager::UpdateNonAccessoryItemInfoTex(int slot) {
  AccessorySlot& s = accessorySlots[slot];
  AccessorySlotTexts& t = accessoryTexts_[slot];
  t.name.Set(s.NameText, false, std::string(), [] { return std::string("???"); });
  t.info.Set(s.InfoText, false, 0, [] { return std::string("???"); });
  SetTint(s.Thumnail, kGrey);
}

void ItemManager::UpdateAccessorySumText() {
  for (int k = 0; k < AccessoryTotalCount; ++k) {
    const int copies = Copies(k);
    accessoryTexts_[k].sum.Set(accessorySlots[k].SumText, copies, [copies] {
      // With 5 copies the label counts 4, as one is in use; with none it takes the other text
      // rather than showing -1.
      return copies > 0 ? Loc("AcessoryRefineMaterial", {NumberText::Pattern(copies - 1, "{0:#,###0}")})
                        : Loc("AccessoryRequired");
    });
  }
}

void ItemManager::UpdateAccessorySumTextColor() {
  for (int k = 0; k < AccessoryTotalCount; ++k) SetTextColor(accessorySlots[k].SumText, Copies(k) > 0 ? kGreen : kGrey);
}

void ItemManager::UpdateAccessoryItemImage() {
  for (int k = 0; k < AccessoryTotalCount; ++k) SetTint(accessorySlots[k].ItemImage, Copies(k) != 0 ? kWhite : kBlack);
}

void ItemManager::UpdateAccessoryLvText() {
  const ItemData& d = *ItemData::itemData;
  for (int k = 0; k < AccessoryTotalCount; ++k) {
    AccessorySlot& s = accessorySlots[k];
    const bool held = Copies(k) > 0;
    // An unowned kind passes level 0 whatever is stored, so its empty label does not depend on a
    // leftover level.
    const int level = held ? LevelAt(k) : 0;
    accessoryTexts_[k].lv.Set(s.LvText, held, level, [&] { return held ? "+ " + std::to_string(level) : std::string(); });
    SetTextColor(s.LvText, held ? d.gradeTextColor[LevelIndex(level)] : kGrey);
  }
}

}  // namespace tb
