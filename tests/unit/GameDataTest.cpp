/*
 * Checks the game's record table from two sides: the real data file must be complete and balanced,
 * and loading and reading must cope with bad input. The fixture loads the real file and gathers
 * one field across numbered records into a vector indexed by grade or level, so balance rules
 * become comparisons between neighbours. Other tests read a record built from inline JSON, spoil a
 * copy of the real document and load it as text, or write broken files to a scratch directory.
 * Load failures come back as an error string that is searched for key phrases, while bad reads
 * give zero values and a log line that is counted.
 */
#include "platform/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "ScratchDir.h"
#include "platform/Localization.h"

namespace tb {
namespace {

using nlohmann::json;
using test::CapturedLog;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// The fixture and LoadEdited both start from this path, so the balance checks and the spoiled
// copies rest on the same records.
const std::string kRealFile = std::string(TAPBLADE_SOURCE_DATA_DIR) + "/gamedata.json";

// Goes through the JSON library alone, bypassing GameData, so a test can inspect raw value kinds
// or edit the document before the loader sees it.
json RealJson() { return json::parse(ReadBytes(kRealFile)); }

// The index is not padded: "Sword" and 13 give "Sword13".
std::string Key(const char* prefix, int i) { return prefix + std::to_string(i); }

// GoogleTest builds a new fixture object for each test, so every test here has its own freshly
// loaded table.
class GameDataReal : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is compared against
    // a table that did not load.
    ASSERT_TRUE(data.Load(kRealFile, error)) << error;
  }
  /// `field` of records prefix0 … prefix(count - 1), read as the game reads it.
  std::vector<float> Floats(const char* prefix, int count, const char* field) const {
    // Element i comes from record i. An absent record reads as 0 rather than shortening the
    // vector, so a gap shows up as a break in the climbing checks.
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(data.Get(Key(prefix, i)).Float(field));
    return out;
  }
  std::vector<int> Ints(const char* prefix, int count, const char* field) const {
    // Int is stricter than Float: a fraction such as 2.5 reads as 0 here, it is not cut to 2.
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(data.Get(Key(prefix, i)).Int(field));
    return out;
  }
  GameData data;
};

// The item record reads exactly these; written out here from the item tables,
// independently of the loader's own check.
TEST_F(GameDataReal, HasEveryRecordWithEveryFieldOfTheRightKind) {
  // Whole is narrower than Number. The JSON library keeps 3 as an integer but 3.0 as a floating
  // value, so 3.0 passes as Number and fails as Whole.
  enum Kind { Text, Number, Whole, Colour };
  struct Shape {
    const char* prefix;
    int count;
    const char* type;
    std::vector<std::pair<const char*, Kind>> fields;
  };
  // The numbers are record counts, not last indices: 14 means Sword0 to Sword13, and 11 means
  // Upgrade0 to Upgrade10.
  const Shape shapes[] = {
      {"Sword", 14, "basicitem",
       {{"Name", Text}, {"Info", Text}, {"Grade", Text}, {"itemThumnailColor", Colour},
        {"ItemTextGradeColor", Colour}, {"Attack", Number}, {"swordLvUpPow", Number}}},
      {"Armor", 14, "basicitem",
       {{"Name", Text}, {"Info", Text}, {"Grade", Text}, {"Gold", Number}, {"AttackSpeed", Number},
        {"AttackSpeed_show", Number}, {"costumeGemToGoldBuff", Whole}, {"costumeLvUpPow", Number}}},
      {"Accessory", 8, "basicitem", {{"Name", Text}, {"Info", Text}}},
      {"Upgrade", 11, "upgrade",
       {{"itemThumnailColor", Colour}, {"upgradeFontColor", Colour}, {"LvUpCostPow", Whole},
        {"Attack", Whole}, {"Gold", Number}}},
  };
  const json doc = RealJson();
  int records = 0;
  for (const Shape& shape : shapes) {
    for (int i = 0; i < shape.count; ++i, ++records) {
      const std::string key = Key(shape.prefix, i);
      // Indexing a const JSON object with an absent key is undefined in this library, so presence
      // is asserted before doc[key] is read. The field check below guards rec[field] in the same
      // way.
      ASSERT_TRUE(doc.contains(key)) << key;
      const json& rec = doc[key];
      EXPECT_EQ(rec.value("type", ""), shape.type) << key;
      for (const auto& [field, kind] : shape.fields) {
        ASSERT_TRUE(rec.contains(field)) << key << "." << field;
        const json& v = rec[field];
        switch (kind) {
          case Text: EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty()) << key << "." << field; break;
          case Number: EXPECT_TRUE(v.is_number()) << key << "." << field; break;
          case Whole: EXPECT_TRUE(v.is_number_integer()) << key << "." << field; break;
          case Colour:
            for (const char* ch : {"r", "g", "b", "a"}) {
              // contains answers false for anything that is not an object, so a colour written as
              // text or as a list fails here before v[ch] is touched.
              ASSERT_TRUE(v.contains(ch) && v[ch].is_number()) << key << "." << field << "." << ch;
              EXPECT_GE(v[ch].get<double>(), 0.0) << key << "." << field;
              EXPECT_LE(v[ch].get<double>(), 1.0) << key << "." << field;
            }
            EXPECT_EQ(v["a"].get<double>(), 1.0) << key << "." << field << ": thumbnails are opaque";
            break;
        }
      }
    }
  }
  // 14 + 14 + 8 + 11 = 47, the same total the failed-load test expects from Keys().
  EXPECT_EQ(records, 47);
  std::string error;
  EXPECT_TRUE(data.Validate(error)) << error;
}

// Index 0 is the basic item and 1 to 13 are the grades. Attack and gold must rise strictly, while
// speed and the gem-to-gold figure may stay level between neighbours.
TEST_F(GameDataReal, GradesClimbInAttackGoldAndSpeed) {
  const auto attack = Floats("Sword", 14, "Attack");
  const auto gold = Floats("Armor", 14, "Gold");
  const auto speed = Floats("Armor", 14, "AttackSpeed");
  const auto swordPow = Floats("Sword", 14, "swordLvUpPow");
  const auto costumePow = Floats("Armor", 14, "costumeLvUpPow");
  const auto gemToGold = Ints("Armor", 14, "costumeGemToGoldBuff");
  // A fresh player's basic sword and clothes leave damage and the first kill's gold as they are.
  EXPECT_EQ(attack[0], 1.0f);
  EXPECT_EQ(gold[0], 1.0f);
  EXPECT_EQ(speed[0], 1.0f);
  EXPECT_EQ(gemToGold[0], 1);
  for (int g = 1; g < 14; ++g) {
    EXPECT_GT(attack[g], attack[g - 1]) << "grade " << g;
    EXPECT_GT(gold[g], gold[g - 1]) << "grade " << g;
    EXPECT_GE(speed[g], speed[g - 1]) << "grade " << g;
    EXPECT_GE(gemToGold[g], gemToGold[g - 1]) << "grade " << g;
    // Every graded item can be levelled to some effect.
    EXPECT_GT(swordPow[g], 0.0f) << "grade " << g;
    EXPECT_GT(costumePow[g], 0.0f) << "grade " << g;
    // A maxed item (level 10) must not outrank an item two grades up at level 1,
    // or combining would stop paying.
    if (g + 2 < 14) {
      // Level 1 is the base value, so level 10 adds nine steps, not ten: an attack of 10 with a
      // step of 2 would reach 10 + 9 * 2 = 28, which must stay below the attack two grades up.
      // Grade 11 is the last one compared, against 13.
      EXPECT_LT(attack[g] + 9 * swordPow[g], attack[g + 2]) << "grade " << g;
      EXPECT_LT(gold[g] + 9 * costumePow[g], gold[g + 2]) << "grade " << g;
    }
  }
  // Swing animations of 0.3-0.5 s stay readable up to double speed.
  for (float s : speed) {
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 2.0f);
  }
}

TEST_F(GameDataReal, ShownNumbersAreWholeAndMatchTheirValues) {
  // Info lines print Attack, Gold and the shown speed without decimals.
  for (int g = 0; g < 14; ++g) {
    const GameRecord& sword = data.Get(Key("Sword", g));
    const GameRecord& armor = data.Get(Key("Armor", g));
    for (float v : {sword.Float("Attack"), armor.Float("Gold"), armor.Float("AttackSpeed_show")}) {
      // std::round returns an already whole float unchanged, so exact equality needs no tolerance.
      EXPECT_EQ(v, std::round(v)) << "grade " << g;
    }
    // A speed such as 1.15 has no exact float form and its product may land just beside 115, so it
    // is rounded before being compared with the shown 115.
    EXPECT_EQ(armor.Float("AttackSpeed_show"), std::round(armor.Float("AttackSpeed") * 100)) << "grade " << g;
  }
}

TEST_F(GameDataReal, GradeLabelsFollowTheGradeIndex) {
  const char* labels[] = {"D", "C", "B", "A", "AA", "AAA", "S", "SS", "SSS", "L", "LL", "LLL", "M"};
  // The basic item stands outside the graded scale, so its label only has to be non-empty.
  EXPECT_FALSE(data.Get("Sword0").String("Grade").empty());
  // The labels start at grade 1, hence g - 1: grade 1 is "D" and grade 13 is "M", the last entry.
  for (int g = 1; g < 14; ++g) {
    EXPECT_EQ(data.Get(Key("Sword", g)).String("Grade"), labels[g - 1]);
    EXPECT_EQ(data.Get(Key("Armor", g)).String("Grade"), labels[g - 1]);
  }
}

// The index is the accessory level, 0 to 10. Attack and gold must gain something at each level,
// but the cost may repeat from one level to the next.
TEST_F(GameDataReal, AccessoryLevelsAndLevelCostsClimbFromOne) {
  const auto attack = Ints("Upgrade", 11, "Attack");
  const auto gold = Floats("Upgrade", 11, "Gold");
  const auto cost = Ints("Upgrade", 11, "LvUpCostPow");
  // Level 0 is an accessory not owned: it must leave damage and gold alone.
  EXPECT_EQ(attack[0], 1);
  EXPECT_EQ(gold[0], 1.0f);
  for (int l = 0; l < 11; ++l) {
    EXPECT_GT(cost[l], 0) << "level " << l;
    // Level 0 has no level before it to compare with, yet its cost must still be positive, so the
    // skip comes after that check.
    if (l == 0) continue;
    EXPECT_GT(attack[l], attack[l - 1]) << "level " << l;
    EXPECT_GT(gold[l], gold[l - 1]) << "level " << l;
    EXPECT_GE(cost[l], cost[l - 1]) << "level " << l;
  }
}

TEST_F(GameDataReal, EveryTextKeyIsInTheLocalisationTable) {
  Localization loc;
  std::string error;
  ASSERT_TRUE(loc.Load(TAPBLADE_SOURCE_DATA_DIR, "Localization", error)) << error;
  struct Uses {
    const char* prefix;
    int count;
    std::vector<std::string> infoArgs;  // placeholders the item record fills in the info line
  };
  const Uses uses[] = {{"Sword", 14, {"{0}"}}, {"Armor", 14, {"{0}", "{1}"}}, {"Accessory", 8, {}}};
  for (const Uses& u : uses) {
    for (int i = 0; i < u.count; ++i) {
      const GameRecord& rec = data.Get(Key(u.prefix, i));
      EXPECT_TRUE(loc.Has(rec.String("Name"))) << rec.Key() << " Name " << rec.String("Name");
      // This has to be fatal because the pointer from Text is dereferenced below. A missing name
      // is only recorded and the loop goes on.
      ASSERT_TRUE(loc.Has(rec.String("Info"))) << rec.Key() << " Info " << rec.String("Info");
      for (const std::string& lang : loc.Languages()) {
        const std::string& info = *loc.Text(rec.String("Info"), lang);
        for (const std::string& arg : u.infoArgs) {
          // Checked per language, since a single translation that drops "{1}" would leave a
          // costume's second number out of its info line.
          EXPECT_NE(info.find(arg), std::string::npos) << rec.Key() << " " << lang << " lacks " << arg;
        }
      }
    }
  }
}

TEST(GameDataRecord, MissingOrMistypedFieldsReadAsZeroAndAreLoggedOnce) {
  CapturedLog log;
  // Good and bad fields share one record. 3000000000 is beyond a 32-bit int's 2147483647,
  // badColour has a channel above 1 and shortColour lacks "a".
  const GameRecord rec("Sword9", json::parse(R"({
    "text": "hi", "float": 2.5, "whole": 7, "big": 3000000000, "negative": -4,
    "colour": {"r": 0.5, "g": 0.25, "b": 1, "a": 1},
    "badColour": {"r": 1.5, "g": 0, "b": 0, "a": 1}, "shortColour": {"r": 1, "g": 1, "b": 1},
    "list": [1, 2]
  })"));
  EXPECT_EQ(rec.String("text"), "hi");
  EXPECT_EQ(rec.Float("float"), 2.5f);
  EXPECT_EQ(rec.Float("whole"), 7.0f);  // a whole number is a number too
  EXPECT_EQ(rec.Int("whole"), 7);
  EXPECT_EQ(rec.Int("negative"), -4);
  EXPECT_EQ(rec.ColorField("colour"), (Color{0.5f, 0.25f, 1, 1}));
  // Must stay ahead of the bad reads, which add lines to this same log.
  EXPECT_EQ(log.Text(), "") << "good reads are not logged";

  const Color none{0, 0, 0, 0};
  struct Bad {
    const char* field;
    // Wrapped in a function so that the same read can be made twice. The lambdas hold rec and none
    // by reference, and both outlive the table.
    std::function<bool()> readsAsZero;
  };
  const Bad bad[] = {
      {"absent", [&] { return rec.String("absent").empty() && rec.Float("absent") == 0 && rec.Int("absent") == 0 &&
                              rec.ColorField("absent") == none; }},
      {"float", [&] { return rec.Int("float") == 0; }},
      {"big", [&] { return rec.Int("big") == 0; }},
      {"text", [&] { return rec.Float("text") == 0 && rec.Int("text") == 0 && rec.ColorField("text") == none; }},
      {"whole", [&] { return rec.String("whole").empty(); }},
      {"badColour", [&] { return rec.ColorField("badColour") == none; }},
      {"shortColour", [&] { return rec.ColorField("shortColour") == none; }},
      {"list", [&] { return rec.Float("list") == 0; }},
  };
  for (const Bad& b : bad) {
    EXPECT_TRUE(b.readsAsZero()) << b.field;
    EXPECT_TRUE(b.readsAsZero()) << b.field;  // read again: still zero, not logged again
    const std::string tag = "\"Sword9\" field \"" + std::string(b.field) + "\"";
    // Logging is once per record and field, not per getter: "absent" goes through four getters
    // twice, eight reads in all, and still leaves one line.
    EXPECT_EQ(log.Count(tag), 1) << b.field << "\n" << log.Text();
  }
}

TEST(GameDataLookup, AbsentRecordIsEmptyAndLoggedOnce) {
  CapturedLog log;
  GameData data;
  EXPECT_EQ(data.Find("Sword0"), nullptr);
  // Find answers null for an absent key, but Get still hands back a usable record, so its callers
  // can read fields without a null check.
  const GameRecord& rec = data.Get("Sword0");
  EXPECT_EQ(rec.Float("Attack"), 0.0f);
  EXPECT_EQ(rec.String("Name"), "");
  EXPECT_EQ(rec.ColorField("itemThumnailColor"), (Color{0, 0, 0, 0}));
  data.Get("Sword0");
  EXPECT_EQ(log.Count("record \"Sword0\" is missing"), 1) << log.Text();
}

/// Loads the real file's records after `edit`, and returns the load error ("" on success).
std::string LoadEdited(const std::function<void(json&)>& edit) {
  // Parsed afresh on every call, so one case's damage cannot leak into the next.
  json doc = RealJson();
  edit(doc);
  GameData data;
  std::string error;
  // Dumping to text sends the edited document through the loader's own parsing as well as its
  // checks.
  return data.LoadFromText(doc.dump(), "edited.json", error) ? "" : error;
}

TEST(GameDataLoad, RefusesRecordsTheGameCannotRead) {
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<std::string> mustMention;
  };
  // The misspelt case shows that names are case-sensitive: "attack" does not stand in for
  // "Attack". "several at once" wants both faults in one error, so the loader must keep collecting
  // after the first.
  const Case cases[] = {
      {"record missing", [](json& d) { d.erase("Upgrade10"); }, {"\"Upgrade10\" is missing"}},
      {"field missing", [](json& d) { d["Armor7"].erase("costumeGemToGoldBuff"); },
       {"Armor7", "\"costumeGemToGoldBuff\" is missing"}},
      {"field misspelt", [](json& d) { d["Sword3"]["attack"] = d["Sword3"]["Attack"]; d["Sword3"].erase("Attack"); },
       {"Sword3", "\"Attack\" is missing"}},
      {"number as text", [](json& d) { d["Sword2"]["Attack"] = "4"; }, {"Sword2", "\"Attack\" must be a number"}},
      {"fraction for a whole number", [](json& d) { d["Upgrade4"]["LvUpCostPow"] = 2.5; },
       {"Upgrade4", "\"LvUpCostPow\" must be a whole number"}},
      {"whole number too big", [](json& d) { d["Upgrade1"]["Attack"] = 5000000000LL; }, {"Upgrade1", "\"Attack\""}},
      {"text as number", [](json& d) { d["Accessory5"]["Name"] = 5; }, {"Accessory5", "\"Name\" must be a text"}},
      {"colour channel out of range", [](json& d) { d["Upgrade2"]["upgradeFontColor"]["g"] = 255; },
       {"Upgrade2", "\"upgradeFontColor\" must be a colour"}},
      {"colour channel missing", [](json& d) { d["Sword12"]["itemThumnailColor"].erase("a"); },
       {"Sword12", "\"itemThumnailColor\""}},
      {"wrong type", [](json& d) { d["Upgrade0"]["type"] = "basicitem"; }, {"Upgrade0", "\"type\" must be \"upgrade\""}},
      {"type missing", [](json& d) { d["Sword0"].erase("type"); }, {"Sword0", "\"type\""}},
      {"several at once", [](json& d) { d.erase("Sword13"); d["Armor0"].erase("Gold"); },
       {"\"Sword13\" is missing", "Armor0: field \"Gold\" is missing"}},
      {"record not an object", [](json& d) { d["Sword4"] = json::array(); }, {"\"Sword4\" is array, not an object"}},
  };
  for (const Case& c : cases) {
    const std::string error = LoadEdited(c.edit);
    EXPECT_FALSE(error.empty()) << c.name;
    for (const std::string& part : c.mustMention) {
      EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
  }
  // Extra records and fields are no harm.
  EXPECT_EQ(LoadEdited([](json& d) { d["Note"] = {{"type", "memo"}}; d["Sword1"]["flavour"] = "x"; }), "");
}

TEST(GameDataLoad, FileErrorsSayWhatAndWhere) {
  ScratchDir dir;
  GameData data;
  std::string error;
  EXPECT_FALSE(data.Load(dir.File("absent.json"), error));
  EXPECT_NE(error.find("cannot open " + dir.File("absent.json")), std::string::npos) << error;

  struct Case {
    const char* name;
    std::string text;
    std::string mustMention;
  };
  // The cases fail at different stages: bad syntax, a wrong top level, a record of the wrong kind.
  // 1e400 is valid JSON syntax but exceeds the largest double, about 1.8e308, and the library
  // reports that as a range error, not a parse error.
  const Case cases[] = {
      // The bad token "x" is the 12th byte.
      {"parse error", R"({"Sword0": x})", "parse error at byte 12"},
      {"truncated", R"({"Sword0": {)", "parse error at byte"},
      {"empty", "", "parse error at byte"},
      {"top level array", "[1, 2]", "top level must be an object"},
      {"top level number", "42", "top level must be an object"},
      {"record a number", R"({"Sword0": 3})", "\"Sword0\" is number, not an object"},
      {"number beyond a double", R"({"Sword0": {"Attack": 1e400}})", "number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    WriteBytes(dir.File("bad.json"), c.text);
    EXPECT_FALSE(data.Load(dir.File("bad.json"), error)) << c.name;
    EXPECT_NE(error.find(c.mustMention), std::string::npos) << c.name << ": " << error;
    // Whatever the stage of failure, the message must also name the file.
    EXPECT_NE(error.find("bad.json"), std::string::npos) << c.name << ": " << error;
  }
}

TEST(GameDataLoad, FailedLoadKeepsTheRecordsInForce) {
  GameData data;
  std::string error;
  ASSERT_TRUE(data.Load(kRealFile, error)) << error;
  // "[]" parses well and is refused only for its shape. The refusal must leave the earlier table
  // whole, neither emptied nor partly replaced.
  EXPECT_FALSE(data.LoadFromText("[]", "bad", error));
  ASSERT_NE(data.Find("Sword13"), nullptr);
  EXPECT_EQ(data.Keys().size(), 47u);
}

}  // namespace
}  // namespace tb
