/*
 * Checks the text table at two levels: the content of the project's own table, and the reading
 * rules on small tables written to a scratch directory. The first fixture loads the real table
 * again for every test and looks at the texts themselves, such as equal placeholders in both
 * languages. The second writes a text as localization.tsv, loads it and checks parsing, fallback,
 * refusal and reload. Between them, a list of patterns runs the argument formatter with no table
 * loaded. A chosen language is kept in the fixture's own object, so no test inherits it from
 * another.
 */
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "ScratchDir.h"

namespace tb {
namespace {

using test::CapturedLog;
using test::ScratchDir;
using test::WriteBytes;

/// True when `s` holds a Hangul syllable (U+AC00..U+D7A3, lead bytes EA..ED).
bool HasHangul(const std::string& s) {
  // A Hangul syllable takes three bytes, so the last two positions cannot start a whole one. "가"
  // is EA B0 80: with size 3, only i = 0 is looked at. Continuation bytes lie in 80..BF and never
  // match the lead range.
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    // Where char is signed, 0xEA would read as -22 and fail the range test, hence the cast.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xEA && c <= 0xED) return true;
  }
  return false;
}

/// The {n} placeholders of a text, as written.
std::set<std::string> Placeholders(const std::string& s) {
  // A set drops order and repeats, so a translation may move an argument or use it twice and still
  // compare equal.
  std::set<std::string> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '{') continue;
    const std::size_t close = s.find('}', i);
    // With no '}' after this point, no later '{' can be closed either, so the scan can end.
    if (close == std::string::npos) break;
    // In "x{0}" the brace opens at 1 and closes at 3, so three characters are taken: "{0}".
    out.insert(s.substr(i, close - i + 1));
    i = close;
  }
  return out;
}

// Loads the real table from the source tree. A failed load is fatal in SetUp, so the test body is
// skipped instead of reporting every key as missing.
class LocalizationRealTable : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(loc.Load(TAPBLADE_SOURCE_DATA_DIR, "Localization", error)) << error;
  }
  Localization loc;
};

TEST_F(LocalizationRealTable, HasBothLanguagesWithATextForEveryKey) {
  EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"Korean", "English"}));
  // Without this check an empty table would pass, because the loop below would have nothing to
  // test.
  ASSERT_FALSE(loc.Keys().empty());
  for (const std::string& key : loc.Keys()) {
    const std::string* ko = loc.Text(key, "Korean");
    const std::string* en = loc.Text(key, "English");
    // Fatal, because both pointers are dereferenced right after. Text gives the cell of one
    // language, so a gap shows up here instead of being covered by the fallback in Get.
    ASSERT_TRUE(ko && en) << key;
    EXPECT_FALSE(ko->empty()) << key;
    EXPECT_FALSE(en->empty()) << key;
    // Catches swapped or copied columns.
    EXPECT_TRUE(HasHangul(*ko)) << key << ": " << *ko;
    EXPECT_FALSE(HasHangul(*en)) << key << ": " << *en;
    // Both languages must take the same arguments, or one of them shows a raw {n}.
    EXPECT_EQ(Placeholders(*ko), Placeholders(*en)) << key;
  }
}

TEST_F(LocalizationRealTable, HasTheShellKeys) {
  for (const char* key : {"Currency.Gold", "Currency.Diamond", "Menu.Startnote", "Menu.Loading"}) {
    EXPECT_TRUE(loc.Has(key)) << key;
  }
}

TEST_F(LocalizationRealTable, EachButtonIsNamedLikeThePanelItOpens) {
  // One name per thing: the label a player taps is the title they then read.
  const std::pair<const char*, const char*> pairs[] = {
      {"bottomName0", "MyInfoTitle"},       {"bottomName1", "Ingame2"},
      {"bottomName2", "ITEMS"},             {"bottomName3", "HuntRibbonNameText"},
      {"bottomName4", "GachaRibonNameText"}, {"bottomName5", "panelTitle.Shop"},
      {"panelBtn.Option", "SettingTitle"},  {"panelBtn.Achieve", "AchieveRibbonNameText"},
  };
  for (const char* language : {"Korean", "English"})
    for (const auto& [button, title] : pairs) {
      const std::string* b = loc.Text(button, language);
      const std::string* t = loc.Text(title, language);
      // Stops at a missing key before the pointers are read. The message names the pair, since a
      // null pointer alone would not tell which row is wrong.
      ASSERT_TRUE(b && t) << button << " / " << title;
      EXPECT_EQ(*b, *t) << language << ": " << button << " opens " << title;
    }
}

TEST_F(LocalizationRealTable, GemsAreDiamondsInEveryEnglishText) {
  // The currency is "diamonds" (다이아) wherever a player reads it.
  for (const std::string& key : loc.Keys()) {
    const std::string* en = loc.Text(key, "English");
    ASSERT_NE(en, nullptr);
    // Lower-cases a copy so that "Gem" and "GEM" are found too. The search takes any substring, so
    // a new text containing "management" would also fail here.
    std::string lower = *en;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("gem"), std::string::npos) << key << ": " << *en;
  }
}

TEST_F(LocalizationRealTable, FillsArgumentsAndLineBreaksInTheChosenLanguage) {
  ASSERT_TRUE(loc.SetLanguage("English"));
  // The arguments fill {0} with 5 and {1} with 115, and the line break in the result is a real
  // newline. The same call is repeated after the switch to show that the language is looked up on
  // each Get.
  EXPECT_EQ(loc.Get("ArmorInfo3", {"5", "115"}), "Gold x5\nAttack speed 115%");
  ASSERT_TRUE(loc.SetLanguage("Korean"));
  EXPECT_EQ(loc.Get("ArmorInfo3", {"5", "115"}), "골드 획득 x5\n공격 속도 115%");
  EXPECT_EQ(loc.Get("Currency.Gold"), "골드");
}

TEST_F(LocalizationRealTable, UnknownLanguageIsRefusedAndChangesNothing) {
  ASSERT_TRUE(loc.SetLanguage("English"));
  EXPECT_FALSE(loc.SetLanguage("Klingon"));
  // Names are compared exactly, so another case is refused, and so is "key", which heads the first
  // column but is not a language.
  EXPECT_FALSE(loc.SetLanguage("english"));
  EXPECT_FALSE(loc.SetLanguage("key"));
  EXPECT_EQ(loc.Language(), "English");
  EXPECT_EQ(loc.Get("Currency.Gold"), "Gold");
}

TEST_F(LocalizationRealTable, MissingKeyReturnsItselfAndIsLoggedOnce) {
  // Capturing starts before the first look-up, so the first report of each key is counted.
  CapturedLog log;
  EXPECT_EQ(loc.Get("No.Such.Key"), "No.Such.Key");
  EXPECT_EQ(loc.Get("No.Such.Key", {"1"}), "No.Such.Key");
  EXPECT_EQ(loc.Get("Other.Missing"), "Other.Missing");
  EXPECT_FALSE(loc.Has("No.Such.Key"));
  // The key was asked for twice through Get and once through Has, yet one line is expected. The
  // quotes in the search match the key as the log writes it.
  EXPECT_EQ(log.Count("\"No.Such.Key\""), 1) << log.Text();
  EXPECT_EQ(log.Count("\"Other.Missing\""), 1) << log.Text();
}

TEST(LocalizationFormat, FillsNumberedArgumentsAndKeepsTheRest) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  // A placeholder is filled only when it is plain digits naming an argument that was passed;
  // everything else stays as written. Doubled braces give one brace: "{{{0}}}" with "x" reads as
  // "{{", "{0}", "}}" and becomes "{x}". Inserted text is not scanned again, so an argument "{1}"
  // comes out unchanged. The twenty-digit index must not wrap round to a valid one.
  const Case cases[] = {
      {"Attack x{0}", {"1,500"}, "Attack x1,500"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{2} stays", {"a", "b"}, "{2} stays"},
      {"{0} and {1}", {}, "{0} and {1}"},
      {"{{0}} is literal", {"x"}, "{0} is literal"},
      {"{{ and }}", {}, "{ and }"},
      {"{{{0}}}", {"x"}, "{x}"},
      {"{x} {} { 0} {-1}", {"a"}, "{x} {} { 0} {-1}"},
      {"open { at end {", {"a"}, "open { at end {"},
      {"lone } stays", {}, "lone } stays"},
      {"{0:#,###0}", {"a"}, "{0:#,###0}"},
      {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"arg with {1} inside", {"{1}", "no"}, "arg with no inside"},
      {"{0}", {"{1}", "no"}, "{1}"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    // The views point into the strings of the case, which outlive the call.
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    std::string got;
    // A row with a number of arguments not listed here reaches the default, which fails and ends
    // the test, so such a row needs its own case.
    switch (views.size()) {  // initializer lists cannot be built at run time
      case 0: got = Localization::FormatArgs(c.pattern, {}); break;
      case 1: got = Localization::FormatArgs(c.pattern, {views[0]}); break;
      case 2: got = Localization::FormatArgs(c.pattern, {views[0], views[1]}); break;
      case 11:
        got = Localization::FormatArgs(c.pattern, {views[0], views[1], views[2], views[3], views[4], views[5],
                                                   views[6], views[7], views[8], views[9], views[10]});
        break;
      default: FAIL() << "no case for " << views.size() << " arguments";
    }
    EXPECT_EQ(got, c.expected) << "pattern: " << c.pattern;
  }
}

/// A table written to a scratch directory as localization.tsv.
class LocalizationFile : public ::testing::Test {
protected:
  // Writes over the same file each time, so a second call within a test is a reload into the same
  // object.
  bool LoadText(const std::string& text) {
    WriteBytes(dir.File("localization.tsv"), text);
    // Clears the old message, so that a check on the text of an error cannot be met by the load
    // before it.
    error.clear();
    return loc.Load(dir.Path(), "Localization", error);
  }
  ScratchDir dir;
  Localization loc;
  std::string error;
};

TEST_F(LocalizationFile, TheNameMapsToTheLowerCaseFile) {
  WriteBytes(dir.File("localization.tsv"), "key\tKorean\tEnglish\nA\t가\tA\n");
  ASSERT_TRUE(loc.Load(dir.Path(), "Localization", error)) << error;
  // No language has been chosen, so the answer comes from Korean, the first language column here.
  EXPECT_EQ(loc.Get("A"), "가");
}

TEST_F(LocalizationFile, EscapesCrlfBomAndBlankLinesAreRead) {
  // One table holds every tolerated oddity: a byte order mark that must not become part of "key",
  // CRLF line ends, a line with nothing but its CR, and a last line with no line end. The doubled
  // backslashes in this source are single ones in the file.
  ASSERT_TRUE(LoadText("\xEF\xBB\xBFkey\tKorean\tEnglish\r\n"
                       "Two.Lines\t첫째\\n둘째\tone\\ntwo\r\n"
                       "\r\n"
                       "Tab\t가\\t나\ta\\tb\r\n"
                       "Backslash\t역\\\\n\tback\\\\n\\x\r\n"
                       "NoNewline\t끝\tend"))
      << error;
  ASSERT_TRUE(loc.SetLanguage("English"));
  EXPECT_EQ(loc.Get("Two.Lines"), "one\ntwo");
  EXPECT_EQ(loc.Get("Tab"), "a\tb");
  // Escapes are read from left to right: the pair is used up first, so the n after it is a plain
  // letter and not a line break.
  EXPECT_EQ(loc.Get("Backslash"), "back\\n\\x");  // "\\" is one backslash; "\x" is kept
  EXPECT_EQ(loc.Get("NoNewline"), "end");
  // Keys come back sorted, not in the order of the file.
  EXPECT_EQ(loc.Keys(), (std::vector<std::string>{"Backslash", "NoNewline", "Tab", "Two.Lines"}));
}

TEST_F(LocalizationFile, EmptyCellFallsBackToAnotherLanguageThenTheKey) {
  CapturedLog log;
  // "Half" has an empty English cell and "None" has two. Empty cells do not refuse the file; they
  // matter only at look-up.
  ASSERT_TRUE(LoadText("key\tKorean\tEnglish\nHalf\t반쪽\t\nNone\t\t\n")) << error;
  ASSERT_TRUE(loc.SetLanguage("English"));
  EXPECT_EQ(loc.Get("Half"), "반쪽");
  // Asked twice so that the count below proves the fallback is logged once per key, not once per
  // call.
  EXPECT_EQ(loc.Get("Half"), "반쪽");
  EXPECT_EQ(loc.Get("None"), "None");
  EXPECT_EQ(log.Count("\"Half\""), 1) << log.Text();
  ASSERT_TRUE(loc.SetLanguage("Korean"));
  EXPECT_EQ(loc.Get("Half"), "반쪽");
}

TEST_F(LocalizationFile, BadFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> mustMention;
  };
  const Case cases[] = {
      {"empty file", "", {"no header"}},
      {"only blank lines", "\n\n", {"no header"}},
      {"header without key column", "id\tKorean\tEnglish\nA\t가\tA\n", {"line 1", "header"}},
      {"header without languages", "key\nA\n", {"line 1", "header"}},
      {"repeated language", "key\tKorean\tKorean\nA\t가\t나\n", {"line 1", "Korean"}},
      {"empty language name", "key\tKorean\t\nA\t가\tA\n", {"line 1"}},
      {"too few cells", "key\tKorean\tEnglish\nA\t가\tA\nB\t나\n", {"line 3", "2 cells", "expected 3"}},
      {"too many cells", "key\tKorean\tEnglish\n\nA\t가\tA\tmore\n", {"line 3", "4 cells"}},
      {"duplicate key", "key\tKorean\tEnglish\nA\t가\tA\nB\t나\tB\nA\t다\tC\n",
       {"line 4", "duplicate key \"A\"", "first on line 2"}},
      {"empty key", "key\tKorean\tEnglish\n\t가\tA\n", {"line 2", "empty key"}},
      {"not UTF-8", "key\tKorean\tEnglish\nA\t\xB0\xA1\tA\n", {"line 2", "UTF-8"}},
      {"truncated UTF-8", "key\tKorean\tEnglish\nA\t\xEA\xB0\n", {"line 2", "UTF-8"}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadText(c.text)) << c.name;
    for (const std::string& part : c.mustMention) {
      EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_NE(error.find("localization.tsv"), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(LocalizationFile, MissingFileIsAnErrorNamingThePath) {
  EXPECT_FALSE(loc.Load(dir.Path(), "Localization", error));
  EXPECT_NE(error.find(dir.File("localization.tsv")), std::string::npos) << error;
  EXPECT_FALSE(loc.Load(dir.Path(), "", error));
}

TEST_F(LocalizationFile, FailedLoadKeepsTheTableInForce) {
  ASSERT_TRUE(LoadText("key\tKorean\tEnglish\nA\t가\tA\n")) << error;
  ASSERT_TRUE(loc.SetLanguage("English"));
  EXPECT_FALSE(LoadText("key\tKorean\tEnglish\nB\t나\tB\nB\t다\tC\n"));
  EXPECT_EQ(loc.Get("A"), "A");
  EXPECT_FALSE(loc.Has("B"));
  EXPECT_EQ(loc.Language(), "English");
}

TEST_F(LocalizationFile, ChosenLanguageSurvivesAReloadThatHasIt) {
  ASSERT_TRUE(LoadText("key\tKorean\tEnglish\nA\t가\tA\n")) << error;
  ASSERT_TRUE(loc.SetLanguage("English"));
  // The columns have changed places, so the choice must be kept by name. Kept by position, it
  // would now point at Korean and give "가2".
  ASSERT_TRUE(LoadText("key\tEnglish\tKorean\nA\tA2\t가2\n")) << error;
  EXPECT_EQ(loc.Language(), "English");
  EXPECT_EQ(loc.Get("A"), "A2");
  // A table without the chosen language falls back to its first column.
  ASSERT_TRUE(LoadText("key\tJapanese\nA\tあ\n")) << error;
  EXPECT_EQ(loc.Language(), "Japanese");
  EXPECT_EQ(loc.Get("A"), "あ");
}

}  // namespace
}  // namespace tb
