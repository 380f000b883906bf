// The advert rewards on screen: the advert panel's buttons and labels, the
// battle screen's two buff buttons and the auto-touch label, kept up with the
// player record every frame (a text is made again only when what it shows changes).
#include <algorithm>
#include <iterator>

#include "economy/AdsRewardLines.h"
#include "economy/AdsRewardManager.h"
#include "engine/Scene.h"
#include "engine/TextMemo.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

namespace {

/// Where the gold buff button sits: under the attack button, or in its place when that one is gone for good.
constexpr Vec2 kGoldBuffBtnPos{-467.99f, 522.44f};
constexpr Vec2 kGoldBuffBtnPosRaised{-467.99f, 622.44f};

void SetSprite(SceneObject* obj, const char* sprite) {
  if (obj && obj->picture) obj->picture->sprite = sprite;
}

/// A battle-screen buff button: hidden for good with its item; while shown it
/// asks for its label and look by the seconds left (0: the buff is off).
template <class Asked>
void BuffButton(SceneObject* btn, int item, int remain, Asked& asked) {
  if (item == 1) {
    btn->SetShown(false);
    return;
  }
  btn->SetShown(true);
  asked.Ask(remain <= 0 ? 0 : remain);
}

/// What a buff button was asked for: "x5" and the dimmed sprite while the buff
/// is off, the time left and the lit sprite while it runs.
template <class Asked>
void BuffLook(SceneObject* btn, SceneObject* text, TextMemo<int>& memo, Asked& asked, const char* offSprite,
              const char* onSprite) {
  if (!asked.due) return;
  asked.due = false;
  const int shown = asked.value;
  memo.Set(text, shown, [&] { return shown == 0 ? std::string("x5") : AdsRewardManager::RemainTimeText(shown, "", ":"); });
  SetSprite(btn, shown == 0 ? offSprite : onSprite);
}

}  // namespace

void AdsRewardManager::FindViews() {
  Scene& s = scene();
  auto get = [&s](const char* name) { return &s.Get(name); };
  AdsPanel = get("AdsPanel");
  AdsResultPanel = get("AdsResultPanel");
  AdsResultText = get("AdsResultText");
  AdsGemBtnText = get("AdsGemBtnText");
  AdsAttack5BtnText = get("AdsAttack5BtnText");
  AdsGold5BtnText = get("AdsGold5BtnText");
  AdsAutoTouchBtnText = get("AdsAutoTouchBtnText");
  AttackBuffBtnImage = get("AttackBuffBtnImage");
  GoldBuffBtnImage = get("GoldBuffBtnImage");
  AutoTouchBtnImage = get("AutoTouchBtnImage");
  // The panel's labels have plain names; they are looked up inside the panel.
  auto inPanel = [this, &s](const char* name) {
    SceneObject* o = AdsPanel->Find(name);
    return o ? o : &s.Get(name);
  };
  RibbonNameText = inPanel("AdsRibbonNameText");
  InfoText = inPanel("AdsInfoText");
  ResultBtnText = get("AdsResultBtnText");
  for (std::size_t i = 0; i < AdsText.size(); ++i) AdsText[i] = inPanel(("AdsText" + std::to_string(i)).c_str());
  static constexpr const char* kSecondLabels[kRewardCount] = {"SecondAdsGemBtnText", "SecondAdsAttack5BtnText",
                                                              "SecondAdsGold5BtnText", "SecondAdsAutoTouchBtnText"};
  for (int i = 0; i < kRewardCount; ++i) SecondBtnText[static_cast<std::size_t>(i)] = get(kSecondLabels[i]);
  AttackBuffBtn = get("AttackBuffBtn");
  GoldBuffBtn = get("GoldBuffBtn");
  AttackBuffBtnText = get("AttackBuffBtnText");
  GoldBuffBtnText = get("GoldBuffBtnText");
  AutoTouchBtnText = get("AutoTouchBtnText");
}

std::string AdsRewardManager::RemainTimeText(int seconds, const char* lead, const char* separator) {
  return std::string(lead) + std::to_string(seconds / 60) + separator + NumberText::Pattern(seconds % 60, "00");
}

void AdsRewardManager::UpdateAdsBtnText() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const Localization& loc = *Svc().localization;

  // Each label is made again only when what it shows changes: the seconds
  // left (0: ready), or -1 for an owned item.
  const int gemLeft = std::max(0, static_cast<int>(d.adsGemRemainTime));
  adsBtnText_[0].Set(AdsGemBtnText, gemLeft,
                     [&] { return gemLeft == 0 ? loc.Get("menu5") : RemainTimeText(gemLeft, " ", " : "); });

  SceneObject* const texts[] = {AdsAttack5BtnText, AdsGold5BtnText, AdsAutoTouchBtnText};
  SceneObject* const images[] = {AttackBuffBtnImage, GoldBuffBtnImage, AutoTouchBtnImage};
  for (int i = 0; i < 3; ++i) {
    const AdsRewardLines::Line& line = AdsRewardLines::Of(static_cast<Reward>(i + 1));
    const bool owned = d.*line.item == 1;
    const int left = owned ? -1 : std::max(0, static_cast<int>(d.*line.remain));
    adsBtnText_[static_cast<std::size_t>(i) + 1].Set(texts[i], left, [&] {
      return owned ? loc.Get("menu7") : left == 0 ? loc.Get("menu6") : RemainTimeText(left, "       ", " : ");
    });
    images[i]->SetShown(!owned);
  }
}

void AdsRewardManager::UpdateBtnImageText() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  // The buttons' places and whether they are there (what a tap hits) follow every frame; their
  // labels and looks are built on presented frames from what the latest frame asked.
  const int attackItem = d.attack5BuffItem;
  BuffButton(AttackBuffBtn, attackItem, d.adsAttackRemainTime, attackBuffAsked_);
  BuffButton(GoldBuffBtn, d.gold5BuffItem, d.adsGoldRemainTime, goldBuffAsked_);
  if (GoldBuffBtn->shown()) GoldBuffBtn->localPosition = attackItem == 1 ? kGoldBuffBtnPosRaised : kGoldBuffBtnPos;

  // Otherwise the label keeps what it showed last.
  if (d.autoTouchItem == 1)
    autoTouchAsked_.Ask(0);
  else if (int left = d.adsAutoTouchRemainTime; left > 0)
    autoTouchAsked_.Ask(left);

  if (!scene().presenting()) return;
  BuffLook(AttackBuffBtn, AttackBuffBtnText, attackBuffText_, attackBuffAsked_, "Color_ICON_Sword_Pressed",
           "Color_ICON_Sword");
  BuffLook(GoldBuffBtn, GoldBuffBtnText, goldBuffText_, goldBuffAsked_, "Color_ICON_Coin-Gold_Pressed",
           "Color_ICON_Coin-Gold");
  if (autoTouchAsked_.due) {
    autoTouchAsked_.due = false;
    const int left = autoTouchAsked_.value;
    autoTouchText_.Set(AutoTouchBtnText, left, [&] {
      return left == 0 ? Svc().localization->Get("menu12") : RemainTimeText(left, "", ":");
    });
  }
}

void AdsRewardManager::UpdateLanguageText() {
  // The labels change only with the language (or the texts loaded).
  const Localization& loc = *Svc().localization;
  auto label = [&loc](TextMemo<>& memo, SceneObject* view, std::string_view key) {
    memo.Set(view, [&] { return loc.Get(key); });
  };
  label(labelText_[0], RibbonNameText, "AdsRibbonNameText");
  label(labelText_[1], InfoText, "AdsInfoText");
  label(labelText_[2], ResultBtnText, "ResultBtnText");
  static constexpr const char* kLineKeys[] = {"AdsText0", "AdsText1", "AdsText2", "AdsText3"};
  static_assert(std::size(kLineKeys) == std::tuple_size_v<decltype(AdsText)>);
  for (std::size_t i = 0; i < AdsText.size(); ++i) label(adsLineText_[i], AdsText[i], kLineKeys[i]);
  for (std::size_t i = 0; i < SecondBtnText.size(); ++i) label(secondBtnText_[i], SecondBtnText[i], "AdsSecondBtnText");
}

}  // namespace tb
