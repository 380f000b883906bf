#include "battle/MonsterData.h"

namespace tb {

MonsterData* MonsterData::monsterData = nullptr;

MonsterData::MonsterData() = default;

MonsterData::~MonsterData() {
  if (monsterData == this) monsterData = nullptr;
}

void MonsterData::Awake() { monsterData = this; }

void MonsterData::Start() {}

}  // namespace tb
