/*
 * Takes a draw from button press to finished record. A buy button or a retry ends in Buy, which
 * takes the gems, remembers the kind and calls Draw; Draw rolls item by item, and each roll
 * colours its views, updates the item record and has PlaceItems write the result. The steps talk
 * through members rather than arguments: itemKind and GachaCount must be set before the first
 * roll, and luckyKind carries the current roll to recording and display. The reveal starts last
 * and only shows what is already decided.
 */
#include "economy/GachaManager.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "engine/ViewBinding.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "progression/UpgradeManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {

using S = GachaManager::Slot;
// Pairs view name patterns with the Slot members they fill; BindRows uses it to bind the eleven
// slots, so a new Slot view needs an entry here.
constexpr ViewName<S> kSlotViews[] = {
    {"Gacha10ItemImage{i}", &S::ItemImage},       {"Gacha10GradeText{i}", &S::GradeText},
    {"Gacha10ItemNameText{i}", &S::NameText},     {"Gacha10ItemInfoText{i}", &S::InfoText},
    {"Gacha10Thumnail{i}", &S::Gacha10Thumnail},  {"Gacha10BlackImage{i}", &S::Gacha10BlackImage},
    {"Gacha10NameText{i}", &S::Gacha10NameText},  {"Gacha10InfoText{i}", &S::Gacha10InfoText},
    {"RareItemParticle11_{i}", &S::RareItemParticle11},
};

}  // namespace

Instance<GachaManager> GachaManager::gachaManager{"GachaManager"};

// Until each grade has its own picture, swords and costumes share one each;
// the frame's grade colour and the grade letter tell them apart.
const std::array<const char*, GachaManager::kThumbnailCount> GachaManager::SwordThumnail = {
    "Sword", "Sword", "Sword", "Sword", "Sword", "Sword", "Sword", "Sword", "Sword", "Sword", "Sword"};
const std::array<const char*, GachaManager::kThumbnailCount> GachaManager::CostumeThumnail = {
    "Hero", "Hero", "Hero", "Hero", "Hero", "Hero", "Hero", "Hero", "Hero", "Hero", "Hero"};
const std::array<const char*, gacha::kAccessoryKinds> GachaManager::AccessoryThumnail = {
    "Icon_Attack", "Icon_CriticalPower", "Icon_SuperCriticalPower", "Color_ICON_Coin-Gold",
    "Color_ICON_Sword", "GoldSwordGauge", "Icon_Hunt", "Icon_Item"};

GachaManager::GachaManager() = default;

GachaManager::~GachaManager() = default;

void GachaManager::Awake() {
  // Views are looked up before anything else, since the close handler and later Start and Update
  // dereference these pointers without a null check.
  FindViews();
  RegisterOperations();
  RegisterFields();
  // A result left on screen goes with the panel, unless its reveal still runs.
  PanelRegistry::Register(*this, {.name = "GachaPanel",
                                  .titleKey = "GachaRibonNameText",
                                  .onClose = [this] {
                                    if (!isGachaResult) ResetGachaPanel();
                                  }});
}

void GachaManager::FindViews() {
  Scene& s = scene();
  GachaPanel = &s.Get("GachaPanel");
  Gacha1ResultPanel = &s.Get("Gacha1ResultPanel");
  Gacha1Thumnail = &s.Get("Gacha1Thumnail");
  Gacha1BlackImage = &s.Get("Gacha1BlackImage");
  Gacha1NameText = &s.Get("Gacha1NameText");
  Gacha1InfoText = &s.Get("Gacha1InfoText");
  RareItemParticle = &s.Get("RareItemParticle");
  SwordGacha1ItemImage = &s.Get("SwordGacha1ItemImage");
  SwordGacha1GradeText = &s.Get("SwordGacha1GradeText");
  SwordGacha1NameText = &s.Get("SwordGacha1NameText");
  SwordGacha1InfoText = &s.Get("SwordGacha1InfoText");
  Gacha11ResultPanel = &s.Get("Gacha11ResultPanel");
  // Needs Gacha11ResultPanel from the line above, because the slots are bound through that panel.
  BindRows(s, *Gacha11ResultPanel, kSlotViews, slots);
  FindTextViews();
}

void GachaManager::RegisterOperations() {
  TB_OPERATION(GachaManager, SwordGacha1Btn);
  TB_OPERATION(GachaManager, SwordGacha11Btn);
  TB_OPERATION(GachaManager, CostumeGacha1Btn);
  TB_OPERATION(GachaManager, CostumeGacha11Btn);
  // These two go straight to Buy, while the Final pair below passes BuyAccessoryGuarded first.
  // This is why Buy repeats the accessory check.
  TB_OPERATION(GachaManager, AccessoryGacha1Btn);
  TB_OPERATION(GachaManager, AccessoryGacha11Btn);
  TB_OPERATION(GachaManager, AccessoryGacha1BtnFinal);
  TB_OPERATION(GachaManager, AccessoryGacha11BtnFinal);
  TB_OPERATION(GachaManager, Gacha1ReBtn);
  TB_OPERATION(GachaManager, Gacha11ReBtn);
  TB_OPERATION(GachaManager, CloseGachaResultBtn);
  TB_OPERATION(GachaManager, ResetGachaPanel);
}

// Publishes the draw's state as text. Each lambda reads the member when it is called, so a reader
// gets the current value and not the one from registration.
void GachaManager::RegisterFields() {
  Scene& s = scene();
  s.RegisterField("GachaManager.itemKind", [this] { return std::to_string(itemKind); });
  s.RegisterField("GachaManager.GachaCount", [this] { return std::to_string(GachaCount); });
  s.RegisterField("GachaManager.luckyKind", [this] { return std::to_string(luckyKind); });
  s.RegisterField("GachaManager.isGachaResult", [this] { return std::string(isGachaResult ? "1" : "0"); });
  s.RegisterField("GachaManager.gacha10ResultNum", [this] { return std::to_string(gacha10ResultNum); });
  s.RegisterArrayField("GachaManager.rareItemParticle11On", kSlotCount,
                       [this](int i) { return std::to_string(rareItemParticle11On[i]); });
}

void GachaManager::Start() {
  ResetGachaPanel();
  // Close and retry are refused while this is true, so it starts out false.
  isGachaResult = false;
}

void GachaManager::Update() {
  // Texts and colours are refreshed on each update while the panel is visible, and cost nothing
  // while it is hidden.
  if (!GachaPanel->ShownInHierarchy()) return;
  UpdateGachaBtnsTextColor();
  UpdateLanguageText();
  UpdateProbabilityText();
}

bool GachaManager::AnyAccessoryOpen() {
  const ItemData& items = *ItemData::itemData;
  std::array<int, gacha::kAccessoryKinds> levels{};
  // Kinds run from 1 and the array from 0, so kind 8 is stored at index 7, the layout the rule
  // function expects.
  for (int k = 1; k <= gacha::kAccessoryKinds; ++k) levels[k - 1] = items.AccessoryLevel(k);
  return gacha::AnyAccessoryOpen(levels, DataCtrl::dataCtrl->criticalProbability,
                                 UpgradeManager::upgradeManager->maxCriticalNum);
}

// Both refusals return before any gem or panel is touched, so a failed buy leaves the last result
// as it was. Gems are checked before open accessories here; the guarded buttons check in the
// opposite order, so with both problems they show the accessories toast.
void GachaManager::Buy(int kind, int count) {
  DataCtrl& d = *DataCtrl::dataCtrl;
  // Eleven items cost ten times a single: 100 gems for swords or costumes, 1000 for accessories.
  const int price = gacha::Price(kind, count);
  if (d.gem < price) {
    MessageManager::Show(toast::kGemShort);
    return;
  }
  // The accessory roll draws until it meets an open kind: with none it would
  // never end, so a buy that skipped the guard is refused here, unpaid.
  if (kind == gacha::kAccessory && !AnyAccessoryOpen()) {
    MessageManager::Show(toast::kAccessoriesAtMax);
    return;
  }
  d.gem = d.gem - price;
  AudioManager& audio = *AudioManager::audioManager;
  audio.UpgradeEffectPlay();
  audio.GachaBtnEffectPlay();
  // Must precede Draw, which picks the roll by it, and it stays set afterwards so that a retry
  // buys the same kind.
  itemKind = kind;
  // Hides both panels first, so a single draw made after an eleven-item one does not leave the
  // larger panel showing.
  ResetGachaPanel();
  (count == gacha::kSingleCount ? Gacha1ResultPanel : Gacha11ResultPanel)->SetShown(true);
  // Everything is rolled, recorded and offered for saving when this returns; the reveal below
  // relies on the texts, colours and rare marks it left in the views and arrays.
  Draw(count);
  if (count == gacha::kSingleCount)
    Gacha1AnimationPlay();
  else
    Gacha10AnimationPlay();
}

void GachaManager::BuyAccessoryGuarded(int count) {
  if (!AnyAccessoryOpen()) {
    MessageManager::Show(toast::kAccessoriesAtMax);
    return;
  }
  Buy(gacha::kAccessory, count);
}

// The count comes from the button and the kind from the last draw. A retry is a full new purchase
// at the full price, with the same refusals as a first one.
void GachaManager::Retry(int count) {
  if (isGachaResult) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  if (itemKind == gacha::kAccessory)
    BuyAccessoryGuarded(count);
  else
    Buy(itemKind, count);
}

// Hides the result only once the reveal has ended; until then a press just plays a sound.
void GachaManager::CloseGachaResultBtn() {
  if (isGachaResult) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  ResetGachaPanel();
  AudioManager::audioManager->PanelOffEffectPlay();
}

void GachaManager::ResetGachaPanel() {
  Gacha1ResultPanel->SetShown(false);
  Gacha11ResultPanel->SetShown(false);
}

void GachaManager::Draw(int count) {
  DataCtrl& d = *DataCtrl::dataCtrl;
  // Set before the loop, because GachaRandom decides on sounds by it and PlaceItems chooses
  // between the single panel and the slots.
  GachaCount = count;
  // Counted before any roll, so every item of one draw sees the same total.
  d.gachaSum = d.gachaSum + count;
  // PlaceItems raises this after each item of an eleven-item draw, so it has to restart at 1 to
  // stay in step with the 0-based loop below.
  itemCount = 1;
  for (int slot = 0; slot < count; ++slot) {
    if (itemKind == gacha::kAccessory)
      GachaRandomAccessory(slot);
    else
      GachaRandom(slot);
  }
  // The draw is paid and recorded: copy it off the device before the reveal.
  if (MessageManager* m = MessageManager::messageManager; m && m->onAutoSave) m->onAutoSave();
}

void GachaManager::GachaRandom(int slot) {
  // The added 1 lets 10000 itself come out; without it the top grade, whose band is that single
  // roll, could not be drawn.
  const int r = Svc().random->Range(1, gacha::kRollMax + 1);
  // A roll of 9500 gives grade 4 once gachaSum is 12 or more, but grade 3 below that.
  luckyKind = gacha::GradeFor(r, DataCtrl::dataCtrl->gachaSum);
  ColorResult(slot, gacha::ColorEntryFor(luckyKind));

  const ItemData& items = *ItemData::itemData;
  const int worn = itemKind == gacha::kSword ? items.currentSword : items.currentCostume;
  // Strictly greater: a second copy of the worn grade gets no rare effect.
  const bool rare = luckyKind > worn;
  // The single panel's particle is set on eleven-item draws too, where it ends up following the
  // last item; that panel is hidden then.
  RareItemParticle->SetShown(rare);
  rareItemParticle11On[slot] = rare ? 1 : 0;
  // An eleven-item draw keeps its sounds for the reveal.
  if (GachaCount == gacha::kSingleCount) {
    if (rare) AudioManager::audioManager->GachaRareEffectPlay();
    AudioManager::audioManager->GachaOpenPlay();
  }
  ItemCountAdd();
  PlaceItems();
  // Comes after ItemCountAdd so the new item is already in the record. Accessory rolls do not make
  // this call.
  PanelOnOffManager::panelOnOffManager->ItemCallIconCheck();
}

// Rolls a kind and rolls again while that kind is closed, so closed kinds drop out and the open
// ones share the draw. At least one kind must be open on entry, which Buy makes sure of.
void GachaManager::GachaRandomAccessory(int slot) {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const int cap = UpgradeManager::upgradeManager->maxCriticalNum;
  int k = 0;
  do {
    k = Svc().random->Range(1, gacha::kAccessoryKinds + 1);
  } while (!gacha::AccessoryOpen(k, ItemData::itemData->AccessoryLevel(k), d.criticalProbability, cap));
  luckyKind = k;
  // Accessories have no grade, so they take entry 1, the colours that grades 1 to 3 use.
  ColorResult(slot, 1);
  // Clears the particle and the mark that an earlier sword or costume draw may have left on.
  RareItemParticle->SetShown(false);
  rareItemParticle11On[slot] = 0;
  ItemCountAdd();
  PlaceItems();
}

// Colours the single panel and the slot alike, whichever is on show. A single draw therefore also
// colours slot 0, and an eleven-item draw leaves the single panel in its last item's colours.
void GachaManager::ColorResult(int slot, int entry) {
  const ItemData& items = *ItemData::itemData;
  const Color frame = items.thumnailColor[entry];
  const Color grade = items.gradeTextColor[entry];
  for (SceneObject* f : {Gacha1Thumnail, slots[slot].Gacha10Thumnail})
    if (f->picture) f->picture->color = frame;
  for (SceneObject* t : {SwordGacha1GradeText, slots[slot].GradeText})
    if (t->text) t->text->color = grade;
}

// Reads itemKind and luckyKind, so it must run after the roll and before the next one overwrites
// luckyKind. Duplicates only raise the sum.
void GachaManager::ItemCountAdd() {
  ItemData& items = *ItemData::itemData;
  const int g = luckyKind;
  if (itemKind == gacha::kSword) {
    items.swordSum[g] += 1;
    items.swordCheck[g] = 1;
  } else if (itemKind == gacha::kCostume) {
    items.costumeSum[g] += 1;
    items.costumeCheck[g] = 1;
  } else {
    // Swords and costumes are indexed by grade directly, but accessory kinds start at 1, so kind 8
    // is counted at index 7.
    const int i = g - 1;
    items.accessorySum[i] += 1;
    // The first copy unlocks the accessory; later levels come from refining.
    if (items.accessoryLv[i] == 0) {
      items.accessoryLv[i] = 1;
      if (g == gacha::kFarmingKind) DeongeonManager::deongeonManager->MonsterNameInfoSetting();
    }
  }
}

TB_SCENE_CONTROLLER("Main", 800, GachaManager, gachaManager)

}  // namespace tb
