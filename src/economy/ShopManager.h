#pragma once
#include <array>

#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The shop: four pages shown one at a time; the last exchanges gems for
/// gold in three deals, the larger ones at a better rate. The gold follows the
/// boss reward of the highest stage reached and the equipped costume.
class ShopManager : public Controller {
public:
  static Instance<ShopManager> shopManager;
  static constexpr int kPageCount = 4;
  static constexpr int kExchangePage = 3;

  /// One gem-to-gold deal: its price and how many 10-gem amounts it pays.
  struct Deal {
    int gems;
    double multiple;
  };
  /// The three deals: 10 gems, 100 gems (1.5 times the rate per gem), 1000 gems (twice).
  static constexpr std::array<Deal, 3> kDeals{{{10, 1}, {100, 15}, {1000, 200}}};
  static constexpr Color kAffordable{1, 1, 1, 1};   ///< White: the gems cover the deal.
  static constexpr Color kTooFewGems{1, 1, 0, 1};   ///< Yellow: they do not.

  /// Gold paid for 10 gems: the boss reward of stage `stageLv` × 20 × the costume's factor.
  static double GemToGoldRate(double bossReward, int costumeFactor);
  /// The page after `page` (step +1) or before it (−1), wrapping; a page outside 0–3 stays.
  static int TurnPage(int page, int step);

  ShopManager();
  ~ShopManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int ShopNum = 0;                   ///< The page shown, 0 to 3.
  SceneObject* Panel = nullptr;  ///< The shop's frame (the registry's "ShopPanel").
  std::array<SceneObject*, kPageCount> ShopPanel{};
  SceneObject* ShopNameText = nullptr;
  double gemToGoldReward = 0;        ///< Gold for 10 gems now (0 before the shop was first shown).
  std::array<SceneObject*, 3> GemToGoldText{};     ///< The deals' gold amounts.
  std::array<SceneObject*, 3> GemToGoldBtnText{};  ///< The deals' button labels (their prices).
  SceneObject* NameText = nullptr;
  SceneObject* InfoText = nullptr;
  SceneObject* InfoText02 = nullptr;
  /// The one-time items page: each item's name and whether it is owned.
  static constexpr int kOneTimeItemCount = 5;
  std::array<SceneObject*, kOneTimeItemCount> itemNameText{}, itemStateText{};
  SceneObject* itemInfoText = nullptr;
  std::array<SceneObject*, 2> freeText{}, freeBtnText{};  ///< Attendance and adverts.
  SceneObject* rateStageText = nullptr;
  SceneObject* rateCostumeText = nullptr;
  SceneObject* rateRateText = nullptr;

  void PreShopBtn();
  void NextShopBtn();
  /// Pays deal `deal` (0 to 2) if the gems cover it; toast 5 or 2.
  void GemToGold(int deal);
  void GemToGold10() { GemToGold(0); }
  void GemToGold100() { GemToGold(1); }
  void GemToGold1000() { GemToGold(2); }
  void ShopPanelOn();
  void AllShopPanelOff();

  void UpdateShopPanel();
  void UpdateGemToGoldTextUpdate();
  void UpdateGemToGoldBtnTextColor();
  void UpdateLanguageText();
  /// The texts of the first three pages: the one-time items, the free diamonds, the rate's makings.
  void UpdatePageTexts();

private:
  /// The rate from the records as they are now.
  double CurrentRate() const;

  // The texts, made again only when the language or what they show changes.
  TextMemo<int> shopNameText_;                               ///< By page.
  std::array<TextMemo<double, bool>, 3> gemToGoldText_;      ///< The gold, the notation.
  std::array<TextMemo<>, 3> gemToGoldBtnText_;
  std::array<TextMemo<>, 3> languageText_;                   ///< NameText, InfoText, InfoText02.
  std::array<TextMemo<>, kOneTimeItemCount> itemNameText_;
  std::array<TextMemo<bool>, kOneTimeItemCount> itemStateText_;  ///< Owned.
  TextMemo<> itemInfoText_;
  std::array<TextMemo<>, 2> freeText_, freeBtnText_;
  TextMemo<int, double, bool> rateStageText_;            ///< Stage, its boss reward, the notation.
  TextMemo<std::string, int> rateCostumeText_;           ///< The costume's name, its factor.
  TextMemo<double, bool> rateRateText_;                  ///< The rate, the notation.
};

}  // namespace tb
