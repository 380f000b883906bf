// The cloud save text: its 152 values from the records, their number texts,
// and the load step that writes a whole text or nothing.
#include <cmath>
#include <set>

#include "CloudFixture.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"
#include "sync/SaveRecord.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;

class CloudSaveTextTest : public CloudFixture {};

// The layout is read here without any game being built, so this is a plain TEST and not one on the
// fixture. Collecting the keys in a set drops repeats, so a set of 152 from 152 entries proves
// that no key is used twice.
TEST(SaveLayoutTest, HoldsEveryValueOnceInBothOrders) {
  const auto& layout = SaveText::Layout();
  ASSERT_EQ(layout.size(), 152u);
  std::set<std::string> keys;
  for (const auto& f : layout) keys.insert(f.info->key);
  EXPECT_EQ(keys.size(), 152u);
  // Positions the text's readers rely on.
  struct Case {
    int at;
    const char* property;
    bool isInt;
  } cases[] = {{0, "ID", true},          {1, "ID01", true},           {5, "cuponApply01", true},
               {11, "gold", false},      {12, "gem", true},           {18, "attackLv", false},
               {37, "stageLv", true},    {48, "achievePlayTime", false}, {49, "currentSword", true},
               {51, "swordSumD", false}, {52, "swordSumC", false},    {53, "swordSumB", true},
               {61, "costumeSumD", false}, {110, "costumeLvL", true}, {113, "version", true},
               {115, "swordSumLL", true}, {132, "costumeLvM", true},  {133, "accessorySum_Attack", true},
               {148, "accessoryLv_Farming", true}, {149, "gemAdsCheck", true}, {151, "isHitEffect", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(layout[c.at].property, c.property);
    EXPECT_EQ(layout[c.at].isInt(), c.isInt);
  }
  EXPECT_EQ(layout[1].info->key, "id01");  // the property and its stored key differ here

  const auto& order = SaveText::RecordOrder();
  ASSERT_EQ(order.size(), 152u);
  // The record order holds as many values as the text but places them differently: ID is at 0 in
  // the text and 34 here, stageLv at 37 and 42, version at 113 and 49. An index from one order
  // must not be used in the other.
  struct Member {
    int at;
    const char* property;
  } members[] = {{0, "achieveAdsSum"}, {10, "adsSum"}, {11, "AllInOneItem"}, {13, "attack5BuffItem"},
                 {29, "currentStage"}, {34, "ID"}, {42, "stageLv"}, {49, "version"}, {50, "version138"},
                 {51, "accessoryLv_Attack"}, {66, "accessorySum_SuperCritical"}, {67, "costumeCheckA"},
                 {97, "costumeSumC"}, {106, "currentCostume"}, {107, "currentSword"}, {146, "swordSumSSS"},
                 {147, "cuponApply01"}, {151, "gemItemCheck"}};
  for (const Member& m : members) EXPECT_EQ(order[m.at]->property, m.property) << m.at;
}

TEST_F(CloudSaveTextTest, AFreshStartBuildsTheDefaults) {
  // DataToString leaves the text in two halves. dataCtrl holds positions 0 to 48 (49 values) and
  // itemData positions 49 to 151 (103 values), so currentSword at 49 opens the second half. The
  // separator between the halves has to be added by hand, which makes 151 separators for 152
  // values.
  cloud().DataToString();
  const std::string text = cloud().dataCtrl + "/" + cloud().itemData;
  EXPECT_EQ(text, SaveText::Build());
  EXPECT_EQ(Split(cloud().dataCtrl).size(), 49u);
  EXPECT_EQ(Split(cloud().itemData).size(), 103u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '/'), 151);
  const Strings f = Split(text);
  ASSERT_EQ(f.size(), 152u);
  struct Case {
    int at;
    const char* text;
  } cases[] = {{6, "0"},   {11, "0"},   {12, "0"},   {17, "1"},   {20, "100"}, {22, "1.5"},
               // the single-precision step 0.01 widened, to 15 digits
               {23, "0.00999999977648258"}, {27, "10"}, {37, "1"}, {38, "1"}, {39, "10"}, {41, "20"},
               {48, "600"}, {49, "0"}, {51, "0"}, {91, "1"}, {100, "1"}, {127, "1"}, {133, "0"},
               {141, "0"}, {150, "1"}, {151, "1"}};
  for (const Case& c : cases) EXPECT_EQ(f[c.at], c.text) << "position " << c.at;
  // Every value no start step writes is its key's default.
  for (int i = 0; i < 152; ++i) {
    const KeyInfo& k = *SaveText::Layout()[i].info;
    // A key already in the store was written by a start step, so its value may differ from the
    // default, and it is left out here.
    if (game_.store().HasKey(k.key)) continue;
    EXPECT_EQ(f[i], NumberText::General(k.numberDefault)) << k.key;
  }
}

TEST_F(CloudSaveTextTest, DoublesAreWrittenInTheGeneralFormatAndReadBackExactly) {
  struct Case {
    double gold;
    const char* text;
  } cases[] = {{1.5e16, "1.5E+16"}, {2.5, "2.5"}, {2, "2"}, {0.00001, "1E-05"}, {0.0001, "0.0001"},
               {1250, "1250"},      {-3, "-3"},  {2.34567890123456789e20, "2.34567890123457E+20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataCtrl::dataCtrl->gold = c.gold;
    const std::string text = SaveText::Build();
    EXPECT_EQ(Split(text)[11], c.text);
    // A different value is put in place before the load, so that a load which wrote nothing could
    // not pass.
    DataCtrl::dataCtrl->gold = 7.0;
    ASSERT_TRUE(cloud().ApplyCloudText(text));
    // The value read back is compared with the text, not with the number first set. The text keeps
    // 15 digits, so 2.34567890123456789e20 comes back as 2.34567890123457E+20.
    EXPECT_EQ(static_cast<double>(DataCtrl::dataCtrl->gold), std::stod(c.text));
  }
  DataCtrl::dataCtrl->gem = -12;
  EXPECT_EQ(Split(SaveText::Build())[12], "-12");
}

TEST_F(CloudSaveTextTest, ALoadRestoresAtMost500GemsAndThePreviewShowsThat) {
  DataCtrl::dataCtrl->gem = 800;
  DataCtrl::dataCtrl->stageLv = 7;
  const std::string text = SaveText::Build();
  // The text was built with 800 gems held. Holding 3 now tells the outcomes apart: still 3 means
  // nothing was stored, 500 means the load stored the capped amount.
  DataCtrl::dataCtrl->gem = 3;
  ASSERT_TRUE(cloud().PreviewCloudText(text));
  EXPECT_EQ(cloud().gemTemp, 500);
  EXPECT_EQ(cloud().stageLvTemp, 7);
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 3);  // the preview stores nothing
  ASSERT_TRUE(cloud().ApplyCloudText(text));
  EXPECT_EQ(DataCtrl::dataCtrl->gem, 500);
  EXPECT_EQ(DataCtrl::dataCtrl->stageLv, 7);
}

TEST_F(CloudSaveTextTest, AWrongTextChangesNothing) {
  // The good text carries 1234 at position 11, while the game holds 99 gold when the texts are
  // applied. A load that stored that field before meeting a bad one further on would therefore
  // show in the snapshot.
  DataCtrl::dataCtrl->gold = 1234;
  const Strings good = Split(SaveText::Build());
  // Works on a copy, so each case has exactly one field replaced and the good text stays whole for
  // the next case.
  auto with = [&](int at, const std::string& v) {
    Strings f = good;
    f[at] = v;
    return Join(f);
  };
  Strings short151(good.begin(), good.end() - 1);
  Strings long153 = good;
  long153.push_back("0");
  struct Case {
    const char* why;
    std::string text;
  } cases[] = {
      {"151 fields", Join(short151)},
      {"153 fields", Join(long153)},
      {"a letter in an int", with(12, "5a")},
      {"a letter in a double", with(11, "x")},
      {"an int of 1e30", with(37, "1e30")},
      {"an int beyond the int range", with(37, "3000000000")},
      {"an int with a point", with(37, "1.5")},
      {"an empty field", with(150, "")},
      {"a space", with(11, " 5")},
      {"nothing at all", ""},
      {"a trailing separator", Join(good) + "/"},
  };
  // The bad field sits after many good ones, so a writer that went field by field would have changed those.
  DataCtrl::dataCtrl->gold = 99;
  DataCtrl::dataCtrl->gem = 77;
  const auto before = Snapshot();
  CapturedLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(cloud().ApplyCloudText(c.text));
    EXPECT_FALSE(cloud().PreviewCloudText(c.text));
    EXPECT_EQ(Snapshot(), before);
  }
  // Each text goes through both the load and the preview, which makes 22 refusals for the 11
  // cases, yet the log must hold just 11 of these lines: one per text, not one per call.
  EXPECT_EQ(log.Count("cloud load: the saved game was not applied"), static_cast<int>(std::size(cases)));
}

TEST_F(CloudSaveTextTest, TheServerRecordCarriesTheSameValues) {
  DataCtrl::dataCtrl->gold = 1.5e16;
  DataCtrl::dataCtrl->gem = 800;
  const auto values = SaveText::Current();
  const auto body = SaveRecord::ToJson(values, 1);
  // The result member has to come first, ahead of names such as _gem that sort before it, so the
  // body must keep the order in which members were added.
  EXPECT_EQ(body.begin().key(), "_result");
  // The 152 values and the _result member.
  EXPECT_EQ(body.size(), 153u);
  EXPECT_EQ(body["_gold"].get<double>(), 1.5e16);
  EXPECT_TRUE(body["_gem"].is_number_integer());
  // The number kind follows the layout's isInt and not the value: swordSumD is 0 after a fresh
  // start and must still be written as a floating-point number.
  EXPECT_TRUE(body["_swordSumD"].is_number_float());
  SaveText::Values back{};
  std::string error;
  // A plain nlohmann::json sorts its members by name when it parses, so the reader has to find
  // each value by its name and cannot rely on its place.
  ASSERT_TRUE(SaveRecord::FromJson(nlohmann::json::parse(body.dump()), back, error)) << error;
  EXPECT_EQ(back, values);

  struct Case {
    const char* why;
    const char* member;
    nlohmann::json value;
  } cases[] = {{"an int of 1e30", "_gem", 1e30},
               {"an int with a fraction", "_stageLv", 1.5},
               {"a text", "_gold", "12"},
               {"a missing member", "_isHitEffect", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Parsed anew for each case, so one case's damage does not carry over to the next.
    nlohmann::json bad = nlohmann::json::parse(body.dump());
    // A null value in the table stands for removing the member, not for storing a JSON null in it.
    if (c.value.is_null())
      bad.erase(c.member);
    else
      bad[c.member] = c.value;
    EXPECT_FALSE(SaveRecord::FromJson(bad, back, error));
    // The error has to name the member at fault, so that a refused record can be traced to one
    // value.
    EXPECT_NE(error.find(c.member), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb::test
