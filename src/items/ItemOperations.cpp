// The items screen's wiring: its views found by name, the operations its
// buttons bind to, and the fields a test may read.
#include <string>

#include "engine/Scene.h"
#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "state/NumberText.h"

namespace tb {

using namespace items;

namespace {

template <class Row>
struct Binding {
  const char* name;  ///< The view's name after the list's prefix, before the slot number.
  SceneObject* Row::*member;
};

using GS = ItemManager::GradeSlot;
constexpr Binding<GS> kGradeBindings[] = {
    {"Slot", &GS::Slot},
    {"NameText", &GS::NameText},
    {"InfoText", &GS::InfoText},
    {"GradeText", &GS::GradeText},
    {"Thumnail", &GS::Thumnail},
    {"ItemImage", &GS::ItemImage},
    {"SumText", &GS::SumText},
    {"LvText", &GS::LvText},
    {"LvUpCostText", &GS::LvUpCostText},
    {"LvUpGoldBtnText", &GS::LvUpGoldBtnText},
    {"LvUpGoldImage", &GS::LvUpGoldImage},
    {"LvUpGemBtnText", &GS::LvUpGemBtnText},
    {"LvUpGemItemImage", &GS::LvUpGemItemImage},
    {"LvUpGemImage", &GS::LvUpGemImage},
    {"LvUpGemNoImage", &GS::LvUpGemNoImage},
    {"LvUpGemBtnNoActiveText", &GS::LvUpGemBtnNoActiveText},
    {"RefineBtnText", &GS::RefineBtnText},
    {"RefineImage", &GS::RefineImage},
    {"RefineAllBtnText", &GS::RefineAllBtnText},
    {"RefineAllImage", &GS::RefineAllImage},
    {"EquipBtnText", &GS::EquipBtnText},
    {"EquipImage", &GS::EquipImage},
};

/// The basic item is never levelled or combined: its slot has the catalogue views and the equip caption alone.
constexpr Binding<GS> kBasicBindings[] = {
    {"Slot", &GS::Slot},           {"NameText", &GS::NameText},   {"InfoText", &GS::InfoText},
    {"GradeText", &GS::GradeText}, {"Thumnail", &GS::Thumnail},   {"ItemImage", &GS::ItemImage},
    {"SumText", &GS::SumText},     {"EquipBtnText", &GS::EquipBtnText}, {"EquipImage", &GS::EquipImage},
};

using AS = ItemManager::AccessorySlot;
constexpr Binding<AS> kAccessoryBindings[] = {
    {"Slot", &AS::Slot},           {"NameText", &AS::NameText},     {"InfoText", &AS::InfoText},
    {"Thumnail", &AS::Thumnail},   {"ItemImage", &AS::ItemImage},   {"LvText", &AS::LvText},
    {"SumText", &AS::SumText},     {"RefineBtnText", &AS::RefineBtnText}, {"RefineImage", &AS::RefineImage},
};

template <class Row, std::size_t N, std::size_t M>
void BindRows(Scene& s, const char* prefix, const Binding<Row> (&table)[M], std::array<Row, N>& rows, int first = 0) {
  for (std::size_t i = first; i < N; ++i)
    for (const Binding<Row>& b : table) rows[i].*b.member = &s.Get(prefix + std::string(b.name) + std::to_string(i));
}

template <class Row, std::size_t M>
void BindRow(Scene& s, const char* prefix, const Binding<Row> (&table)[M], Row& row, int index) {
  for (const Binding<Row>& b : table) row.*b.member = &s.Get(prefix + std::string(b.name) + std::to_string(index));
}

}  // namespace

void ItemManager::FindViews() {
  Scene& s = scene();
  SwordPanel = &s.Get("SwordPanel");
  CostumePanel = &s.Get("CostumePanel");
  AccessoryPanel = &s.Get("AccessoryPanel");
  NameText = &s.Get("ItemPanelTitleText");
  ItemNameText = &s.Get("ItemNameText");
  InfoText = &s.Get("ItemTabInfoText");
  PageText = &s.Get("ItemPageText");
  for (int list = 0; list < 2; ++list) {
    BindRow(s, kLists[list].prefix, kBasicBindings, gradeSlots[list][0], 0);
    BindRows(s, kLists[list].prefix, kGradeBindings, gradeSlots[list], 1);
  }
  BindRows(s, "Accessory", kAccessoryBindings, accessorySlots);

  auto geometry = [&](Tab tab, const char* listName, SceneObject* first, SceneObject* second) {
    PageGeometry& g = geometry_[tab];
    g.list = s.Find(listName);
    if (!g.list || !first || !second) return;
    g.top = g.list->localPosition.y;
    g.step = second->localPosition.y - first->localPosition.y;
  };
  geometry(kSwordTab, "SwordList", gradeSlots[kSword][0].Slot, gradeSlots[kSword][1].Slot);
  geometry(kCostumeTab, "CostumeList", gradeSlots[kCostume][0].Slot, gradeSlots[kCostume][1].Slot);
  geometry(kAccessoryTab, "AccessoryList", accessorySlots[0].Slot, accessorySlots[1].Slot);
}

void ItemManager::RegisterOperations() {
  TB_OPERATION(ItemManager, NextItemPanelBtn);
  TB_OPERATION(ItemManager, PreItemPanelBtn);
  TB_OPERATION(ItemManager, NextSlotPageBtn);
  TB_OPERATION(ItemManager, PreSlotPageBtn);
#define GRADE(G, g)                                  \
  TB_OPERATION(ItemManager, Sword##G##LvUp);         \
  TB_OPERATION(ItemManager, Sword##G##LvUpGem);      \
  TB_OPERATION(ItemManager, Costume##G##LvUp);       \
  TB_OPERATION(ItemManager, Costume##G##LvUpGem);    \
  TB_OPERATION(ItemManager, RefineSword##G);         \
  TB_OPERATION(ItemManager, RefineAllSword##G);      \
  TB_OPERATION(ItemManager, RefineCostume##G);       \
  TB_OPERATION(ItemManager, RefineAllCostume##G);    \
  TB_OPERATION(ItemManager, EquipSword##G);          \
  TB_OPERATION(ItemManager, EquipCostume##G);
#include "items/ItemGrades.def"
#undef GRADE
#define GRADE(G, g)
#define HOLD_GRADE(G, g)                                   \
  TB_OPERATION(ItemManager, IsRefineSword##G##BtnDown);    \
  TB_OPERATION(ItemManager, IsRefineSword##G##BtnUp);      \
  TB_OPERATION(ItemManager, IsRefineCostume##G##BtnDown);  \
  TB_OPERATION(ItemManager, IsRefineCostume##G##BtnUp);
#include "items/ItemGrades.def"
#undef GRADE
#undef HOLD_GRADE
  TB_OPERATION(ItemManager, RefineAccessory_Attack);
  TB_OPERATION(ItemManager, RefineAccessory_Critical);
  TB_OPERATION(ItemManager, RefineAccessory_SuperCritical);
  TB_OPERATION(ItemManager, RefineAccessory_Gold);
  TB_OPERATION(ItemManager, RefineAccessory_GoldSwordReward);
  TB_OPERATION(ItemManager, RefineAccessory_GoldSwordTime);
  TB_OPERATION(ItemManager, RefineAccessory_MonsterRespawn);
  TB_OPERATION(ItemManager, RefineAccessory_Farming);
}

void ItemManager::RegisterFields() {
  Scene& s = scene();
  s.RegisterArrayField("ItemManager.SwordLvUpCost", ItemTotalCount,
                       [this](int g) { return NumberText::Shortest(SwordLvUpCost[g]); });
  s.RegisterArrayField("ItemManager.CostumeLvUpCost", ItemTotalCount,
                       [this](int g) { return NumberText::Shortest(CostumeLvUpCost[g]); });
  s.RegisterArrayField("ItemManager.isRefineSwordBtnDown", kHoldGrades,
                       [this](int i) { return std::string(isRefineSwordBtnDown[i] ? "1" : "0"); });
  s.RegisterArrayField("ItemManager.isRefineCostumeBtnDown", kHoldGrades,
                       [this](int i) { return std::string(isRefineCostumeBtnDown[i] ? "1" : "0"); });
  s.RegisterField("ItemManager.tab", [this] { return std::to_string(static_cast<int>(ShownTab())); });
  s.RegisterArrayField("ItemManager.page", kTabCount, [this](int t) { return std::to_string(page[t]); });
}

}  // namespace tb
