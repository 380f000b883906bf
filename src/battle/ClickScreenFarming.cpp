// Item farming: every ordinary kill may drop a D, C or B sword or costume
// straight into the item record; the battle screen sums up what was farmed
// since the items panel was last opened.
#include <string>

#include "battle/ClickScreen.h"
#include "engine/Scene.h"
#include "items/ItemRules.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

namespace {

constexpr int kItemFound = toast::kItemFound;  ///< Its text follows itemKind and itemGrade.
constexpr double kCheckResetDelay = 0.1;       ///< The check flags are cleared this long after the counts.

/// The name a summary entry shows: costume or sword of grade D, C or B.
const std::string& EntryName(int entry) {
  const ItemData& d = *ItemData::itemData;
  const int grade = (entry + 1) / 2;
  return entry % 2 == 1 ? d.costumeName[grade] : d.swordName[grade];
}

}  // namespace

void ClickScreen::SetUpFarming() {
  Scene& s = scene();
  for (int i = 0; i < items::kFarmingLines; ++i) FarmingInfoText[i] = s.Find("FarmingInfoText" + std::to_string(i));
  s.RegisterField("ClickScreen.farmingProbability", [this] { return std::to_string(farmingProbability); });
  s.RegisterField("ClickScreen.itemGrade", [this] { return std::to_string(itemGrade); });
  s.RegisterField("ClickScreen.itemKind", [this] { return std::to_string(itemKind); });
  s.RegisterArrayField("ClickScreen.farmedCount", items::kFarmingLines, [this](int i) { return std::to_string(farmedCount[i]); });
  s.RegisterArrayField("ClickScreen.farmedCheck", items::kFarmingLines, [this](int i) { return std::to_string(farmedCheck[i]); });
  s.RegisterArrayField("ClickScreen.farmingTextNum", items::kFarmingLines,
                       [this](int i) { return std::to_string(farmingTextNum[i]); });
}

void ClickScreen::ItemFarming() {
  const int stage = DataCtrl::dataCtrl->currentStage;
  ItemData& d = *ItemData::itemData;
  const int farmingLevel = d.AccessoryLevel(8);
  farmingProbability = Svc().random->Range(1, items::kFarmingRollMax + 1);
  itemGrade = items::FarmingGrade(stage, farmingLevel, farmingProbability);
  if (itemGrade == 0) return;
  itemKind = Svc().random->Range(1, 3);

  const int g = itemGrade;
  auto& sum = itemKind == 1 ? d.swordSum : d.costumeSum;
  auto& check = itemKind == 1 ? d.swordCheck : d.costumeCheck;
  check[g] = 1;
  sum[g] = sum[g] + 1;
  const int entry = items::FarmingEntryOf(itemKind, g);
  farmedCount[entry - 1] += 1;
  farmedCheck[entry - 1] = 1;
  MessageManager::Show(kItemFound);
  UpdateFarmingInfoText();
}

void ClickScreen::UpdateFarmingInfoText() {
  int lines = 0;
  for (int c : farmedCheck) lines += c == 1 ? 1 : 0;
  const auto shown = items::FarmingSummaryEntries(farmedCount, lines);
  for (int i = 0; i < lines; ++i) {
    farmingTextNum[i] = shown[i];
    SceneObject* line = FarmingInfoText[i];
    if (!line || !line->text) continue;
    line->text->text = shown[i] == items::kNoEntry
                           ? std::string()
                           : EntryName(shown[i]) + " +" + NumberText::Pattern(farmedCount[shown[i] - 1], "{0:#,###0}");
  }
}

void ClickScreen::FarmingeTextReset() {
  farmedCount.fill(0);
  // The old summary goes at once; the lines fill again with the next find.
  for (int i = 0; i < items::kFarmingLines; ++i) {
    farmingTextNum[i] = 0;
    if (FarmingInfoText[i] && FarmingInfoText[i]->text) FarmingInfoText[i]->text->text.clear();
  }
  scene().scheduler().CancelInvoke(this, "FarmingTextCheckReset");
  scene().scheduler().Invoke(this, "FarmingTextCheckReset", kCheckResetDelay, [this] { FarmingTextCheckReset(); });
}

void ClickScreen::FarmingTextCheckReset() { farmedCheck.fill(0); }

}  // namespace tb
