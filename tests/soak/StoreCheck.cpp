// tapblade_storecheck DIR [GOLD KILLS]: after a kill of the game, checks the
// store in DIR the way the soak needs it. Prints one line: "ok GOLD KILLS"
// (the amounts to pass to the next check) or "bad: why", and exits 0 or 1.
// tapblade_storecheck DIR --refill GOLD: sets the gold and puts the gold
// upgrade lines back to level 1, so the next run's buy-max is a long one
// (thousands of purchases in one frame); then checks as above.
//   - SQLite's integrity_check passes, and the game's own open accepts it;
//   - every gold upgrade line's price, and the stored steps, are what its
//     level's purchases make them (a torn purchase shows here);
//   - gold rose since the last check only if monsters were killed.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Services.h"
#include "platform/SqliteSettingsStore.h"
#include "progression/UpgradeManager.h"
#include "state/NumberText.h"
#include "state/Stored.h"

namespace {

using tb::StoredValue::AsStored;
using tb::StoredValue::ReadDouble;

int Bad(const std::string& why) {
  std::printf("bad: %s\n", why.c_str());
  return 1;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return result;
}

/// One gold line: the price after level − 1 purchases from 100, each from the stored price.
struct Line {
  const char* name;
  const char* level;
  const char* price;
  double (*next)(double);
  const char* step;  ///< The stored step, or null.
  double stepStart, stepGrowth;
};

const Line kLines[] = {
    {"attack", "attackLv", "attackUpgradeCost", &tb::UpgradeManager::NextPowerPrice, "attackPow", 1, 1},
    {"critical power", "criticalPowerLv", "criticalPowerUpgradeCost", &tb::UpgradeManager::NextPowerPrice,
     "criticalPowerPow", static_cast<double>(0.01f), static_cast<double>(0.01f)},
    {"critical chance", "criticalProbabilityLv", "criticalProbabilityUpgradeCost",
     &tb::UpgradeManager::NextChancePrice, nullptr, 0, 0},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: tapblade_storecheck DIR [GOLD KILLS | --refill GOLD]\n");
    return 2;
  }
  const bool refill = argc == 4 && std::string(argv[2]) == "--refill";
  const std::string path = std::string(argv[1]) + "/settings.db";
  if (const std::string ic = IntegrityCheck(path); ic != "ok") return Bad("integrity_check: " + ic);
  std::string error;
  auto store = tb::SqliteSettingsStore::Open(path, error);
  if (!store) return Bad(error);
  tb::Svc().store = store.get();
  if (refill) {
    tb::StoreTransaction tx(*store);
    for (const Line& line : kLines)
      for (const char* key : {line.level, line.price, line.step})
        if (key) store->DeleteKey(key);
    tb::StoredValue::WriteDouble("gold", std::strtod(argv[3], nullptr));
    if (!tx.Commit()) return Bad("the refill was not saved");
  }

  for (const Line& line : kLines) {
    const double level = ReadDouble(line.level, 1);
    double price = 100, step = line.stepStart;
    for (double i = 1; i < level; ++i) {
      price = AsStored(line.next(price));
      step = AsStored(step + line.stepGrowth);
    }
    const double storedPrice = ReadDouble(line.price, 100);
    if (storedPrice != price)
      return Bad(std::string(line.name) + " level " + tb::NumberText::General(level) + " has price " +
                 tb::NumberText::General(storedPrice) + ", not " + tb::NumberText::General(price));
    if (line.step && ReadDouble(line.step, line.stepStart) != step)
      return Bad(std::string(line.name) + " level " + tb::NumberText::General(level) + " has step " +
                 tb::NumberText::General(ReadDouble(line.step, line.stepStart)) + ", not " +
                 tb::NumberText::General(step));
  }
  const double gold = ReadDouble("gold", 0), kills = ReadDouble("monsterKill", 0);
  if (argc == 4 && !refill) {
    const double lastGold = std::strtod(argv[2], nullptr), lastKills = std::strtod(argv[3], nullptr);
    if (gold > lastGold && !(kills > lastKills))
      return Bad("gold rose from " + std::string(argv[2]) + " to " + tb::NumberText::General(gold) +
                 " with no kill (" + tb::NumberText::General(kills) + " kills)");
    if (kills < lastKills) return Bad("kills fell from " + std::string(argv[3]));
  }
  std::printf("ok %s %s\n", tb::NumberText::General(gold).c_str(), tb::NumberText::General(kills).c_str());
  return 0;
}
