#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The player's information panel: the worn sword and costume with their
/// grade, name, level and bonus, the owned accessories, the running attack and
/// gold buffs, kills and play time, and the hero's damage figures. It changes
/// no game state; every figure is worked out by the same rules the battle pays by.
///
/// The two damage lines show what a player expects to hit for now:
/// - critical chance below the cap: line 1 the ordinary hit, line 2 the
///   critical hit with the critical chance in its label;
/// - critical chance at the cap, super-critical below it: line 1 the critical
///   hit (every swing is one), line 2 the super-critical hit with its chance;
/// - both at the cap: line 1 the super-critical hit, line 2 empty.
class MyInfoManager : public Controller {
public:
  static Instance<MyInfoManager> myInfoManager;
  static constexpr int kAccessoryCount = 8;

  MyInfoManager();
  ~MyInfoManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int hrs = 0, min = 0;         ///< Play time split into whole hours and minutes.
  double attack = 0;            ///< The first damage figure.
  double attackSum = 0;         ///< The second (0 when both chances are at the cap).
  std::string attackKor, attackSumKor;  ///< Their labels.

  /// The worn sword's or costume's six views.
  struct ItemViews {
    SceneObject* ThumnailBg = nullptr;
    SceneObject* ItemThumnail = nullptr;
    SceneObject* GradeText = nullptr;
    SceneObject* NameText = nullptr;
    SceneObject* InfoText = nullptr;
    SceneObject* LvText = nullptr;
  };
  ItemViews sword, costume;
  /// One accessory slot, for kind k + 1.
  struct AccessorySlot {
    SceneObject* AccessoryIcon = nullptr;
    SceneObject* AccessoryThumnailColor = nullptr;
    SceneObject* AccessoryLvText = nullptr;
  };
  std::array<AccessorySlot, kAccessoryCount> accessories{};
  SceneObject* MyInfoText = nullptr;
  SceneObject* AttackText = nullptr;
  SceneObject* AttackSumText = nullptr;
  SceneObject* AttackBuff = nullptr;
  SceneObject* AttackBuffText = nullptr;
  SceneObject* GoldBuff = nullptr;
  SceneObject* GoldBuffText = nullptr;
  SceneObject* NameText = nullptr;

  void UpdateAttackAttackSum();
  void UpdateMyItem();
  void UpdateLvText();
  void UpdatePlayTime();
  void UpdateMyInfoText();
  void UpdateAttackGoldBuff();
  void AccessoryIconFalse();
  void UpdateAccessoryIcon();
  void UpdateLanguageText();

  /// A buff marker's text: the label alone for an owned item, else with "(m:ss)" left.
  static std::string BuffText(const std::string& label, bool owned, int secondsLeft);

private:
  bool PanelShown() const;
  SceneObject* MyInfoPanel = nullptr;  ///< The panel this screen fills.

  // The texts, made again only when the language or what they show changes.
  TextMemo<int, double, bool> attackText_;              ///< The band (ordinary, critical, super), attack, notation.
  TextMemo<int, double, double, bool> attackSumText_;   ///< The band, the chance, the next band's attack, notation.
  struct ItemTexts {
    TextMemo<std::string> grade, name;
    TextMemo<int, double, float> info;  ///< Grade, bonus, attack speed (costumes).
    TextMemo<int, int> lv;              ///< Grade (0: none), level.
  };
  ItemTexts swordTexts_, costumeTexts_;
  TextMemo<double, std::string, int, int> myInfoText_;  ///< Kills, the monster, hours, minutes.
  TextMemo<bool, int> attackBuffText_, goldBuffText_;   ///< Owned, seconds left.
  std::array<TextMemo<int>, kAccessoryCount> accessoryLvText_;
  TextMemo<> nameText_;
};

}  // namespace tb
