// The items screen's wiring: its views found by name, the operations its
// buttons bind to, and the fields a test may read.
#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "engine/ViewBinding.h"
#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "state/NumberText.h"

namespace tb {

using namespace items;

namespace {

using GS = ItemManager::GradeSlot;
using AS = ItemManager::AccessorySlot;

/// One list's row views; the list's name ("Sword", "Costume") comes first in each.
#define TB_GRADE_VIEWS(L)                                                                                     \
  {#L "Slot{i}", &GS::Slot}, {#L "NameText{i}", &GS::NameText}, {#L "InfoText{i}", &GS::InfoText},             \
      {#L "GradeText{i}", &GS::GradeText}, {#L "Thumnail{i}", &GS::Thumnail}, {#L "ItemImage{i}", &GS::ItemImage}, \
      {#L "SumText{i}", &GS::SumText}, {#L "EquipBtnText{i}", &GS::EquipBtnText}, {#L "EquipImage{i}", &GS::EquipImage}
// The argument is stringized and joined to the literal after it, so `Sword` turns "LvText{i}" into
// "SwordLvText{i}". These thirteen views serve levelling and combining, which is why only the
// graded rows are bound with them.
#define TB_GRADE_ACTION_VIEWS(L)                                                                  \
  {#L "LvText{i}", &GS::LvText}, {#L "LvUpCostText{i}", &GS::LvUpCostText},                       \
      {#L "LvUpGoldBtnText{i}", &GS::LvUpGoldBtnText}, {#L "LvUpGoldImage{i}", &GS::LvUpGoldImage}, \
      {#L "LvUpGemBtnText{i}", &GS::LvUpGemBtnText}, {#L "LvUpGemItemImage{i}", &GS::LvUpGemItemImage}, \
      {#L "LvUpGemImage{i}", &GS::LvUpGemImage}, {#L "LvUpGemNoImage{i}", &GS::LvUpGemNoImage},     \
      {#L "LvUpGemBtnNoActiveText{i}", &GS::LvUpGemBtnNoActiveText},                               \
      {#L "RefineBtnText{i}", &GS::RefineBtnText}, {#L "RefineImage{i}", &GS::RefineImage},         \
      {#L "RefineAllBtnText{i}", &GS::RefineAllBtnText}, {#L "RefineAllImage{i}", &GS::RefineAllImage}

/// The basic item is never levelled or combined: its slot has the catalogue views and the equip caption alone.
constexpr ViewName<GS> kBasicViews[2][9] = {{TB_GRADE_VIEWS(Sword)}, {TB_GRADE_VIEWS(Costume)}};
// The bound 22 is the nine catalogue views plus the thirteen action views, so a view added to
// either macro needs a larger bound here, and one added to the catalogue macro needs it in
// kBasicViews too. The first index is the list index that FindViews uses for gradeSlots, so the
// order must stay sword, then costume.
constexpr ViewName<GS> kGradeViews[2][22] = {{TB_GRADE_VIEWS(Sword), TB_GRADE_ACTION_VIEWS(Sword)},
                                             {TB_GRADE_VIEWS(Costume), TB_GRADE_ACTION_VIEWS(Costume)}};
#undef TB_GRADE_VIEWS
#undef TB_GRADE_ACTION_VIEWS

// There is one accessory list, so the names are written out in full and the bound is deduced.
// Accessories have no equip, level-up or combine-all views.
constexpr ViewName<AS> kAccessoryViews[] = {
    {"AccessorySlot{i}", &AS::Slot},           {"AccessoryNameText{i}", &AS::NameText},
    {"AccessoryInfoText{i}", &AS::InfoText},   {"AccessoryThumnail{i}", &AS::Thumnail},
    {"AccessoryItemImage{i}", &AS::ItemImage}, {"AccessoryLvText{i}", &AS::LvText},
    {"AccessorySumText{i}", &AS::SumText},     {"AccessoryRefineBtnText{i}", &AS::RefineBtnText},
    {"AccessoryRefineImage{i}", &AS::RefineImage},
};

}  // namespace

// Fills the view pointers from the scene by name, then measures the lists from the rows just
// bound. The pointers refer to the scene's own objects, so they hold only as long as those objects
// do.
void ItemManager::FindViews() {
  Scene& s = scene();
  SceneObject& panel = s.Get("ItemPanel");
  SwordPanel = &s.GetUnder(panel, "SwordPanel");
  CostumePanel = &s.GetUnder(panel, "CostumePanel");
  AccessoryPanel = &s.GetUnder(panel, "AccessoryPanel");
  NameText = &s.GetUnder(panel, "ItemPanelTitleText");
  ItemNameText = &s.GetUnder(panel, "ItemNameText");
  InfoText = &s.GetUnder(panel, "ItemTabInfoText");
  PageText = &s.GetUnder(panel, "ItemPageText");
  // Each list is bound in two passes because its first row has fewer views than the rest. Both
  // passes fill a local array whose slots are then copied into gradeSlots.
  for (int list = 0; list < 2; ++list) {
    // Row 0 is the basic item; the graded rows 1 to 13 follow it.
    std::array<GradeSlot, 1> basic{};
    BindRows(s, panel, kBasicViews[list], basic);
    gradeSlots[list][0] = basic[0];
    // The array starts at grade 1, so the copy below begins one past the start of gradeSlots:
    // graded[0] lands in row 1 and graded[12] in row 13.
    std::array<GradeSlot, ItemTotalCount - 1> graded{};
    BindRows(s, panel, kGradeViews[list], graded, 1);
    std::copy(graded.begin(), graded.end(), gradeSlots[list].begin() + 1);
  }
  BindRows(s, panel, kAccessoryViews, accessorySlots);

  // Records where a list rests and how far apart its rows lie, taking the first two rows as the
  // measure for all. The step keeps its sign: rows at y -100 and -250 give -150.
  auto geometry = [&](Tab tab, const char* listName, SceneObject* first, SceneObject* second) {
    PageGeometry& g = geometry_[tab];
    g.list = &s.GetUnder(panel, listName);
    // Without both rows there is no distance to take, so top and step keep the values they had.
    if (!g.list || !first || !second) return;
    // This is the list's position at the moment of the call, so the views must be found before
    // anything moves the list.
    g.top = g.list->localPosition.y;
    g.step = second->localPosition.y - first->localPosition.y;
  };
  // Here the two rows come from different passes, the basic item and grade 1, so both passes must
  // be done before this call.
  geometry(kSwordTab, "SwordList", gradeSlots[kSword][0].Slot, gradeSlots[kSword][1].Slot);
  geometry(kCostumeTab, "CostumeList", gradeSlots[kCostume][0].Slot, gradeSlots[kCostume][1].Slot);
  geometry(kAccessoryTab, "AccessoryList", accessorySlots[0].Slot, accessorySlots[1].Slot);
}

// Registers the methods that the screen's buttons call. The graded ones are generated from
// ItemGrades.def, so a grade added there is registered without an edit here, but ItemManager must
// have a method for each pasted name.
void ItemManager::RegisterOperations() {
  TB_OPERATION(ItemManager, NextItemPanelBtn);
  TB_OPERATION(ItemManager, PreItemPanelBtn);
  TB_OPERATION(ItemManager, NextSlotPageBtn);
  TB_OPERATION(ItemManager, PreSlotPageBtn);
// Each grade yields ten operations, five for swords and five for costumes. With G as D they run
// from SwordDLvUp to EquipCostumeD; g is not used.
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
// The second pass over the grade list is for the held buttons alone, so GRADE expands to nothing
// and the ten operations above are not registered again.
#define GRADE(G, g)
// A held button needs two operations, one for the press and one for the release, and each list has
// its own pair.
#define HOLD_GRADE(G, g)                                   \
  TB_OPERATION(ItemManager, IsRefineSword##G##BtnDown);    \
  TB_OPERATION(ItemManager, IsRefineSword##G##BtnUp);      \
  TB_OPERATION(ItemManager, IsRefineCostume##G##BtnDown);  \
  TB_OPERATION(ItemManager, IsRefineCostume##G##BtnUp);
#include "items/ItemGrades.def"
#undef GRADE
#undef HOLD_GRADE
  // Accessory kinds are not in the grade list, so these are written by hand and a new kind needs
  // its own line.
  TB_OPERATION(ItemManager, RefineAccessory_Attack);
  TB_OPERATION(ItemManager, RefineAccessory_Critical);
  TB_OPERATION(ItemManager, RefineAccessory_SuperCritical);
  TB_OPERATION(ItemManager, RefineAccessory_Gold);
  TB_OPERATION(ItemManager, RefineAccessory_GoldSwordReward);
  TB_OPERATION(ItemManager, RefineAccessory_GoldSwordTime);
  TB_OPERATION(ItemManager, RefineAccessory_MonsterRespawn);
  TB_OPERATION(ItemManager, RefineAccessory_Farming);
}

// Each field is a function that reads the member when asked, so it reports the current value and
// not the one at registration. The functions capture `this`, so the manager must be alive whenever
// a field is read.
void ItemManager::RegisterFields() {
  Scene& s = scene();
  // The index is the grade itself, with 0 for the basic item.
  s.RegisterArrayField("ItemManager.SwordLvUpCost", ItemTotalCount,
                       [this](int g) { return NumberText::Shortest(SwordLvUpCost[g]); });
  s.RegisterArrayField("ItemManager.CostumeLvUpCost", ItemTotalCount,
                       [this](int g) { return NumberText::Shortest(CostumeLvUpCost[g]); });
  // This index counts the holdable grades, 0 to 5, and is not the range used for the costs. The
  // text is "1" while the hold is armed.
  s.RegisterArrayField("ItemManager.isRefineSwordBtnDown", kHoldGrades,
                       [this](int i) { return std::string(refineHolds[kSword][i].armed() ? "1" : "0"); });
  s.RegisterArrayField("ItemManager.isRefineCostumeBtnDown", kHoldGrades,
                       [this](int i) { return std::string(refineHolds[kCostume][i].armed() ? "1" : "0"); });
  s.RegisterField("ItemManager.tab", [this] { return std::to_string(static_cast<int>(ShownTab())); });
  // The page is kept per tab, so a tab that is not on show can be read as well.
  s.RegisterArrayField("ItemManager.page", kTabCount, [this](int t) { return std::to_string(page[t]); });
}

}  // namespace tb
