// The toast over the whole battle scene: each kind's text and sound, the
// computed texts, and how long a toast stays up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "battle/ClickScreen.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "shell/MessageManager.h"
#include "state/DataCtrl.h"

namespace tb {
namespace {

using Strings = std::vector<std::string>;

// Runs on the whole battle scene and observes a toast from outside: its text through a named
// field, which reads "-" while hidden, and its sound through the list of sounds played.
class MessageManagerTest : public test::GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Throws away the sounds of the scene's start, so the first check sees those of its own toast.
    game_.sounds().Drain();
  }
  std::string Text(const char* key, std::initializer_list<std::string_view> args = {}) {
    // Looks the key up in the language in force, the same one the toast uses, so the tests do not
    // depend on which language that is.
    return Svc().localization->Get(key, args);
  }
  std::string Toast() { return Field("MessageManager.toast"); }
  // Reading also empties the list, so each call returns the sounds since the last one. Tests call
  // it bare to discard the sound of a preparing toast.
  Strings Sounds() { return game_.sounds().Drain(); }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
};

/// The kinds whose text is one key.
struct KeyCase {
  int kind;
  const char* key;
  const char* sound;  ///< "" for none.
};
// Kinds with a computed or borrowed text (17, 23, 33, 35 and 40) are left out and have tests of
// their own. Three tests walk this table, so a new row is also checked for its text in both
// languages and for not asking for a save.
constexpr KeyCase kKeyKinds[] = {
    {1, "shop11", "BtnNoEffectPlay"},       {2, "shop12", "BtnNoEffectPlay"},     {3, "shop13", "BtnNo02EffectPlay"},
    {4, "shop42", "BtnNo02EffectPlay"},     {5, "shop14", "CoinManyEffectPlay"},  {15, "shop24", "BtnNo02EffectPlay"},
    {16, "shop25", "BtnNo02EffectPlay"},    {18, "shop27", "BtnNo02EffectPlay"},  {20, "shop29", ""},
    {21, "shop30", "BtnNo02EffectPlay"},    {22, "shop31", "BtnNo02EffectPlay"},  {24, "shop33", "BtnNo02EffectPlay"},
    {25, "shop34", "BtnNo02EffectPlay"},    {26, "shop35", "BtnNo02EffectPlay"},  {31, "shop40", "BtnNo02EffectPlay"},
    {32, "shop41", "GemReceivePlay"},       {34, "shop45", "GemReceivePlay"},     {36, "shop52", "GemReceivePlay"},
    {37, "shop53", "GemReceivePlay"},       {38, "shop54", "GemReceivePlay"},     {39, "shop55", "BtnNo02EffectPlay"},
    {41, "shop59", "RefineEffectPlay"},     {42, "shop60", "BtnNoEffectPlay"},    {45, "shop62", "BtnNoEffectPlay"},
    {46, "shop63", "GemReceivePlay"},
};

// Turns "" into an empty list, so a silent kind compares directly with what Sounds returns.
Strings SoundOf(const char* sound) { return *sound ? Strings{sound} : Strings{}; }

TEST_F(MessageManagerTest, HiddenUntilTheFirstToast) {
  EXPECT_EQ(Toast(), "-");
  EXPECT_FALSE(scene().Get("Message").ShownInHierarchy());
}

TEST_F(MessageManagerTest, EachKindShowsItsTextWithItsSound) {
  for (const KeyCase& c : kKeyKinds) {
    SCOPED_TRACE(c.kind);
    MessageManager::Show(c.kind);
    // Needed beside the next check: Get returns the key itself when it is missing, so both sides
    // could agree on "shop11" with no text at all.
    EXPECT_TRUE(Svc().localization->Has(c.key)) << c.key;
    EXPECT_EQ(Toast(), Text(c.key));
    EXPECT_EQ(Field("MessageManager.messageKind"), std::to_string(c.kind));
    EXPECT_EQ(Sounds(), SoundOf(c.sound));
  }
}

TEST_F(MessageManagerTest, EveryToastTextExistsInBothLanguages) {
  // Starts with the keys missing from the table of kinds, which are picked in code or belong to
  // the exit dialog; the loop below adds the rest.
  Strings keys = {"shop26", "shop26_1", "shop46", "shop47", "shop48", "shop49", "shop50", "shop51",
                  "shop56", "shop57", "shop58", "ExitInfoText", "ExitNoText", "ExitOkText"};
  for (const KeyCase& c : kKeyKinds) keys.push_back(c.key);
  for (const std::string& key : keys)
    for (const char* language : {"Korean", "English"}) {
      // Asks for one language only. Get would hide an empty cell behind the text of the other
      // language.
      const std::string* text = Svc().localization->Text(key, language);
      ASSERT_NE(text, nullptr) << key << " in " << language;
      EXPECT_FALSE(text->empty()) << key << " in " << language;
    }
  // These three carry the waiting time. Without {0} the toast would still appear, but with no
  // number in it.
  for (const char* key : {"shop56", "shop57", "shop58"})
    for (const char* language : {"Korean", "English"})
      EXPECT_NE(Svc().localization->Text(key, language)->find("{0}"), std::string::npos) << key << " in " << language;
}

TEST_F(MessageManagerTest, SavedWarnsFromFiveHundredAndOneGems) {
  const struct {
    int gem;
    // The pair 500 and 501 fixes the limit: 500 gems still give the plain text.
    const char* key;
  } cases[] = {{0, "shop26"}, {500, "shop26"}, {501, "shop26_1"}, {36000, "shop26_1"}};
  for (const auto& c : cases) {
    data().gem = c.gem;
    MessageManager::Show(17);
    EXPECT_EQ(Toast(), Text(c.key)) << c.gem;
    EXPECT_EQ(Sounds(), Strings{"GemReceivePlay"});
  }
}

TEST_F(MessageManagerTest, PlayerIdJoinsTheThreeIds) {
  data().ID01 = 1000;
  data().ID02 = 4321;
  data().ID03 = 9998;
  MessageManager::Show(33);
  // The ids are joined as plain numbers with hyphens, in the order ID01, ID02, ID03.
  EXPECT_EQ(Toast(), "ID: 1000-4321-9998");
  EXPECT_EQ(Sounds(), Strings{"GemReceivePlay"});
}

TEST_F(MessageManagerTest, FoundItemByKindAndGrade) {
  const struct {
    int kind, grade;
    const char* key;  ///< null: the text stays as it was
  } cases[] = {
      {1, 1, "shop46"}, {1, 2, "shop47"}, {1, 3, "shop48"}, {2, 1, "shop49"}, {2, 2, "shop50"}, {2, 3, "shop51"},
      {0, 1, nullptr},  {3, 1, nullptr},  {1, 0, nullptr},  {2, 4, nullptr},  {0, 0, nullptr},
  };
  ClickScreen& click = *ClickScreen::clickScreen;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "," + std::to_string(c.grade));
    MessageManager::Show(1);  // a known text to compare with
    // Drops the sound of the preparing toast, which would otherwise stand first in the list
    // checked below.
    Sounds();
    click.itemKind = c.kind;
    click.itemGrade = c.grade;
    MessageManager::Show(35);
    EXPECT_EQ(Toast(), c.key ? Text(c.key) : Text("shop11"));
    EXPECT_EQ(Sounds(), Strings{"GemReceivePlay"});  // the sound plays for any find
  }
}

TEST_F(MessageManagerTest, LoadCoolDownTellsTheWaitInTheRightUnit) {
  const struct {
    double elapsed;
    const char* key;
    const char* amount;
  } cases[] = {
      {3590, "shop56", "10"},    // the last minute: seconds
      {3540, "shop56", "60"},    // exactly a minute left is still seconds
      {3599.5, "shop56", "1"},   // half a second rounds away from zero
      {3600, "shop56", "0"},
      {3539, "shop57", "1"},     // 61 s left: 1.0166… minutes
      {0, "shop57", "60"},       // a full hour left is minutes
      {30, "shop57", "60"},      // 59.5 minutes rounds up
      {90, "shop57", "59"},      // 58.5 minutes rounds up
      {-10, "shop58", "1"},      // clock set back: hours
      {-1800, "shop58", "2"},    // 1.5 hours rounds up
      {-7200, "shop58", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    EXPECT_EQ(MessageManager::LoadWaitText(c.elapsed), Text(c.key, {c.amount}));
  }
  // The toast reads the time the cloud code measured.
  MessageManager::messageManager->cloudLoadElapsedSeconds = 3590;
  MessageManager::Show(40);
  EXPECT_EQ(Toast(), Text("shop56", {"10"}));
  EXPECT_EQ(Sounds(), Strings{"BtnNo02EffectPlay"});
}

TEST_F(MessageManagerTest, LevelUpAttemptsAskForTheSilentSave) {
  int saves = 0;
  // Counts the requests for a save. The check inside runs during Show, which is how it sees the
  // order of text and save.
  MessageManager::messageManager->onAutoSave = [&] {
    ++saves;
    // The text is in place before the save starts.
    EXPECT_EQ(scene().Get("MessageText").text->text,
              Text(MessageManager::messageManager->messageKind == 41 ? "shop59" : "shop60"));
  };
  MessageManager::Show(41);
  EXPECT_EQ(saves, 1);
  MessageManager::Show(42);
  EXPECT_EQ(saves, 2);
  // Every other kind in the table must leave the counter alone. Kinds 17 and 23 are shown
  // separately because the table lacks them; 17 reports a save but must not ask for one.
  for (const KeyCase& c : kKeyKinds)
    if (c.kind != 41 && c.kind != 42) MessageManager::Show(c.kind);
  MessageManager::Show(17);
  MessageManager::Show(23);
  EXPECT_EQ(saves, 2);
}

TEST_F(MessageManagerTest, CancelledExitShowsThePreviousTextWithTheGemSound) {
  MessageManager::Show(2);
  Sounds();
  // Kind 23 writes no text of its own, so the label keeps what kind 2 put there; just the sound is
  // new.
  MessageManager::Show(23);
  EXPECT_EQ(Toast(), Text("shop12"));
  EXPECT_EQ(Sounds(), Strings{"GemReceivePlay"});
}

TEST_F(MessageManagerTest, UnknownKindsShowThePreviousTextSilently) {
  for (int kind : {0, 6, 19, 43, 99, -1}) {
    SCOPED_TRACE(kind);
    MessageManager::Show(1);
    // Waits past the two seconds, so a visible text afterwards can come only from the unknown kind
    // and not from the first toast still being up.
    Advance(2.5);  // the first toast has gone
    ASSERT_EQ(Toast(), "-");
    Sounds();
    MessageManager::Show(kind);
    EXPECT_EQ(Toast(), Text("shop11"));  // shown again, text unchanged
    EXPECT_EQ(Sounds(), Strings{});
  }
}

TEST_F(MessageManagerTest, ALaterToastReplacesTheFirstAndRestartsTheTwoSeconds) {
  MessageManager::Show(1);
  Advance(1.0);
  EXPECT_EQ(Toast(), Text("shop11"));
  MessageManager::Show(2);
  EXPECT_EQ(Toast(), Text("shop12"));
  // 120 frames make the two seconds. After 119 the first toast is almost three seconds old, so its
  // timer would have hidden the text unless the second Show restarted it.
  Frames(119);  // past the first toast's 2 s, just short of the second's
  EXPECT_EQ(Toast(), Text("shop12"));
  Frames(1);
  EXPECT_EQ(Toast(), "-");
}

TEST_F(MessageManagerTest, ALoneToastHidesAfterTwoSeconds) {
  MessageManager::Show(5);
  // One frame short of two seconds the toast is still up, and the next frame hides it. The pair
  // pins the exact frame.
  Frames(119);
  EXPECT_EQ(Toast(), Text("shop14"));
  Frames(1);
  EXPECT_EQ(Toast(), "-");
  EXPECT_FALSE(scene().Get("Message").ShownInHierarchy());
}

}  // namespace
}  // namespace tb
