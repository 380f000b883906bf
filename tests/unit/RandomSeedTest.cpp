// Where the random draws start: every player's game from its own seed, which
// the log keeps so the session can be replayed; scripts from a fixed one.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "ScratchDir.h"
#include "app/Game.h"

namespace tb::test {
namespace {

struct Started {
  std::string ids;  ///< The three player ids drawn at the first start.
  std::string log;
};

Started StartFresh(bool entropySeed, std::optional<unsigned long long> seed = std::nullopt) {
  ScratchDir dir;
  GameOptions o;
  o.dataDir = dir.Path();
  o.echoLog = false;
  o.systemLanguage = "Korean";
  o.entropySeed = entropySeed;
  if (seed) {
    o.seed = *seed;
    o.seeded = true;
  }
  Game game;
  std::string error;
  EXPECT_TRUE(game.Start(o, error)) << error;
  Started s;
  for (const char* key : {"id01", "id02", "ID03"}) s.ids += std::to_string(game.store().GetInt(key)) + " ";
  s.log = ReadBytes(dir.File("tapblade.log"));
  return s;
}

TEST(RandomSeedTest, APlayersGameDrawsFromItsOwnLoggedSeed) {
  const Started a = StartFresh(true), b = StartFresh(true);
  EXPECT_NE(a.ids, b.ids) << "two installations drew the same ids";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(a.log, m, std::regex("random draws seeded with (\\d+) \\(replay with --seed \\1\\)")))
      << a.log;
  // The logged seed replays the session.
  EXPECT_EQ(StartFresh(true, std::stoull(m[1])).ids, a.ids);
}

TEST(RandomSeedTest, AScriptKeepsTheFixedDefaultSeed) {
  const Started a = StartFresh(false), b = StartFresh(false);
  EXPECT_EQ(a.ids, b.ids);
  EXPECT_EQ(a.log.find("seeded"), std::string::npos) << a.log;
}

}  // namespace
}  // namespace tb::test
