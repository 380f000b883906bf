// The gacha screen's texts: prices white when the gems cover them and red
// when not, the captions in the current language, and the odds panel, whose
// figures come from the same bands the roll uses.
#include <string>

#include "economy/GachaManager.h"
#include "engine/Scene.h"
#include "engine/TextMemo.h"
#include "engine/ViewBinding.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

/// The six buy buttons in the order of BuyPriceText and BtnText.
struct BuyButton {
  const char* priceText;
  int kind;
  int count;
};
// The position of an entry is also the index into the views and memos and the number in the name
// GachaBuyBtnText0 to GachaBuyBtnText5, so reordering entries moves the captions too.
constexpr BuyButton kBuyButtons[GachaManager::kBuyCount] = {
    {"SwordGacha1BtnText", gacha::kSword, gacha::kSingleCount},
    {"SwordGacha11BtnText", gacha::kSword, gacha::kElevenCount},
    {"CostumeGacha1BtnText", gacha::kCostume, gacha::kSingleCount},
    {"CostumeGacha11BtnText", gacha::kCostume, gacha::kElevenCount},
    {"AccessoryGacha1BtnText", gacha::kAccessory, gacha::kSingleCount},
    {"AccessoryGacha11BtnText", gacha::kAccessory, gacha::kElevenCount},
};

/// The screen's fixed captions: object and key.
constexpr const char* kLabels[GachaManager::kLabelCount][2] = {
    {"GachaWarningText", "GachaWarningText"},         {"SowrdGachaText", "SowrdGachaText"},
    {"SwordGachaInfoText", "SwordGachaInfoText"},     {"CostumeGachaText", "CostumeGachaText"},
    {"CostumeGachaInfoText", "CostumeGachaInfoText"}, {"AccessoryGachaText", "AccessoryGachaText"},
    {"AccessoryGachaInfoText", "AccessoryGachaInfoText"}};

/// The price captions by the price they show (the buttons' gem icon beside them).
const char* PriceKey(int price) {
  // Prices are 10, 100 or 1000, so the default stands for 1000. The key for 100 serves both eleven
  // swords and a single accessory. A new price needs its own case, or it would show the caption
  // for 1000.
  switch (price) {
    case 10: return "GachaBtnText2";
    case 100: return "GachaBtnText3";
    default: return "GachaBtnText4";
  }
}

// Leaves a missing object, or one without a text component, alone.
void SetColor(SceneObject* obj, const Color& c) {
  if (obj && obj->text) obj->text->color = c;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

/// A chance in hundredths of a percent as the odds panel writes it: "60%", "0.5%", "0.14%".
std::string Percent(int hundredths) {
  // Two decimals always put a point in the text, and the trimming loop stops there, so zeros
  // before it survive: 6000 becomes "60.00", then "60.", then "60".
  std::string t = NumberText::Pattern(hundredths / 100.0, "0.00");
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t + "%";
}

}  // namespace

void GachaManager::FindTextViews() {
  Scene& s = scene();
  for (int b = 0; b < kBuyCount; ++b) {
    BuyPriceText[b] = &s.Get(kBuyButtons[b].priceText);
    BtnText[b] = &s.Get("GachaBuyBtnText" + std::to_string(b));
  }
  // The order carries meaning: even places are closes and odd ones retry prices, the first two for
  // the single panel and the last two for the eleven. The colour and language updates both index
  // by it.
  GachaBtnText = {&s.Get("Gacha1CloseBtnText"), &s.Get("Gacha1ReBtnText"), &s.Get("Gacha11CloseBtnText"),
                  &s.Get("Gacha11ReBtnText")};
  Gacha1ResultBtnRetryText = &s.Get("Gacha1ResultBtnRetryText");
  Gacha11ResultBtnRetryText = &s.Get("Gacha11ResultBtnRetryText");
  for (int i = 0; i < kLabelCount; ++i) labels[i] = &s.Get(kLabels[i][0]);
  GachaProbabilityBtnText = &s.Get("GachaProbabilityBtnText");
  GachaProbabilityInfoText = &s.Get("GachaProbabilityInfoText");
  OKBtnText = &s.Get("OKBtnText");
  static constexpr ViewName<OddsRow> kOddsViews[] = {{"GachaOddsGradeText{i}", &OddsRow::GradeText},
                                                      {"GachaOddsChanceText{i}", &OddsRow::ChanceText}};
  // Row r of odds shows grade r + 1, as UpdateProbabilityText fills it.
  BindRows(s, s.Get("GachaProbabilityPanel"), kOddsViews, odds);
  OddsFirstElevenText = &s.Get("GachaOddsFirstElevenText");
  OddsAccessoryText = &s.Get("GachaOddsAccessoryText");
}

void GachaManager::UpdateGachaBtnsTextColor() {
  const int gem = DataCtrl::dataCtrl->gem;
  // Having exactly the price counts as enough, matching the test in Buy. With 100 gems eleven
  // swords show white and eleven accessories, at 1000, red.
  auto colorFor = [gem](int price) { return gem >= price ? kWhite : kRed; };
  for (int b = 0; b < kBuyCount; ++b) SetColor(BuyPriceText[b], colorFor(gacha::Price(kBuyButtons[b].kind, kBuyButtons[b].count)));
  // A retry buys the last draw's kind again.
  const Color single = colorFor(gacha::Price(itemKind, gacha::kSingleCount));
  // itemKind starts as sword, so before the first draw these are sword prices.
  const Color eleven = colorFor(gacha::Price(itemKind, gacha::kElevenCount));
  SetColor(GachaBtnText[1], single);
  SetColor(Gacha1ResultBtnRetryText, single);
  SetColor(GachaBtnText[3], eleven);
  SetColor(Gacha11ResultBtnRetryText, eleven);
}

// Called on every update while the panel is visible; the memos keep it cheap by making a text
// again only when the language or its key value changes.
void GachaManager::UpdateLanguageText() {
  auto label = [](TextMemo<>& memo, SceneObject* view, std::string_view key) {
    // The view of the key is captured by value, and the keys passed in are string literals, so it
    // stays valid however long the lambda is kept.
    memo.Set(view, [key] { return Loc(key); });
  };
  for (int i = 0; i < kLabelCount; ++i) label(labelText_[i], labels[i], kLabels[i][1]);
  for (int b = 0; b < kBuyCount; ++b) {
    const BuyButton& button = kBuyButtons[b];
    label(btnText_[b], BtnText[b], button.count == gacha::kSingleCount ? "GachaBtnText0" : "GachaBtnText1");
    label(buyPriceText_[b], BuyPriceText[b], PriceKey(gacha::Price(button.kind, button.count)));
  }
  label(retryText_[0], Gacha1ResultBtnRetryText, "GachaBtnTextRetry");
  label(retryText_[1], Gacha11ResultBtnRetryText, "GachaBtnTextRetry");
  // The closes read the same for every kind; a retry's price is the last kind's.
  for (int i = 0; i < 4; ++i) {
    const int count = i < 2 ? gacha::kSingleCount : gacha::kElevenCount;
    const bool retry = i % 2 == 1;
    // The closes pass a constant 0, so a change of kind does not rebuild them, while a retry's
    // price is made again when itemKind changes.
    const int kind = retry ? itemKind : 0;
    gachaBtnText_[i].Set(GachaBtnText[i], kind,
                         [&] { return retry ? Loc(PriceKey(gacha::Price(kind, count))) : Loc("ResultBtnText"); });
  }
}

void GachaManager::UpdateProbabilityText() {
  oddsLabelText_[0].Set(GachaProbabilityBtnText, [] { return Loc("GachaProbabilityBtnText"); });
  oddsLabelText_[1].Set(GachaProbabilityInfoText, [] { return Loc("GachaProbabilityInfoText"); });
  oddsLabelText_[2].Set(OKBtnText, [] { return Loc("ResultBtnText"); });
  // The three captions above are kept up to date first; the table below is filled only while it
  // can be seen.
  if (!OddsFirstElevenText->ShownInHierarchy()) return;
  const ItemData& items = *ItemData::itemData;
  // Worked out at compile time as the differences between neighbouring bands: grade 4 gets 9800 -
  // 9400 = 400, shown as "4%", and grade 8 gets 9994 - 9980 = 14, shown as "0.14%".
  constexpr auto full = gacha::ChancesOf(gacha::kFullTable);
  constexpr auto first = gacha::ChancesOf(gacha::kFirstElevenTable);
  for (int r = 0; r < kOddsRows; ++r) {
    // Index 0 of the chances belongs to no band and stays 0, so the rows start at grade 1.
    const int grade = r + 1;
    const std::string& name = items.swordGrade[grade];
    // The name is passed as the memo's value too, so the row is rewritten if the item data's grade
    // name changes. The chance below is fixed and needs no such value.
    oddsGradeText_[r].Set(odds[r].GradeText, name, [&] { return name; });
    oddsChanceText_[r].Set(odds[r].ChanceText, [&] { return Percent(full[grade]); });
  }
  oddsFirstElevenText_.Set(OddsFirstElevenText, items.swordGrade[1], items.swordGrade[2], items.swordGrade[3], [&] {
    // The strings from Percent are temporaries that live until this full expression ends, so the
    // views of them hold for the whole lookup. The first table gives 60%, 30% and 10%.
    return Loc("GachaOddsFirstEleven", {items.swordGrade[1], Percent(first[1]), items.swordGrade[2], Percent(first[2]),
                                        items.swordGrade[3], Percent(first[3])});
  });
  oddsAccessoryText_.Set(OddsAccessoryText, [] { return Loc("GachaOddsAccessory"); });
}

}  // namespace tb
