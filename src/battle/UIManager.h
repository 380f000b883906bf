#pragma once
#include <array>
#include <optional>
#include <string>

#include "battle/EffectTween.h"
#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"
#include "engine/TextMemo.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The battle screen: gold, gems, stage title and hit-point bars every frame;
/// the screen modes (ordinary fight, boss fight, dragon hunt); the boss
/// clocks (the 20-second time attack and the 60-second cool-down); the boss
/// result and its payout; the hero's placement and the stage decorations.
///
/// The code is split by concern: UIManager.cpp (lifecycle, modes, labels),
/// UIManagerHud.cpp (the every-frame rules), UIManagerBoss.cpp (clocks,
/// result panel, payouts, stage advance) and UIManagerLayout.cpp (the
/// per-stage tables).
class UIManager : public Controller {
public:
  static Instance<UIManager> uiManager;
  static constexpr int kStageCount = shape::kStageCount;  ///< Stages 1 to 50.
  static constexpr float kTimeAttackSeconds = 20;  ///< Length of a boss fight's clock.

  UIManager();
  ~UIManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  float remainTime = 0;                 ///< Seconds left of the boss time attack.
  std::string stage;                    ///< A text field nothing reads.
  Vec2 AutoTouchBtnOriginalPos;         ///< The auto-touch button's position, taken on start.
  Vec2 PlayerOriginalPos;               ///< The hero group's layout position.
  Vec2 PlayerOriginalScale{1, 1};       ///< The hero group's layout scale.
  Vec2 DamageTextSpawnPosOriginalPos;   ///< The damage anchor's layout position; the per-stage offset applies to it.
  std::array<std::string, 9> BGImage;   ///< Backgrounds, one per ten stages (five used).
  std::array<std::string, 2> BGBookImage;  ///< The book backdrop's pictures (shown by nothing yet).

  /// Switches the screen between the ordinary fight, the boss fight and the dragon hunt.
  void StageUISetting();
  /// The boss clock: 0.1 s steps from 20 s; at 0 the result panel opens.
  Routine TimeAttack();
  /// The cool-down clock: 1 s steps of bossCoolTime down to 0.
  Routine BossCoolTime();
  /// Restarts the boss clock (stops a running one first).
  void StartTimeAttack();
  /// Stops the boss clock where it is (a boss kill).
  void StopTimeAttack();
  /// Restarts the cool-down clock from the stored bossCoolTime.
  void StartBossCoolTime();

  void BossResultPanelOn();
  void ResultBtnOn();
  void ResultBtnAllOff();
  void BossFailBtn();
  void BossSuccessBtn();
  /// The boss payout P: currentReward × costume gold factor × gold buff × gold accessory.
  double BossPayout() const;
  /// The result's advert on the first service; a watched video pays the fivefold reward.
  void BossAdsRewardBtn();
  /// The result's advert on the second service; a video not watched to the end pays the plain reward.
  void BossSecondAdsRewardBtn();
  /// After a watched boss advert: one advert counted, 5 × P, stage advance, toast 20, fight ended.
  void BossAdsRewardResult();
  /// The first service's boss advert was closed early or had no video: the won
  /// fight's result comes back with its buttons at once, and `reasonKey`'s text under the payout.
  void BossAdsNotWatched(const char* reasonKey);

  /// Floats "+paid": `paid` is the gold the event has just added.
  void SpawnRewardText(double paid);
  void SpawnDamageText();
  void PlayerPosScaleSetting();
  void BottomBtnsPos();
  void UpdateLanguageText();
  /// Selects the texts' language by name ("Korean", "English").
  void SetLocalization(const std::string& name);
  /// Tints the monster and boss pictures by stage group.
  void PlayerMonsterColorToneSetting();

  // ---- Per-stage tables (UIManagerLayout.cpp). Pure functions of the stage
  // (1 to 50) and the fight, so the tables can be checked without a scene.

  /// Where the hero stands: `scene` means the layout's own position and scale.
  struct Placement {
    bool scene = true;
    Vec2 pos;
    float scale = 1;
  };
  static Placement HeroPlacement(int stage, bool bossFight);
  /// The placement the hero gets: the table's, held at a smallest scale that reads.
  static Placement ReadableHeroPlacement(int stage, bool bossFight);
  /// How far the damage anchor sits above (+) or below (−) its layout position.
  static float DamageAnchorOffsetY(int stage, bool bossFight);
  /// Horizontal scale of the ordinary hit-point bar's anchor.
  static float HpBarWidthScale(int stage);
  /// Fill colour of the hit-point bars: red on stages 1–30, green above.
  static Color HpFillColor(int stage);
  /// The hunting ground (1 to 5) a stage belongs to; stages outside 1..50 count as the nearest ground.
  static int AreaOf(int stage);
  /// A decoration's place: hidden, or at a local position (or the world origin) with a scale.
  struct Decoration {
    bool shown = false;
    bool worldOrigin = false;
    Vec2 pos;
    Vec2 scale{1, 1};
  };
  static Decoration FireParticlePlacement(int stage);
  static Decoration BallockFirePlacement(int stage, bool bossFight);
  /// The auto-touch button's position by the permanent buff items owned.
  static Vec2 AutoTouchBtnPosFor(int attack5BuffItem, int gold5BuffItem, Vec2 original);
  /// The monster tint of a stage group; none outside 1..50.
  static std::optional<Color> MonsterTone(int stage);

  /// A hit-point text: made from the hit points and the notation.
  using HpTextMemo = TextMemo<double, double, bool>;

private:
  /// How far either side of its anchor a damage number may start.
  static constexpr float kDamageSpread = 60;
  /// How far below the last one a second gold number of the same frame starts.
  static constexpr float kRewardStackStep = 70;
  CosmeticScatter scatter_;
  long long rewardFrame_ = -1;  ///< The frame of the newest gold number,
  int rewardsThisFrame_ = 0;    ///< and how many came before it in that frame.
  // The every-frame texts, each made again only when what it shows changed.
  TextMemo<double, bool> goldText_, gemText_;  ///< Amount and notation.
  HpTextMemo enemyHpText_, bossHpText_;
  TextMemo<int, int, bool, std::string, std::string> stageTitle_;  ///< Stage, boss, dragon, the two names.

  void FindViews();
  void RegisterFields();

  // Every-frame rules (UIManagerHud.cpp), in the order they run.
  void UpdateCurrencies();   ///< Gold and gem texts.
  void UpdateHpBars();       ///< The ordinary and boss hit-point bars.
  void UpdateStageTitle();   ///< The stage title.
  void UpdateTimeAttackBar();
  void UpdateButtons(bool presenting);      ///< Auto-touch and advert buttons.
  void UpdatePanelRules();   ///< Hero placement while the hunting panel is open.
  void UpdateDecorations(bool presenting);  ///< Damage anchor; when presenting, bar width, background, fire.
  void StageAdvance();       ///< Unlocks the next stage after a win on the highest one.
  /// Finds the result panel's advert buttons and registers them (UIManagerAds.cpp).
  void AwakeAds();
  /// Shows or hides the result panel's advert buttons, labelled in the current language.
  void ShowAdsRewardBtns(bool shown);

  /// Shows `obj` or hides it; a missing object (null) is left alone.
  static void Show(SceneObject* obj, bool shown);
  static void SetText(SceneObject* obj, const std::string& text);
  /// Shows a copy of the hidden template `tmpl` at `anchor`, parented to it; returns the copy.
  SceneObject& SpawnCopy(SceneObject& tmpl, SceneObject& anchor);

  // Views of the battle screen (found in Awake; a missing one is a layout
  // fault, logged once, and stands in as a detached placeholder).
  SceneObject* GoldText = nullptr;
  SceneObject* GemText = nullptr;
  SceneObject* StageText = nullptr;
  SceneObject* EnemyHpSliderPos = nullptr;
  SceneObject* EnemyHpSlider = nullptr;
  SceneObject* EnemyHpFill = nullptr;
  SceneObject* EnemyHpText = nullptr;
  SceneObject* BossStageUI = nullptr;
  SceneObject* BossHpSlider = nullptr;
  SceneObject* BossHpFill = nullptr;
  SceneObject* BossHpText = nullptr;
  SceneObject* TimeAttackSlider = nullptr;
  SceneObject* TimeAttackText = nullptr;  ///< The boss clock's seconds beside its bar.
  SceneObject* DragonStageUI = nullptr;
  SceneObject* BossGoBtn = nullptr;
  SceneObject* BossCoolTimeText = nullptr;
  SceneObject* RunAwayBtn = nullptr;
  SceneObject* RunAwayBtnText = nullptr;
  SceneObject* DragonHuntBtn = nullptr;
  SceneObject* AutoTouchBtn = nullptr;
  SceneObject* AdsBtn = nullptr;
  SceneObject* RewardTextSpawnPos = nullptr;
  SceneObject* DamageTextSpawnPos = nullptr;
  SceneObject* RewardText = nullptr;
  SceneObject* DamageText = nullptr;
  SceneObject* BossStageResultUI = nullptr;
  SceneObject* BossStageResultText = nullptr;
  SceneObject* FailBtn = nullptr;
  SceneObject* SuccessBtn = nullptr;
  SceneObject* FailBtnText = nullptr;
  SceneObject* SuccessBtnText = nullptr;
  SceneObject* AdsRewardBtn = nullptr;      ///< The result panel's advert buttons (both services).
  SceneObject* AdsBtnText = nullptr;        ///< The first service's label.
  SceneObject* SecondAdsBtnText = nullptr;  ///< The second service's label.
  SceneObject* BottomBtns = nullptr;
  SceneObject* Panels = nullptr;
  SceneObject* FarmingTexts = nullptr;
  SceneObject* PlayerPos = nullptr;
  SceneObject* BG = nullptr;
  SceneObject* BGBook = nullptr;
  SceneObject* FireParticlePos = nullptr;
  SceneObject* BallockFire = nullptr;
  SceneObject* objCheat = nullptr;
  std::array<SceneObject*, 6> bottomLabels{};  ///< StatsText … ShopText, in the bar's order.

  // Views that come with later screens: null until their layouts exist.
  SceneObject* MoreOptionBtns = nullptr;
  SceneObject* CallIcons = nullptr;            ///< The bar's call-icon group.
  SceneObject* MonsterPanel = nullptr;
};

}  // namespace tb
