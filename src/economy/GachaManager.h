#pragma once
#include <array>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"
#include "engine/TextMemo.h"
#include "economy/GachaRules.h"

namespace tb {

class SceneObject;

/// The gacha screen: swords, costumes and accessories for gems, one or eleven
/// at a time. The items are rolled and written into the item record (and the
/// record saved) the moment the draw is bought; only then does a timed reveal
/// show them. Close and retry wait for the reveal to end.
///
/// GachaManager.cpp: buys, rolls and the record; GachaReveal.cpp: writing a
/// result and the two reveals; GachaView.cpp: prices, colours and texts of
/// the screen and of the odds panel.
class GachaManager : public Controller {
public:
  static Instance<GachaManager> gachaManager;

  static constexpr int kSlotCount = gacha::kElevenCount;
  static constexpr int kThumbnailCount = 11;  ///< Sword and costume pictures by grade index 0 … 10.

  /// Item pictures by grade index (the stats panel shows the worn ones from here too).
  static const std::array<const char*, kThumbnailCount> SwordThumnail;
  static const std::array<const char*, kThumbnailCount> CostumeThumnail;
  /// Accessory pictures by kind − 1.
  static const std::array<const char*, gacha::kAccessoryKinds> AccessoryThumnail;

  GachaManager();
  ~GachaManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int itemKind = gacha::kSword;  ///< Kind of the last draw; also what a retry buys.
  int GachaCount = 0;            ///< Items of the draw under way: 1 or 11.
  int luckyKind = 0;             ///< Grade index, or accessory kind, of the item just rolled.
  int itemCount = 1;             ///< 1-based slot the next item of an eleven-item draw goes to.
  bool isGachaResult = false;    ///< A reveal is running: close and retry are refused.
  float alpha = 0.01f;           ///< Fade step of the single reveal.
  std::array<float, kSlotCount> gacha10Alpha{};        ///< Fade step of each slot of the eleven reveal.
  int gacha10ResultNum = 0;                            ///< Slot being revealed (11 = finished).
  std::array<int, kSlotCount> rareItemParticle11On{};  ///< 1 where the slot's item beats the worn one.

  /// One slot of the eleven-item result panel.
  struct Slot {
    SceneObject* ItemImage = nullptr;
    SceneObject* GradeText = nullptr;
    SceneObject* NameText = nullptr;
    SceneObject* InfoText = nullptr;
    SceneObject* Gacha10Thumnail = nullptr;    ///< The frame; takes the grade's colour.
    SceneObject* Gacha10BlackImage = nullptr;  ///< The overlay that fades off the frame.
    SceneObject* Gacha10NameText = nullptr;    ///< Holder of the name text.
    SceneObject* Gacha10InfoText = nullptr;    ///< Holder of the info text.
    SceneObject* RareItemParticle11 = nullptr;
  };
  std::array<Slot, kSlotCount> slots{};

  // The single-result panel.
  SceneObject* Gacha1ResultPanel = nullptr;
  SceneObject* Gacha1Thumnail = nullptr;
  SceneObject* Gacha1BlackImage = nullptr;
  SceneObject* Gacha1NameText = nullptr;
  SceneObject* Gacha1InfoText = nullptr;
  SceneObject* RareItemParticle = nullptr;
  SceneObject* SwordGacha1ItemImage = nullptr;
  SceneObject* SwordGacha1GradeText = nullptr;
  SceneObject* SwordGacha1NameText = nullptr;
  SceneObject* SwordGacha1InfoText = nullptr;
  SceneObject* Gacha11ResultPanel = nullptr;
  SceneObject* GachaPanel = nullptr;

  // The screen's texts (GachaView.cpp).
  static constexpr int kBuyCount = 6;  ///< Sword, costume, accessory; each single then eleven.
  std::array<SceneObject*, kBuyCount> BuyPriceText{};  ///< SwordGacha1BtnText … AccessoryGacha11BtnText.
  std::array<SceneObject*, kBuyCount> BtnText{};       ///< The buy buttons' captions.
  /// The result panels' captions: 0 the single close, 1 the single retry's
  /// price (Gacha1ReBtnText), 2 the eleven close, 3 the eleven retry's price (Gacha11ReBtnText).
  std::array<SceneObject*, 4> GachaBtnText{};
  SceneObject* Gacha1ResultBtnRetryText = nullptr;
  SceneObject* Gacha11ResultBtnRetryText = nullptr;
  static constexpr int kLabelCount = 7;
  std::array<SceneObject*, kLabelCount> labels{};  ///< The warning and the three boxes' titles and infos.
  SceneObject* GachaProbabilityBtnText = nullptr;
  SceneObject* GachaProbabilityInfoText = nullptr;
  SceneObject* OKBtnText = nullptr;               ///< The odds panel's OK.
  static constexpr int kOddsRows = 10;            ///< Grades D … L.
  struct OddsRow {
    SceneObject* GradeText = nullptr;
    SceneObject* ChanceText = nullptr;
  };
  std::array<OddsRow, kOddsRows> odds{};
  SceneObject* OddsFirstElevenText = nullptr;
  SceneObject* OddsAccessoryText = nullptr;

  // ---- Buying: gems first, then the roll, the record and the save, then the reveal.
  void Buy(int kind, int count);
  void SwordGacha1Btn() { Buy(gacha::kSword, gacha::kSingleCount); }
  void SwordGacha11Btn() { Buy(gacha::kSword, gacha::kElevenCount); }
  void CostumeGacha1Btn() { Buy(gacha::kCostume, gacha::kSingleCount); }
  void CostumeGacha11Btn() { Buy(gacha::kCostume, gacha::kElevenCount); }
  void AccessoryGacha1Btn() { Buy(gacha::kAccessory, gacha::kSingleCount); }
  void AccessoryGacha11Btn() { Buy(gacha::kAccessory, gacha::kElevenCount); }
  /// The accessory buttons: refused with toast 45 while no kind can come out.
  void AccessoryGacha1BtnFinal() { BuyAccessoryGuarded(gacha::kSingleCount); }
  void AccessoryGacha11BtnFinal() { BuyAccessoryGuarded(gacha::kElevenCount); }
  void Gacha1ReBtn() { Retry(gacha::kSingleCount); }
  void Gacha11ReBtn() { Retry(gacha::kElevenCount); }
  void CloseGachaResultBtn();
  /// Hides both result panels.
  void ResetGachaPanel();

  /// The draw itself: counts the items into gachaSum, rolls each, then saves.
  void GachaBtnClick() { Draw(gacha::kSingleCount); }
  void GachaBtn11Click() { Draw(gacha::kElevenCount); }
  /// Rolls one sword or costume into slot `slot` (0-based) and records it.
  void GachaRandom(int slot);
  /// Rolls one accessory into slot `slot` and records it.
  void GachaRandomAccessory(int slot);
  /// Adds the rolled item (itemKind, luckyKind) to the item record.
  void ItemCountAdd();
  /// Points the selected views at the single panel or the next slot, then writes the result.
  void PlaceItems();
  /// Writes the rolled item's picture and texts into the selected views.
  void UpdateResultImageText();
  void Gacha1AnimationPlay();
  void Gacha10AnimationPlay();

  // ---- The screen's views (GachaView.cpp).
  void UpdateGachaBtnsTextColor();
  void UpdateLanguageText();
  /// The odds panel's labels and its table, from the same bands the roll uses.
  void UpdateProbabilityText();

  /// Whether some accessory kind can still come out of a draw.
  static bool AnyAccessoryOpen();

private:
  // The screen's texts, made again only when the language or what they show changes.
  std::array<TextMemo<>, kLabelCount> labelText_;
  std::array<TextMemo<>, kBuyCount> btnText_, buyPriceText_;
  std::array<TextMemo<int>, 4> gachaBtnText_;  ///< By GachaBtnText; the retries' by the kind drawn last.
  std::array<TextMemo<>, 2> retryText_;        ///< The single's, the eleven's.
  std::array<TextMemo<>, 3> oddsLabelText_;    ///< The odds button, its info, its OK.
  std::array<TextMemo<std::string>, kOddsRows> oddsGradeText_;
  std::array<TextMemo<>, kOddsRows> oddsChanceText_;
  TextMemo<std::string, std::string, std::string> oddsFirstElevenText_;  ///< By the three grades' names.
  TextMemo<> oddsAccessoryText_;

  void FindViews();
  void FindTextViews();  ///< GachaView.cpp.
  void RegisterOperations();
  void RegisterFields();
  void BuyAccessoryGuarded(int count);
  void Retry(int count);
  void Draw(int count);
  /// Colours the single panel's and slot `slot`'s frame and grade text by colour-table entry `entry`.
  void ColorResult(int slot, int entry);

  // The reveals (GachaReveal.cpp).
  Routine Gacha1ThumnailAnimation();
  Routine Gacha1NameTextAnimation();
  Routine Gacha1InfoTextAnimation();
  Routine Gacha10ThumnailAnimation();

  // The views the current item is written into: the single panel's or one slot's.
  SceneObject* SelectedItemImage = nullptr;
  SceneObject* SelectedGradeText = nullptr;
  SceneObject* SelectedNameText = nullptr;
  SceneObject* SelectedInfoText = nullptr;
};

}  // namespace tb
