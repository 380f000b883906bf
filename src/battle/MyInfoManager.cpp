/*
 * Turns the live game state into the information panel's pictures, colours and texts. Awake looks
 * up the views and stores pointers to them, Start fills most of them once, and Update then
 * refreshes everything each frame while the panel is shown. The refresh methods work out their
 * figures afresh on each call and hand them to text memos as keys, so a costly string is rebuilt
 * when a key differs, while colours, sprites and visibility are simply set again. Grades read from
 * the state are brought into range before they index a table.
 */
#include "battle/MyInfoManager.h"

#include <cmath>
#include <cstdio>

#include "economy/GachaManager.h"
#include "engine/Scene.h"
#include "engine/ViewBinding.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "progression/UpgradeManager.h"
#include "shell/PanelRegistry.h"
#include "state/BattleRules.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

namespace {

void SetTextColor(SceneObject* obj, const Color& c) {
  if (obj && obj->text) obj->text->color = c;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

/// The bonus of the D and C grades has one decimal; the higher grades' are whole numbers.
std::string BonusText(double bonus, int grade) {
  // Slot 0, which GradeSlot gives for a grade off the list, takes the whole-number pattern too.
  return NumberText::Pattern(bonus, grade == 1 || grade == 2 ? "0.0" : "{0:#,###0}");
}

/// The views of one item block: `prefix` + "ThumnailBg", "ItemThumnail", …
MyInfoManager::ItemViews FindItemViews(Scene& s, const std::string& prefix) {
  // Each pointer is the address of what Get returns, so the refresh methods use these views
  // without a null test. Their picture and text parts are optional and are still tested before
  // use.
  MyInfoManager::ItemViews v;
  v.ThumnailBg = &s.Get(prefix + "ThumnailBg");
  v.ItemThumnail = &s.Get(prefix + "ItemThumnail");
  v.GradeText = &s.Get(prefix + "GradeText");
  v.NameText = &s.Get(prefix + "NameText");
  v.InfoText = &s.Get(prefix + "InfoText");
  v.LvText = &s.Get(prefix + "LvText");
  return v;
}

/// The item's picture from the gacha's table (the same pictures its reveals show);
/// a grade past the table keeps the layout's picture.
template <std::size_t N>
void SetPicture(SceneObject* view, const std::array<const char*, N>& pictures, int grade) {
  if (view->picture && grade >= 0 && grade < static_cast<int>(N)) view->picture->sprite = pictures[grade];
}

// Keeps table lookups in bounds: a grade of -1 or of ItemTotalCount becomes slot 0. UpdateLvText
// checks the raw grade as well, because there an unusable grade must give an empty line.
int GradeSlot(int g) { return g >= 0 && g < ItemData::ItemTotalCount ? g : 0; }

}  // namespace

Instance<MyInfoManager> MyInfoManager::myInfoManager{"MyInfoManager"};

MyInfoManager::MyInfoManager() = default;

MyInfoManager::~MyInfoManager() = default;

void MyInfoManager::Awake() {
  Scene& s = scene();
  MyInfoPanel = &s.Get("MyInfoPanel");
  PanelRegistry::Register(*this, {.name = "MyInfoPanel", .titleKey = "MyInfoTitle"});
  sword = FindItemViews(s, "MyInfoSword");
  costume = FindItemViews(s, "MyInfoCostume");
  // Slot k shows accessory kind k + 1, as the layout numbers the slots.
  static constexpr ViewName<AccessorySlot> kSlotViews[] = {
      {"MyInfoAccessory{i}", &AccessorySlot::AccessoryIcon},
      {"MyInfoAccessoryColor{i}", &AccessorySlot::AccessoryThumnailColor},
      {"MyInfoAccessoryLvText{i}", &AccessorySlot::AccessoryLvText}};
  BindRows(s, *MyInfoPanel, kSlotViews, accessories, 1);
  MyInfoText = &s.Get("MyInfoText");
  AttackText = &s.Get("MyInfoAttackText");
  AttackSumText = &s.Get("MyInfoAttackSumText");
  AttackBuff = &s.Get("MyInfoAttackBuff");
  AttackBuffText = &s.Get("MyInfoAttackBuffText");
  GoldBuff = &s.Get("MyInfoGoldBuff");
  GoldBuffText = &s.Get("MyInfoGoldBuffText");
  NameText = &s.Get("MyInfoPanelTitleText");
  // The fields read the members at the moment they are asked. Start does not work out the damage
  // figures, so attack and attackSum stay 0 until the panel has first been updated while shown.
  s.RegisterField("MyInfoManager.attack", [this] { return NumberText::Shortest(attack); });
  s.RegisterField("MyInfoManager.attackSum", [this] { return NumberText::Shortest(attackSum); });
  s.RegisterField("MyInfoManager.hrs", [this] { return std::to_string(hrs); });
  s.RegisterField("MyInfoManager.min", [this] { return std::to_string(min); });
}

// Runs whether or not the panel is shown. UpdatePlayTime has to come before UpdateMyInfoText,
// which prints the hrs and min it sets; Update keeps the same order.
void MyInfoManager::Start() {
  UpdateMyItem();
  UpdatePlayTime();
  UpdateMyInfoText();
  UpdateAttackGoldBuff();
  AccessoryIconFalse();
  UpdateAccessoryIcon();
}

bool MyInfoManager::PanelShown() const { return MyInfoPanel->shown(); }

void MyInfoManager::Update() {
  // While the panel is hidden the figures keep their last values; the first update after it opens
  // brings them all up to date.
  if (!PanelShown()) return;
  UpdateMyItem();
  UpdatePlayTime();
  UpdateAttackAttackSum();
  UpdateMyInfoText();
  UpdateAttackGoldBuff();
  UpdateLvText();
  UpdateLanguageText();
  UpdateAccessoryIcon();
}

void MyInfoManager::UpdateAttackAttackSum() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const ItemData& items = *ItemData::itemData;
  const double cap = UpgradeManager::upgradeManager->maxCriticalNum;
  // The same chain the hit pays.
  const double ordinary = rules::BaseAttack(d, items);
  const double critical = rules::CriticalAttack(d, items);
  const double super = rules::SuperCriticalAttack(d, items);
  // The stored chances count in tenths of what the label shows: 400 becomes 40.0. The factor is
  // the single-precision 0.1 widened to double, a difference too small to show at one decimal.
  const double tenth = static_cast<double>(0.1f);
  // The band: 0 below the critical cap, 1 below the super-critical cap, 2 past both.
  const int band = d.criticalProbability < cap ? 0 : d.superCriticalProbability < cap ? 1 : 2;
  // The chance belongs to the second line's hit. With a cap of 1000, a critical value of 400 gives
  // band 0 and 40.0; critical 1000 with super-critical 250 gives band 1 and 25.0; both at 1000
  // give band 2, where no chance is shown.
  const double chance = band == 0 ? d.criticalProbability * tenth : band == 1 ? d.superCriticalProbability * tenth : 0;
  attack = band == 0 ? ordinary : band == 1 ? critical : super;
  attackSum = band == 0 ? critical : band == 1 ? super : 0;
  // The labels change with the band, the chance and the language, which both memos hold.
  auto labels = [&] {
    if (band == 0) {
      attackKor = Loc("attackSum");
      attackSumKor = Loc("attackcriticalProbability", {NumberText::Pattern(chance, "{0:#,###0.0}")});
    } else if (band == 1) {
      attackKor = Loc("CriticalattackSum");
      attackSumKor = Loc("SuperCriticalcriticalProbability", {NumberText::Pattern(chance, "{0:#,###0.0}")});
    } else {
      attackKor = Loc("SuperCriticalattackSum");
      attackSumKor.clear();
    }
  };
  const bool notation = Converter::scienceNotation;
  // The chance is left out of this key because the first line does not show it. The notation
  // switch is in it, so that flipping the switch renews the number even when the attack is
  // unchanged.
  attackText_.Set(AttackText, band, attack, notation, [&] {
    labels();
    return attackKor + " : " + Converter::Convert(attack);
  });
  // Either memo may be the one that rebuilds, so each calls labels() itself rather than count on
  // the other having run. In band 2 the label is empty, which blanks the whole line instead of
  // printing a 0.
  attackSumText_.Set(AttackSumText, band, chance, attackSum, notation, [&] {
    labels();
    return attackSumKor.empty() ? std::string() : attackSumKor + " : " + Converter::Convert(attackSum);
  });
}

void MyInfoManager::UpdateMyItem() {
  const ItemData& items = *ItemData::itemData;
  const int s = GradeSlot(items.currentSword);
  const int c = GradeSlot(items.currentCostume);
  if (sword.ThumnailBg->picture) sword.ThumnailBg->picture->color = items.thumnailColor[s];
  SetPicture(sword.ItemThumnail, GachaManager::SwordThumnail, s);
  // For texts taken straight from a table the string is its own key.
  auto plain = [](TextMemo<std::string>& memo, SceneObject* view, const std::string& text) {
    memo.Set(view, text, [&] { return text; });
  };
  plain(swordTexts_.grade, sword.GradeText, items.swordGrade[s]);
  SetTextColor(sword.GradeText, items.gradeTextColor[s]);
  plain(swordTexts_.name, sword.NameText, items.swordName[s]);
  const double swordBonus = items.SwordLvUpBuff[s] + static_cast<double>(items.swordBuff[s]);
  // The grade is part of the key because BonusText picks its pattern by it: a bonus of 12 reads
  // 12.0 at grade 2 but 12 at grade 3. The 0 fills the speed place, which only costumes use.
  swordTexts_.info.Set(sword.InfoText, s, swordBonus, 0.f,
                       [&] { return Loc("SwordInfoDamageText", {BonusText(swordBonus, s)}); });
  if (costume.ThumnailBg->picture) costume.ThumnailBg->picture->color = items.thumnailColor[c];
  SetPicture(costume.ItemThumnail, GachaManager::CostumeThumnail, c);
  plain(costumeTexts_.grade, costume.GradeText, items.costumeGrade[c]);
  SetTextColor(costume.GradeText, items.gradeTextColor[c]);
  plain(costumeTexts_.name, costume.NameText, items.costumeName[c]);
  const double costumeBonus = items.CostumeLvUpBuff[c] + static_cast<double>(items.costumeBuff[c]);
  const float speed = items.attackSpeedString[c];
  costumeTexts_.info.Set(costume.InfoText, c, costumeBonus, speed, [&] {
    return Loc("CostumeGoldaccqInfo", {BonusText(costumeBonus, c), NumberText::Shortest(speed)});
  });
}

void MyInfoManager::UpdateLvText() {
  const ItemData& items = *ItemData::itemData;
  auto line = [&](TextMemo<int, int>& memo, SceneObject* view, int grade, int level) {
    const bool none = grade <= 0 || grade >= ItemData::ItemTotalCount;
    // Without a usable grade both keys become 0, so a changing level cannot cause a rebuild of the
    // empty text. The colour lookup below is skipped then, as the raw grade could lie outside the
    // table.
    memo.Set(view, none ? 0 : grade, none ? 0 : level, [&] { return none ? std::string() : "+ " + std::to_string(level); });
    if (!none) SetTextColor(view, items.gradeTextColor[grade]);
  };
  line(swordTexts_.lv, sword.LvText, items.currentSword, items.SwordLevel(GradeSlot(items.currentSword)));
  line(costumeTexts_.lv, costume.LvText, items.currentCostume, items.CostumeLevel(GradeSlot(items.currentCostume)));
}

void MyInfoManager::UpdatePlayTime() {
  const double t = DataCtrl::dataCtrl->playTime;
  // Hours are not wrapped into days, and left-over seconds are dropped: 7384 s gives 2 hours, then
  // 184 s remain, which gives 3 minutes.
  hrs = static_cast<int>(std::floor(t / 3600));
  min = static_cast<int>(std::floor(std::fmod(t, 3600) / 60));
}

void MyInfoManager::UpdateMyInfoText() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const int stage = d.stageLv;
  const DeongeonManager* hunt = DeongeonManager::deongeonManager;
  static const std::string kNone;
  // Stage 1 takes monsterName[0]. With no hunt manager, or a stage outside its list, the name is
  // empty; kNone is static so that the reference has a lasting string to bind to.
  const std::string& monster =
      hunt && stage >= 1 && stage <= DeongeonManager::DungeonTotalCount ? hunt->monsterName[stage - 1] : kNone;
  const double kills = d.monsterKill;
  myInfoText_.Set(MyInfoText, kills, monster, hrs, min, [&] {
    return Loc("monsterKillInfo",
               {NumberText::Pattern(kills, "{0:#,###0}"), monster, std::to_string(hrs), std::to_string(min)});
  });
}

std::string MyInfoManager::BuffText(const std::string& label, bool owned, int secondsLeft) {
  if (owned) return label;
  const int s = secondsLeft < 0 ? 0 : secondsLeft;
  char buf[32];
  // Minutes run past 59 rather than turn into hours: 125 s reads 2:05 and 3725 s reads 62:05. Even
  // the largest int needs 14 characters, well within the buffer.
  std::snprintf(buf, sizeof buf, "\n(%d:%02d)", s / 60, s % 60);
  return label + buf;
}

void MyInfoManager::UpdateAttackGoldBuff() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  // A multiplier of 1 means no buff, so the marker is hidden and its text is left alone until the
  // buff is back.
  const bool attackOn = d.adsAttckBuff > 1;
  AttackBuff->SetShown(attackOn);
  // A buff's text as the memo holds it: owned, and the seconds left as BuffText shows them.
  auto buff = [](TextMemo<bool, int>& memo, SceneObject* view, const char* key, bool owned, int left) {
    // The key is clamped just as BuffText clamps. An owned buff is held at 0, so a countdown still
    // running underneath does not rebuild a text that shows no time.
    const int shown = owned ? 0 : left < 0 ? 0 : left;
    memo.Set(view, owned, shown, [&] { return BuffText(Loc(key), owned, shown); });
  };
  if (attackOn) buff(attackBuffText_, AttackBuffText, "Ingame5", d.attack5BuffItem == 1, d.adsAttackRemainTime);
  const bool goldOn = d.adsGoldBuff > 1;
  GoldBuff->SetShown(goldOn);
  if (goldOn) buff(goldBuffText_, GoldBuffText, "Ingame6", d.gold5BuffItem == 1, d.adsGoldRemainTime);
}

void MyInfoManager::AccessoryIconFalse() {
  // Needs the icon pointers that Awake's BindRows fills in.
  for (AccessorySlot& slot : accessories) slot.AccessoryIcon->SetShown(false);
}

void MyInfoManager::UpdateAccessoryIcon() {
  const ItemData& items = *ItemData::itemData;
  for (int k = 0; k < kAccessoryCount; ++k) {
    AccessorySlot& slot = accessories[k];
    const int level = items.AccessoryLevel(k + 1);
    // A slot whose accessory is gone (a load brought back an older record) hides again
    // rather than keep showing a level the player no longer has.
    const bool owned = level > 0 && level < ItemData::ItemUpgradeCount;
    slot.AccessoryIcon->SetShown(owned);
    // The level also indexes the two colour tables below, so this exit is what keeps a level of 0
    // or one past the range away from them.
    if (!owned) continue;
    if (slot.AccessoryThumnailColor->picture) {
      slot.AccessoryThumnailColor->picture->color = items.thumnailColor[level];
      slot.AccessoryThumnailColor->picture->sprite = GachaManager::AccessoryThumnail[k];
    }
    accessoryLvText_[k].Set(slot.AccessoryLvText, level, [level] { return "+ " + std::to_string(level); });
    SetTextColor(slot.AccessoryLvText, items.gradeTextColor[level]);
  }
}

void MyInfoManager::UpdateLanguageText() {
  nameText_.Set(NameText, [] { return Loc("MyInfoTitle"); });
}

TB_SCENE_CONTROLLER("Main", 620, MyInfoManager, myInfoManager)

}  // namespace tb
