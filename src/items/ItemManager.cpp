/*
 * Drives the items screen: sets it up, picks the tab and page to show, and rewrites the open tab
 * from the item record on each frame that the panel is open. Update hands the shown tab to its
 * refresh chain, which writes catalogue texts, lets held combine buttons take a step, and then
 * sets button looks and level lines. No current tab is stored; it is read back from which tab
 * panel is shown, so paging, titles and arrows follow the panels. Texts go through memos keyed by
 * what they show, while tints, visibility and positions are set afresh on every pass.
 */
#include "items/ItemManager.h"

#include "battle/ClickScreen.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "items/ItemLists.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/PanelRegistry.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

using namespace items;

Instance<ItemManager> ItemManager::itemManager{"ItemManager"};

std::string items::Loc(std::string_view key, std::initializer_list<std::string_view> args) {
  return Svc().localization->Get(key, args);
}

namespace {

/// The tabs' title and explanation keys, by Tab.
constexpr const char* kTabTitleKeys[ItemManager::kTabCount] = {"Wepon", "Clothe", "Accessory"};
// Indexed by Tab like the titles, so the order must follow the enum. kNoTab is -1 and must be
// turned away before either table is read.
constexpr const char* kTabInfoKeys[ItemManager::kTabCount] = {"WeponInfoText", "CostumeInfoText", "AccessoryInfoText"};

}  // namespace

ItemManager::ItemManager() = default;

ItemManager::~ItemManager() = default;

void ItemManager::Awake() {
  // Opening the screen starts a new farming summary on the battle screen.
  PanelRegistry::Register(*this, {.name = "ItemPanel", .titleKey = "ITEMS", .onOpen = [] {
                                    if (ClickScreen::clickScreen) ClickScreen::clickScreen->FarmingeTextReset();
                                  }});
  FindViews();
  BindRefineHolds();
  RegisterOperations();
  RegisterFields();
}

void ItemManager::Start() {
  ShowTab(kSwordTab);
  SetText(ItemNameText, Loc("Wepon"));
  for (int list = 0; list < 2; ++list) {
    // The basic item is shown once even when a graded one is worn from the start,
    // so its slot never stands empty.
    UpdateItemInfoTex(list, 0);
  }
}

void ItemManager::Update() {
  // With the panel closed nothing below runs: no hold ticks and no worn grade is checked.
  if (!ItemScreenOpen()) return;
  // Every frame the open tab is rebuilt from the item record; only one tab shows at a time.
  if (SwordPanel && SwordPanel->shown()) RefreshGradeTab(kSword);
  if (CostumePanel && CostumePanel->shown()) RefreshGradeTab(kCostume);
  if (AccessoryPanel && AccessoryPanel->shown()) RefreshAccessoryTab();
  UpdatePages();
}

bool ItemManager::ItemScreenOpen() const {
  // Asked every frame: the panel is looked up by name once.
  if (!itemPanel_) {
    // A failed lookup is not remembered, so the search is repeated on the next call until the
    // panel is registered; only a found view is kept.
    const PanelRegistry::Entry* e = PanelRegistry::Of(scene()).Find("ItemPanel");
    if (!e) return false;
    itemPanel_ = e->view;
  }
  return itemPanel_->shown();
}

void ItemManager::RefreshGradeTab(int list) {
  // The combine steps run before the equip guard, so a worn grade combined
  // away is taken off within the same frame.
  UpdateItemImage(list);
  UpdateItemNameInfoText(list);
  UpdateSumText(list);
  UpdateSumTextColor(list);
  // Held buttons change the counts here, so the button looks, the equip guard and the level lines
  // below already read the result of this frame's step.
  UpdateRefineUpgradeContinue(list);
  UpdateEquipBtn(list);
  UpdateRefineBtn(list);
  UpdateRefineAllBtn(list);
  UpdateEquipCondition(list);
  UpdateLvText(list);
  ItemData::itemData->UpdateLvBuffSetting();
  UpdateLanguageText();
}

void ItemManager::RefreshAccessoryTab() {
  UpdateAccessoryRefineBtn();
  UpdateAccessoryItemNameInfoText();
  UpdateAccessorySumText();
  UpdateAccessorySumTextColor();
  UpdateAccessoryItemImage();
  UpdateAccessoryLvText();
  ItemData::itemData->UpdateLvBuffSetting();
  UpdateLanguageText();
}

// ---- Tabs and pages.

ItemManager::Tab ItemManager::ShownTab() const {
  // If several panels were shown at once, the lowest index would win.
  for (int t = 0; t < kTabCount; ++t)
    if (tabPanels[t] && tabPanels[t]->shown()) return static_cast<Tab>(t);
  return kNoTab;
}

void ItemManager::ShowTab(Tab tab) {
  // No index equals kNoTab, so passing it hides all the tabs.
  for (int t = 0; t < kTabCount; ++t) SetShown(tabPanels[t], t == tab);
  // Must follow the switch above, because UpdatePages asks ShownTab which panel is up.
  UpdatePages();
}

void ItemManager::NextItemPanelBtn() {
  const Tab tab = ShownTab();
  // The remainder wraps the last tab to the first: from accessories, (2 + 1) % 3 gives 0, swords.
  if (tab != kNoTab) ShowTab(static_cast<Tab>((tab + 1) % kTabCount));
  AudioManager::audioManager->ArrowEffectPlay();
}

void ItemManager::PreItemPanelBtn() {
  const Tab tab = ShownTab();
  // Adding kTabCount before taking one off keeps the left side from going negative: from swords,
  // (0 + 3 - 1) % 3 gives 2, accessories.
  if (tab != kNoTab) ShowTab(static_cast<Tab>((tab + kTabCount - 1) % kTabCount));
  AudioManager::audioManager->ArrowEffectPlay();
}

int ItemManager::PageCount(Tab tab) const {
  const int slots = tab == kAccessoryTab ? AccessoryTotalCount : ItemTotalCount;
  // Rounds up so a partly filled last page still counts: the 8 accessories give (8 + 3) / 4 = 2
  // pages, and a ninth would make it 3.
  return (slots + kSlotsPerPage - 1) / kSlotsPerPage;
}

void ItemManager::NextSlotPageBtn() {
  const Tab tab = ShownTab();
  // Each tab keeps its own page, so switching away and back returns to the same rows.
  if (tab != kNoTab) page[tab] = (page[tab] + 1) % PageCount(tab);
  UpdatePages();
  AudioManager::audioManager->ArrowEffectPlay();
}

void ItemManager::PreSlotPageBtn() {
  const Tab tab = ShownTab();
  if (tab != kNoTab) page[tab] = (page[tab] + PageCount(tab) - 1) % PageCount(tab);
  UpdatePages();
  AudioManager::audioManager->ArrowEffectPlay();
}

void ItemManager::UpdatePages() {
  const Tab tab = ShownTab();
  if (tab == kNoTab) {
    pageText_.Set(PageText, kNoTab, 0, 0, [] { return std::string(); });
    return;
  }
  const int p = page[tab];
  // Integer division maps slots to pages: slots 0 to 3 fall on page 0, slots 4 to 7 on page 1.
  auto onPage = [p](int slot) { return slot / kSlotsPerPage == p; };
  if (tab == kAccessoryTab) {
    for (int k = 0; k < AccessoryTotalCount; ++k) SetShown(accessorySlots[k].Slot, onPage(k));
  } else {
    for (int g = 0; g < ItemTotalCount; ++g) SetShown(gradeSlots[tab][g].Slot, onPage(g));
  }
  // The rows sit one under another; the list moves up a page's height per page.
  const PageGeometry& geo = geometry_[tab];
  // Worked out from the stored top, not from the current position, so repeating it every frame
  // cannot drift. Page 1 puts the list four row steps from the top.
  if (geo.list) geo.list->localPosition.y = geo.top - geo.step * static_cast<float>(p * kSlotsPerPage);
  const int pages = PageCount(tab);
  // Pages count from 0 inside and from 1 on screen, so p = 0 of 2 reads "1 / 2".
  pageText_.Set(PageText, tab, p, pages, [&] { return std::to_string(p + 1) + " / " + std::to_string(pages); });
}

// ---- Titles and the catalogue slots.

void ItemManager::UpdateLanguageText() {
  nameText_.Set(NameText, [] { return Loc("ITEMS"); });
  const Tab tab = ShownTab();
  // Also keeps -1 from indexing the key tables below.
  if (tab == kNoTab) return;
  tabNameText_.Set(ItemNameText, tab, [tab] { return Loc(kTabTitleKeys[tab]); });
  tabInfoText_.Set(InfoText, tab, [tab] { return Loc(kTabInfoKeys[tab]); });
}

void ItemManager::UpdateItemNameInfoText(int list) {
  const GradeListDef& def = kLists[list];
  // The basic slot is written only while nothing graded is worn; otherwise it keeps what it showed.
  if ((ItemData::itemData->*def.current) == 0) UpdateItemInfoTex(list, 0);
  for (int g = 1; g < ItemTotalCount; ++g) {
    // Goes by the ever-obtained flag, not the count, so a grade whose copies were all combined
    // away keeps its name and info.
    if (Owned(list, g))
      UpdateItemInfoTex(list, g);
    else
      UpdateNonItemInfoTex(list, g);
  }
}

void ItemManager::UpdateItemInfoTex(int list, int grade) {
  const ItemData& d = *ItemData::itemData;
  const GradeListDef& def = kLists[list];
  GradeSlot& s = gradeSlots[list][grade];
  GradeSlotTexts& t = gradeTexts_[list][grade];
  const std::string& name = (d.*def.name)[grade];
  t.name.Set(s.NameText, name, [&] { return name; });
  // The figure shown is the bonus from levels plus the grade's own base value, added rather than
  // multiplied.
  const double factor = (d.*def.lvUpBuff)[grade] +
                        static_cast<double>(list == kSword ? d.swordBuff[grade] : d.costumeBuff[grade]);
  // Swords show no speed; a constant 0 keeps that part of the memo key from ever changing for
  // them.
  const float speed = list == kSword ? 0.f : d.attackSpeedString[grade];
  t.info.Set(s.InfoText, true, factor, speed, [&] {
    if (list == kSword) return Loc("SwordInfoDamageText", {NumberText::Pattern(factor, "0.0")});
    return Loc("CostumeGoldaccqInfo", {NumberText::Pattern(factor, "0.0"), NumberText::Shortest(speed)});
  });
  SetTint(s.Thumnail, d.thumnailColor[grade]);
  const std::string& label = (d.*def.gradeLabel)[grade];
  t.grade.Set(s.GradeText, label, [&] { return label; });
  SetTextColor(s.GradeText, d.gradeTextColor[grade]);
}

void ItemManager::UpdateNonItemInfoTex(int list, int grade) {
  GradeSlot& s = gradeSlots[list][grade];
  GradeSlotTexts& t = gradeTexts_[list][grade];
  static const std::string kUnknown = "???";
  t.name.Set(s.NameText, kUnknown, [] { return kUnknown; });
  // Shares its memo with the revealed text. The false flag sets the two apart, so the key changes
  // when the grade is first obtained even if the numbers happen to match.
  t.info.Set(s.InfoText, false, 0, 0.f, [] { return kUnknown; });
  SetTint(s.Thumnail, kGrey);
  const std::string& label = (ItemData::itemData->*kLists[list].gradeLabel)[grade];
  t.grade.Set(s.GradeText, label, [&] { return label; });
  SetTextColor(s.GradeText, kGrey);
}

void ItemManager::UpdateSumText(int list) {
  // The basic item has no stored count to show, so its slot reads a fixed "x1" under a constant
  // key.
  gradeTexts_[list][0].sum.Set(gradeSlots[list][0].SumText, 1, [] { return std::string("x1"); });
  for (int g = 1; g < ItemTotalCount; ++g) {
    const double count = Count(list, g);
    gradeTexts_[list][g].sum.Set(gradeSlots[list][g].SumText, count,
                                 [count] { return "x" + NumberText::Pattern(count, "{0:#,###0}"); });
  }
}

void ItemManager::UpdateSumTextColor(int list) {
  // Colour follows copies held now, so an obtained grade with none left turns grey here while its
  // picture stays in full colour.
  for (int g = 1; g < ItemTotalCount; ++g) SetTextColor(gradeSlots[list][g].SumText, Count(list, g) > 0 ? kGreen : kGrey);
}

void ItemManager::UpdateItemImage(int list) {
  for (int g = 1; g < ItemTotalCount; ++g) {
    // May be null; SetTint copes with that itself, but the scale write needs its own check.
    SceneObject* image = gradeSlots[list][g].ItemImage;
    // Swords are set back to their own size first (a reveal may have grown one).
    if (list == kSword && image) image->scale = {1, 1};
    // Either a copy in hand or the obtained flag reveals the picture; otherwise the black tint
    // leaves a silhouette.
    SetTint(image, Count(list, g) != 0 || Owned(list, g) ? kWhite : kBlack);
  }
}

TB_SCENE_CONTROLLER("Main", 820, ItemManager, itemManager)

}  // namespace tb
