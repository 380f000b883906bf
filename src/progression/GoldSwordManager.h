#pragma once
#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The golden-sword bonus. Hits fill its gauge; a full gauge lets the player
/// start a spell in which every hit pays extra gold and its own music plays
/// while the gauge drains. The gauge points are stored; the spell itself is not.
class GoldSwordManager : public Controller {
public:
  static Instance<GoldSwordManager> goldSwordManager;

  static constexpr double kDrainSeconds = 0.1;  ///< One drain step every tenth of a second.
  static constexpr float kButtonX = -468;       ///< The button keeps to the left edge, under the buff buttons.

  GoldSwordManager();
  ~GoldSwordManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int isGoldsword = 0;              ///< 1 while the bonus runs.
  float goldSwordTouchMax = 500;    ///< Hits that fill the gauge.

  SceneObject* GoldSwordImage = nullptr;   ///< The gauge: the golden sword, filled as far as the gauge is.
  SceneObject* GoldSwordBtnPos = nullptr;  ///< The button; it moves with the buff buttons above it.
  SceneObject* GoldSwordText = nullptr;    ///< Its label: the name, or the seconds left while it runs.
  SceneObject* GoldSwordGlow = nullptr;    ///< The gold light over the battle while it runs.

  /// The golden-sword button: starts the bonus from a full gauge, outside boss fights.
  void GoldSwordMode();
  /// Gauge points lost per drain step: fewer with a better GoldSwordTime accessory.
  float DrainPerStep() const;

  void UpdateGoldSwordImage();    ///< Gauge fill = points / maximum.
  void UpdateGoldSwordBtnColor(); ///< Bright while usable or running, half faded otherwise.
  /// While it runs: the seconds left on the label, the battle's gold light
  /// and the button's back pulsing; otherwise the name and no light.
  void UpdateGoldSwordMoment(bool presenting);
  /// Whole seconds the running bonus has left (rounded up); 0 while idle.
  int SecondsLeft() const;
  void GoldSwordBtnPosSetting();  ///< The button's height by the one-time items and advert auto touch.

  /// The button's height for these owned items and whether advert auto touch runs.
  static float ButtonY(bool autoTouchItem, int buffItemsOwned, bool adsAutoTouchRunning);

private:
  TextMemo<bool, int> goldSwordText_;  ///< The button's label: running, and its seconds left.
  Color buttonBack_{1, 1, 1, 1};  ///< The button's back as laid out; it glows gold while the bonus runs.
  /// Drains the gauge every 0.1 s and ends the bonus when it is empty.
  Routine GoldSowrdTimeAttack();
  void EndGoldSword();
};

}  // namespace tb
