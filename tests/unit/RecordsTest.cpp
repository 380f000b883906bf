// The player and item records over a memory store and the real game data.
#include <gtest/gtest.h>

#include <limits>

#include <set>

#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameData.h"
#include "platform/Localization.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/KeyTable.h"
#include "state/NumberText.h"

namespace tb {
namespace {

// Checks the player record and the item record against the real data tables while everything they
// store stays in memory. The fixture swaps the shared service table for its own members before
// each test and puts the old one back afterwards, and Start builds a scene holding both records.
// Tests then work from two sides: they assign through a record and read the store, or plant raw
// values in the store and read them through the record. The key table tests need none of this and
// run without the fixture.
class RecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Copied before the first assertion: GoogleTest runs TearDown even when SetUp fails fatally,
    // so there must already be something to restore.
    saved_ = Svc();
    std::string error;
    ASSERT_TRUE(gameData_.Load(std::string(TAPBLADE_SOURCE_DATA_DIR) + "/gamedata.json", error)) << error;
    ASSERT_TRUE(localization_.Load(TAPBLADE_SOURCE_DATA_DIR, "Localization", error)) << error;
    Services& s = Svc();
    // The reference aliases the shared table, so this clears every service in place; one not set
    // below stays at its default instead of leaking in from an earlier test.
    s = Services{};
    s.store = &store_;
    s.random = &random_;
    s.clock = &clock_;
    s.localization = &localization_;
    s.gameData = &gameData_;
    s.device = &device_;
    // Must precede Start, because the tests compare against English texts and the language is
    // settled while the scene begins.
    device_.SetSystemLanguage("English");
  }
  void TearDown() override {
    // The scene goes first, so whatever its controllers do while being destroyed still meets the
    // fixture's services.
    scene_.reset();
    Svc() = saved_;
  }
  /// Builds the scene with both records and runs their creation and start.
  void Start() {
    // A second call replaces the scene but keeps the same store, which is how a test imitates a
    // restart. Pointers into the old records dangle from here on.
    scene_ = std::make_unique<Scene>("Main");
    data_ = &scene_->Add<DataCtrl>();
    items_ = &scene_->Add<ItemData>();
    scene_->Begin();
  }

  Services saved_;
  MemorySettingsStore store_;
  Random random_{7};
  Clock clock_;
  Localization localization_;
  GameData gameData_;
  Device device_;
  std::unique_ptr<Scene> scene_;
  // Borrowed from the scene: null until Start, and valid only until the next Start or TearDown.
  DataCtrl* data_ = nullptr;
  ItemData* items_ = nullptr;
};

TEST(KeyTableTest, ItemRecordHasTheNinetySixKeysOnce) {
  std::set<std::string> all;
  int items = 0;
  for (const auto& k : KeyTable()) {
    EXPECT_TRUE(all.insert(k.key).second) << "duplicate key " << k.key;
    // The comparison adds 1 for each key owned by the item record and 0 for the others.
    items += k.owner == KeyOwner::Item;
  }
  EXPECT_EQ(items, 96);
  for (const char* key : {"currentSword", "currentCostume", "swordSumD", "swordSumM", "costumeSumAAA", "swordCheckSSS",
                          "costumeCheckLL", "swordLvLLL", "costumeLvD", "accessorySum_Attack", "accessorySum_Farming",
                          "accessoryLv_GoldSwordTime", "accessoryLv_MonsterRespawn"})
    EXPECT_NE(FindKey(key), nullptr) << key;
  EXPECT_EQ(FindKey("swordSum"), nullptr);  // the basic item stores nothing
}

TEST(KeyTableTest, KindsAndSpellingsFollowTheRecords) {
  struct Row {
    const char* key;
    KeyKind kind;
    // Float defaults are written as widened floats: 0.1f becomes about 0.10000000149, so a plain
    // 0.1 would fail the exact comparison.
    double def;
  } rows[] = {
      {"swordSumD", KeyKind::Double, 0}, {"costumeSumC", KeyKind::Double, 0}, {"swordSumB", KeyKind::Int, 0},
      {"swordLvM", KeyKind::Int, 1},     {"gold", KeyKind::Double, 0},        {"gem", KeyKind::Int, 0},
      {"id01", KeyKind::Int, 0},         {"id02", KeyKind::Int, 0},           {"ID03", KeyKind::Int, 0},
      {"shakingPow", KeyKind::Float, static_cast<double>(0.1f)},
      {"goldSwordTouchCount", KeyKind::Float, 0}, {"loadTimeSave", KeyKind::TextNow, 0},
      {"criticalPowerPow", KeyKind::Double, static_cast<double>(0.01f)}, {"adsAttckBuff", KeyKind::Int, 1},
      {"cuponApply01", KeyKind::Int, 0}, {"Notation", KeyKind::Int, 0}, {"LANGUAGE_KEY", KeyKind::Text, 0},
  };
  for (const auto& r : rows) {
    const KeyInfo* k = FindKey(r.key);
    ASSERT_NE(k, nullptr) << r.key;
    EXPECT_EQ(k->kind, r.kind) << r.key;
    EXPECT_EQ(k->numberDefault, r.def) << r.key;
  }
  // The id keys differ in case; the wrong spellings are not keys of the game.
  EXPECT_EQ(FindKey("ID01"), nullptr);
  EXPECT_EQ(FindKey("id03"), nullptr);
}

TEST_F(RecordsTest, DoublesRoundToFifteenDigitsOnWrite) {
  Start();
  // Eighteen digits go in and fifteen survive: 123456789012345|678 rounds up to
  // 1.23456789012346E+17.
  data_->gold = 123456789012345678.0;
  EXPECT_EQ(store_.GetString("gold"), "1.23456789012346E+17");
  EXPECT_EQ(static_cast<double>(data_->gold), 1.23456789012346E+17);
  // Neighbouring doubles are 16 apart at this size, so adding 1.5 already rounds back to the same
  // value before the write.
  data_->gold = data_->gold + 1.5;  // one read, one write
  EXPECT_EQ(static_cast<double>(data_->gold), 1.23456789012346E+17);
}

TEST_F(RecordsTest, StoredTextsThatAreNoAmountReadAsTheDefault) {
  struct Case {
    const char* text;
    double read;  ///< What `attack` (default 1) reads as.
  };
  // Words, empty text and every spelling of NaN or infinity fall back to the default 1. A number
  // that is merely too large, 1e400, becomes the largest finite double instead, and negative
  // amounts pass unchanged.
  const Case cases[] = {
      {"twelve", 1},   {"", 1},          {"NaN", 1},  {"nan", 1},      {"Infinity", 1},
      {"-Infinity", 1}, {"inf", 1},      {"-inf", 1}, {"1e400", 1.7976931348623157e308},
      {"-5", -5},      {"1.5E+300", 1.5e300},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Written behind the record's back, so the read that follows must come from the store and not
    // from a remembered value.
    store_.SetString("attack", c.text);
    EXPECT_EQ(static_cast<double>(data_->attack), c.read);
    EXPECT_EQ(store_.GetString("attack"), c.text) << "a read never rewrites what is stored";
  }
  // Floats alike: SQLite can hold an endless or undefined float.
  for (float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()}) {
    store_.SetFloat("shakingPow", f);
    EXPECT_EQ(static_cast<float>(data_->shakingPow), 0.1f) << f;
  }
  store_.SetString("swordSumD", "NaN");
  EXPECT_EQ(static_cast<double>(items_->swordSum[1]), 0.0);
}

TEST_F(RecordsTest, StartMakesIdsOnceAndWritesTheLayoutVersion) {
  // Queued values are handed out in order, one for each of the three ids.
  for (int v : {1000, 9998, 5000}) random_.Queue(v);
  Start();
  EXPECT_EQ(data_->ID, 1);
  EXPECT_EQ(data_->ID01, 1000);
  EXPECT_EQ(data_->ID02, 9998);
  EXPECT_EQ(data_->ID03, 5000);
  EXPECT_EQ(data_->version, 130);
  // Unqueued draws stay inside 1000..9998.
  for (int i = 0; i < 200; ++i) {
    // Called directly, this draws new ids each time; keeping existing ones is up to the start
    // sequence, checked below.
    data_->IDSetting();
    for (int id : {int(data_->ID01), int(data_->ID02), int(data_->ID03)}) {
      EXPECT_GE(id, 1000);
      EXPECT_LE(id, 9998);
    }
  }
  // Held as a plain int, because the next line destroys the record it was read from.
  int kept = data_->ID01;
  Start();  // a second start keeps them
  EXPECT_EQ(data_->ID01, kept);
}

TEST_F(RecordsTest, CreationFixesTheScreenAndFillsTheLoginField) {
  store_.SetString("lastLoginID", "hero01");
  scene_ = std::make_unique<Scene>("Main");
  // Start is not used here: the login field has to be in the tree before Begin runs, or there
  // would be nothing to fill.
  scene_->root().AddChild("LoginPanel").AddChild("LoginID").input = InputView{};
  scene_->Add<DataCtrl>();
  scene_->Begin();
  EXPECT_EQ(device_.width(), 1080);
  EXPECT_EQ(device_.height(), 1920);
  EXPECT_FALSE(device_.fullScreen());
  EXPECT_EQ(device_.targetFrameRate(), 60);
  EXPECT_TRUE(device_.neverSleep());
  EXPECT_EQ(scene_->Find("LoginID")->input->text, "hero01");
  EXPECT_EQ(localization_.Language(), "English");
}

TEST_F(RecordsTest, FreshItemRecordUsesTheBasicItemsAndLevelZeroFactors) {
  Start();
  EXPECT_EQ(items_->currentSword, 0);
  // Begins at 1 because the basic item at index 0 has no stored keys.
  for (int g = 1; g < ItemData::ItemTotalCount; ++g) {
    EXPECT_EQ(static_cast<double>(items_->swordSum[g]), 0) << g;
    EXPECT_EQ(static_cast<double>(items_->costumeCheck[g]), 0) << g;
    EXPECT_EQ(items_->SwordLevel(g), 1) << g;
    EXPECT_EQ(items_->SwordLvUpBuff[g], 0) << g;
  }
  EXPECT_EQ(items_->SwordAttackFactor(), static_cast<double>(items_->swordBuff[0]));
  EXPECT_EQ(items_->CostumeGoldFactor(), static_cast<double>(items_->costumeBuff[0]));
  EXPECT_EQ(items_->AccessoryAttackFactor(), items_->accessoryAttackBuff[0]);
  EXPECT_EQ(items_->AccessoryGoldFactor(), items_->accessoryGoldBuff[0]);
}

TEST_F(RecordsTest, LevelBonusIsTakenInSinglePrecision) {
  Start();
  // The bonus is the step times the levels above 1: 0.5 * (4 - 1) = 1.5 for the sword, 0.1f * (8 -
  // 1) for the costume.
  items_->swordLvUpPow[5] = 0.5f;
  items_->swordLv[5] = 4;
  items_->costumeLvUpPow[2] = 0.1f;
  items_->costumeLv[2] = 8;
  // The bonuses are kept in arrays, so they have to be recomputed after a level or step changes.
  items_->UpdateLvBuffSetting();
  EXPECT_EQ(items_->SwordLvUpBuff[5], 1.5);
  EXPECT_EQ(items_->CostumeLvUpBuff[2], static_cast<double>(0.1f * 7.f));
  EXPECT_NE(items_->CostumeLvUpBuff[2], 0.1 * 7);  // the widened float, not the double product
  // Choosing the sword needs no recomputation: the factor looks up the current grade when asked,
  // and adds the bonus to the base value instead of multiplying.
  items_->currentSword = 5;
  EXPECT_EQ(items_->SwordAttackFactor(), static_cast<double>(items_->swordBuff[5]) + 1.5);
}

TEST_F(RecordsTest, InfoTextsCarryTheFormattedNumbers) {
  Start();
  for (int g = 0; g < ItemData::ItemTotalCount; ++g) {
    // The expected number comes from the same formatter, so this proves the right value is in the
    // text, not that the pattern is right.
    std::string attack = NumberText::Pattern(items_->swordBuff[g], "{0:#,###0}");
    EXPECT_NE(items_->swordInfo[g].find(attack), std::string::npos) << items_->swordInfo[g];
    EXPECT_NE(items_->swordName[g], "") << g;
  }
}

TEST_F(RecordsTest, LanguageChangeSwitchesNamesButNotGrades) {
  Start();
  // Copies, since UpdateItemData refills these arrays in the new language.
  std::string englishName = items_->swordName[3], englishGrade = items_->swordGrade[3];
  std::string englishAccessory = items_->accessoryInfo[7];
  ASSERT_TRUE(localization_.SetLanguage("Korean"));
  items_->UpdateItemData();
  EXPECT_NE(items_->swordName[3], englishName);
  EXPECT_NE(items_->accessoryInfo[7], englishAccessory);
  EXPECT_EQ(items_->swordGrade[3], englishGrade);
}

TEST_F(RecordsTest, UpgradeColoursOverrideSwordColoursUpToLevelTen) {
  Start();
  // Both asset families feed one colour array: index 5 must come from the upgrade asset, index 12
  // from the sword asset.
  Color upgrade5 = gameData_.Get("Upgrade5").ColorField("itemThumnailColor");
  Color sword12 = gameData_.Get("Sword12").ColorField("itemThumnailColor");
  EXPECT_EQ(items_->thumnailColor[5], upgrade5);
  EXPECT_EQ(items_->thumnailColor[12], sword12);
}

TEST_F(RecordsTest, IntCountsHoldTheirRangeAndDoubleCountsGoBeyond) {
  Start();
  // 5e9 is above the int limit of 2147483647. Index 1 is stored as a double and keeps it; index 3
  // is an int, so it saturates, and 2.9 loses its fraction instead of rounding to 3.
  items_->swordSum[1] = 5e9;
  EXPECT_EQ(static_cast<double>(items_->swordSum[1]), 5e9);
  items_->swordSum[3] = 5e9;  // an int count keeps the nearest value it can hold
  EXPECT_EQ(static_cast<double>(items_->swordSum[3]), 2147483647.0);
  items_->swordSum[3] = 2.9;
  EXPECT_EQ(static_cast<double>(items_->swordSum[3]), 2.0);
}

TEST_F(RecordsTest, AStoredGradeOutsideTheTablesReadsAsTheBasicItem) {
  Start();
  // The two lookups treat a bad index differently: sword grade 99 falls back to entry 0, while
  // accessory level 42 is held at entry 10.
  items_->currentSword = 99;
  EXPECT_EQ(items_->SwordAttackFactor(), static_cast<double>(items_->swordBuff[0]));
  items_->accessoryLv[0] = 42;
  EXPECT_EQ(items_->AccessoryAttackFactor(), items_->accessoryAttackBuff[10]);
}

}  // namespace
}  // namespace tb
