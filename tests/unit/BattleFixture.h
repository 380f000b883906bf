#pragma once
#include <string>
#include <vector>

#include "GameFixture.h"
#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "battle/PlayerAnimationEvent.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SoundLog.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb::test {

/// The battle scene with short names for the controllers a swing touches,
/// and a hero event receiver the test can call directly.
class BattleFixture : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  ItemData& items() { return *ItemData::itemData; }
  ClickScreen& tap() { return *ClickScreen::clickScreen; }
  MonsterData& monsters() { return *MonsterData::monsterData; }

  /// A receiver of the hero's events; it takes over the animator's events too.
  PlayerAnimationEvent& events() {
    if (!events_) events_ = &scene().AddBehaviour<PlayerAnimationEvent>(scene().Get("Player"));
    return *events_;
  }

  /// The sounds played since the last call, space separated ("-" for none).
  std::string Sounds() {
    std::string out;
    for (const auto& s : Svc().sounds->Drain()) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "-" : out;
  }

  /// Restarts the game on the same store (the event receiver goes with the old scene).
  void RestartBattle() {
    events_ = nullptr;
    Restart();
  }

  /// A double as the store gives it back: gold and the other stored doubles
  /// keep 15 significant digits.
  static double AsStored(double v) {
    double out = 0;
    NumberText::Parse(NumberText::General(v), out);
    return out;
  }

  /// Queues the next integer draws.
  void Draws(std::initializer_list<int> values) {
    for (int v : values) Svc().random->Queue(v);
  }

private:
  PlayerAnimationEvent* events_ = nullptr;
};

}  // namespace tb::test
