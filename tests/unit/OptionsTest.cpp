// The options screen: switches, languages, save, review, the support codes
// and the two compensation grants, on the whole battle scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "progression/DeongeonManager.h"
#include "shell/OptionManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;
using O = OptionManager;

// Leading zeros are allowed and vanish in the number, so "0001" is 1. The refused texts include
// some of the right length with groups of the wrong size, and "+123" and " 1234", which an
// ordinary number reader would accept.
TEST(OptionIds, ReadsThreeFourDigitNumbersAndNothingElse) {
  EXPECT_EQ(O::ParseIds("1234-5678-9012"), (O::IdTriple{1234, 5678, 9012}));
  EXPECT_EQ(O::ParseIds("0001-0002-0003"), (O::IdTriple{1, 2, 3}));
  for (const char* bad : {"", "1234-5678", "1234-5678-9012-", "123-5678-9012", "12345-678-9012", "1234 5678 9012",
                          "abcd-5678-9012", "+123-5678-9012", " 1234-5678-9012"})
    EXPECT_FALSE(O::ParseIds(bad)) << bad;
}

TEST(OptionReview, TheStorePageCarriesThePackageAsItsId) {
  // The id is joined with "?", or with "&" when the address already has a query. An empty address
  // stays empty, so it can still mean that no page is set.
  EXPECT_EQ(O::ReviewUrl("https://store.example/apps/details", "com.tapblade.game"),
            "https://store.example/apps/details?id=com.tapblade.game");
  EXPECT_EQ(O::ReviewUrl("https://store.example/d?hl=ko", "com.tapblade.game"),
            "https://store.example/d?hl=ko&id=com.tapblade.game");
  EXPECT_EQ(O::ReviewUrl("", "com.tapblade.game"), "");
}

// Drives the options screen in the full scene by calling its button methods by name, then reads
// labels, stored flags and sounds.
class OptionsTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Lets the scene run one frame before the sounds are discarded, so those of the start do not
    // appear in the first check.
    Frames(1);
    Sounds();
  }
  O& options() { return *O::optionManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  Strings Sounds() { return game_.sounds().Drain(); }
  // Puts the code straight into the input field. Apply then calls the button and runs a frame, so
  // the labels checked afterwards are up to date.
  void Type(const std::string& code) { View("inputField").input->text = code; }
  void Apply(const std::string& code) {
    Type(code);
    scene().Call("OptionManager.CuponApplyBtn");
    Frames(1);
  }
  void SetIds(int a, int b, int c) {
    data().ID01 = a;
    data().ID02 = b;
    data().ID03 = c;
  }
};

TEST_F(OptionsTest, SwitchesFlipTheirStoredFlagAndLabel) {
  scene().Call("PanelOnOffManager.OptionPanelOnOff");
  Frames(1);
  // Opening the panel may leave sounds behind; they are dropped so that the list below holds those
  // of the switch alone.
  Sounds();
  EXPECT_EQ(TextOf("BGMBtnText"), Loc("Setting2"));
  scene().Call("OptionManager.BGMOnOffBtn");
  Frames(1);
  EXPECT_EQ(data().isBGM, 0);
  EXPECT_EQ(TextOf("BGMBtnText"), Loc("Setting1"));
  EXPECT_EQ(Sounds(), (Strings{"AudioMainStop", "ArrowEffectPlay"}));  // the boss music was not playing
  scene().Call("OptionManager.BGMOnOffBtn");
  Frames(1);
  EXPECT_EQ(data().isBGM, 1);
  EXPECT_EQ(Sounds(), (Strings{"AudioMainPlay", "ArrowEffectPlay"}));

  scene().Call("OptionManager.EffectSoundOnOffBtn");
  Frames(1);
  // Two flags change together: isEffectSound is what is in force now, isEffectSoundOn is the
  // player's choice. The next test shows why both are needed.
  EXPECT_EQ(data().isEffectSound, 0);
  EXPECT_EQ(data().isEffectSoundOn, 0);
  EXPECT_EQ(TextOf("EffectSoundBtnText"), Loc("Setting3"));

  scene().Call("OptionManager.HitEffectOnOff");
  Frames(1);
  EXPECT_EQ(data().isHitEffect, 0);
  EXPECT_EQ(TextOf("HitEffectBtnText"), Loc("Setting13"));
}

TEST_F(OptionsTest, EffectsAnUnfinishedAdvertSilencedComeBackAtTheNextStart) {
  data().isEffectSound = 0;  // what an advert does while it plays
  // The start sets the flag in force from the player's choice. Here the choice is still on, so the
  // effects return; in the second half both are off and stay off.
  Restart();
  EXPECT_EQ(data().isEffectSound, 1);
  data().isEffectSoundOn = 0;  // the player's own choice stays
  data().isEffectSound = 0;
  Restart();
  EXPECT_EQ(data().isEffectSound, 0);
}

TEST_F(OptionsTest, ALanguageButtonSavesTheChoiceAndRefreshesTheWrittenOnceTexts) {
  scene().Call("OptionManager.EngBtn");
  Frames(1);
  // The choice is held in three places that must agree: the number in the game data, the saved
  // name and the language of the text table.
  EXPECT_EQ(data().LanguageSetting, 2);
  EXPECT_EQ(game_.store().GetString("LANGUAGE_KEY"), "English");
  EXPECT_EQ(Svc().localization->Language(), "English");
  // These names are copied into arrays when they are written, so switching the language alone
  // would leave the old ones. The button must fill them again.
  EXPECT_EQ(DeongeonManager::deongeonManager->monsterName[0], Loc("Monster1"));
  // The key of the sword's name comes from the game data and is looked up in English explicitly,
  // so the check does not rest on the language in force.
  EXPECT_EQ(ItemData::itemData->swordName[0], *Svc().localization->Text(Svc().gameData->Get("Sword0").String("Name"), "English"));
  scene().Call("OptionManager.KorBtn");
  Frames(1);
  EXPECT_EQ(data().LanguageSetting, 1);
  EXPECT_EQ(game_.store().GetString("LANGUAGE_KEY"), "Korean");
  EXPECT_EQ(DeongeonManager::deongeonManager->monsterName[0], *Svc().localization->Text("Monster1", "Korean"));
}

TEST_F(OptionsTest, SaveWritesTheStoreAndCopiesItToTheCloud) {
  scene().Call("OptionManager.SaveBtn");
  Frames(1);
  // Two toasts follow each other: shop52 at once, and within a second shop26. The second is the
  // plain form because a new record has no more than 500 gems.
  EXPECT_EQ(TextOf("MessageText"), Loc("shop52"));
  Advance(1);
  EXPECT_EQ(TextOf("MessageText"), Loc("shop26"));
}

TEST_F(OptionsTest, ReviewOpensTheStorePageOnlyWhenOneIsSet) {
  scene().Call("OptionManager.ReviewBtn");
  EXPECT_EQ(game_.device().lastOpenedUrl(), "https://play.google.com/store/apps/details?id=com.tapblade.game");
  // Clears the last address, so an empty result at the end proves that the button opened nothing.
  game_.device().OpenURL("");
  game_.store().SetString("storePageUrl", "");
  scene().Call("OptionManager.ReviewBtn");
  EXPECT_EQ(game_.device().lastOpenedUrl(), "");
}

TEST_F(OptionsTest, TheCloudLoadCodeWorksOncePerRecord) {
  Apply("Fetchit");  // compared exactly
  // A refused code leaves the flag at 0 but still empties the field, and it answers with the
  // warning sound.
  EXPECT_EQ(O::cuponApply03, 0);
  EXPECT_EQ(View("inputField").input->text, "");
  EXPECT_EQ(Sounds(), Strings{"BtnNo02EffectPlay"});
  Apply("fetchit");
  EXPECT_EQ(O::cuponApply03, 1);
  EXPECT_EQ(View("inputField").input->text, "");
  EXPECT_EQ(TextOf("MessageText"), Loc("shop41"));
  // Lets the first use run out and drops its sounds, so the next list holds only the refusal.
  Advance(2);
  Sounds();
  Apply("fetchit");
  EXPECT_EQ(Sounds(), Strings{"BtnNo02EffectPlay"});
}

TEST_F(OptionsTest, TheGemCodePaysOnlyTheConfiguredPlayerAndOnlyOnce) {
  // The code pays when the player's three ids equal the configured ones, and paying gives the
  // player the new ids. That exchange is what makes the payment happen once.
  SetIds(1111, 2222, 3333);
  Apply("418207");  // no triples set: nobody is paid
  EXPECT_EQ(data().gem, 0);

  game_.store().SetString("supportCodeIds", "1111-2222-3333");
  game_.store().SetString("supportCodeNewIds", "1111-2222-3333");
  Apply("418207");  // a pair that would pay again is refused
  EXPECT_EQ(data().gem, 0);

  game_.store().SetString("supportCodeNewIds", "4444-5555-6666");
  SetIds(1111, 2222, 3334);
  Apply("418207");  // someone else
  EXPECT_EQ(data().gem, 0);
  // A player who is not paid must also keep the old ids.
  EXPECT_EQ(data().ID03, 3334);

  SetIds(1111, 2222, 3333);
  // One digit too many must not pass, so the code is compared as a whole and not by its beginning.
  Apply("4182070");
  EXPECT_EQ(data().gem, 0);
  Apply("418207");
  EXPECT_EQ(data().gem, 36000);
  EXPECT_EQ(data().ID01, 4444);
  EXPECT_EQ(data().ID02, 5555);
  EXPECT_EQ(data().ID03, 6666);
  EXPECT_EQ(View("inputField").input->text, "");
  EXPECT_EQ(TextOf("MessageText"), Loc("shop45"));
  // The player is now 4444-5555-6666 and no longer matches the configured ids, so the same code
  // pays nothing.
  Apply("418207");
  EXPECT_EQ(data().gem, 36000);
}

TEST_F(OptionsTest, TheAdvertGrantPaysThreeGemsAnAdvertOnce) {
  // Puts the check back to not done, so that the grant can run when called.
  O::gemAdsCheck = 0;
  data().adsSum = 7;
  options().GiveGemAdsCheck();
  Frames(1);
  // 7 adverts at 3 gems each give 21, and the panel text must show both numbers.
  EXPECT_EQ(data().gem, 21);
  EXPECT_EQ(O::cuponApply01, 10);
  EXPECT_EQ(O::gemAdsCheck, 1);
  EXPECT_TRUE(View("AdsSumRewardPanel").shown());
  EXPECT_EQ(TextOf("AdsSumInfoText"), Loc("Setting15", {"7", "21"}));
  // The check is now marked as done, so the second call leaves the gems at 21.
  options().GiveGemAdsCheck();
  EXPECT_EQ(data().gem, 21);
  scene().Call("OptionManager.CloseAdsSumRewardPanel");
  EXPECT_FALSE(View("AdsSumRewardPanel").shown());
}

TEST_F(OptionsTest, TheAdvertGrantWaitsForNoOneWhoClaimedAttendance) {
  O::gemAdsCheck = 0;
  O::cuponApply01 = 100;  // one day claimed
  data().adsSum = 7;
  options().GiveGemAdsCheck();
  EXPECT_EQ(data().gem, 0);
  // The check is marked as done although nothing was paid, so this player is not looked at again.
  EXPECT_EQ(O::gemAdsCheck, 1);
}

TEST_F(OptionsTest, TheItemGrantAtStartPaysOnlyAPlayerWhoDrewBefore) {
  // A fresh start already looked: nothing drawn, so nothing paid, and never later.
  EXPECT_EQ(O::gemItemCheck, 1);
  // The draws are added after the check was already made, so the restart must not pay for them.
  data().gachaSum = 350;
  Restart();
  EXPECT_EQ(ItemData::itemData->swordSum[3], 0);
  EXPECT_FALSE(View("BugHackRewardPanel").shown());

  // A record from before the check, with draws: paid once, with its panel.
  O::gemItemCheck = 0;
  Restart();
  Frames(1);
  EXPECT_EQ(ItemData::itemData->swordSum[3], 2);
  EXPECT_EQ(O::cuponApply01, 2);
  EXPECT_TRUE(View("BugHackRewardPanel").shown());
  scene().Call("OptionManager.OpenMyRewardItemCheckPanel");
  Frames(1);
  EXPECT_EQ(TextOf("RewardItemCheckText"), Loc("Setting16", {"350"}));
  // Clearing the check again does not bring a second payment, so the grant cannot rest on that one
  // flag.
  O::gemItemCheck = 0;
  Restart();
  EXPECT_EQ(ItemData::itemData->swordSum[3], 2);
}

TEST_F(OptionsTest, CancelClosesTheDialogAndShowsTheLastToastAgain) {
  scene().Call("OptionManager.IDCheck");
  // Keeps the text of the id toast, to compare it with what is shown after the dialog is
  // cancelled.
  const std::string id = TextOf("MessageText");
  EXPECT_EQ(id, "ID: " + std::to_string(data().ID01) + "-" + std::to_string(data().ID02) + "-" +
                    std::to_string(data().ID03));
  scene().Call("OptionManager.ExitBtn");
  scene().Call("OptionManager.CancleBtn");
  EXPECT_FALSE(View("ExitPanel").shown());
  EXPECT_EQ(TextOf("MessageText"), id);
}

TEST_F(OptionsTest, TheScreenSaverShowsTheNameAndTheTime) {
  scene().Call("PanelOnOffManager.OptionPanelOnOff");
  // Fixes the wall clock so that the expected text is known, but passes the running total of
  // seconds back unchanged, so the game's own timing does not jump.
  game_.clock().Set({2026, 12, 23, 22, 15, 0}, game_.totalSeconds());
  Press("OptionManager.ScreenSaverBtn");
  EXPECT_EQ(TextOf("ScreenSaverText"), Loc("Setting17", {"tapblade", "2026-12-23 22:15:00"}));
  Press("OptionManager.ScreenSaveOff");
  EXPECT_FALSE(View("ScreenSaver").shown());
}

}  // namespace
}  // namespace tb::test
