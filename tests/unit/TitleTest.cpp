// The title scene: the logo screens and the prompt, the touch that loads the
// battle, the back key, the store version check (page reading, the web GET
// against a server of our own, the update popup) and the version label.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "LocalHttpServer.h"
#include "platform/AudioService.h"
#include "platform/WebRequest.h"
#include "platform/sim/ScriptedWeb.h"
#include "shell/CVersionCheckMgr.h"
#include "shell/TitleManager.h"

namespace tb {
namespace {

using Strings = std::vector<std::string>;
using Verdict = StoreVersionCheck::Verdict;

/// A store page in the layout the check reads: the version right after the
/// first ">" of the 30 characters that start 80 after "Current Version". A ">"
/// just before those 30 and one opening them pin the start to exactly 80.
std::string StorePage(const std::string& version) {
  return "<html><body><div class=\"BgcNfc\">Current Version" + std::string(64, '.') + ">>" + version +
         "</span></div></div></body></html>";
}

/// An audio backend that writes down what it was asked to play.
class RecordingAudio : public AudioService {
public:
  void PlayEffect(const std::string& source) override { calls.push_back("effect " + source); }
  void PlayMusic(const std::string& track) override { calls.push_back("play " + track); }
  void StopMusic(const std::string& track) override { calls.push_back("stop " + track); }
  Strings calls;
};

/// The title scene on a fresh store, with every web GET answered by `page_`
/// (or failed with `failure_`) and the addresses asked for written down.
class TitleTest : public test::GameFixture {
protected:
  void SetUp() override {
    web_.SetDelayPumps(3);
    web_.SetAnswer([this](const std::string&) {
      WebService::Result r;
      r.ok = failure_.empty();
      r.status = r.ok ? 200 : 0;
      r.error = failure_;
      r.body = page_;
      return r;
    });
    game_.SetWeb(&web_);
    game_.SetAudio(&audio_);
    GameOptions o;
    o.dataDir = dir_.Path();
    o.seeded = true;
    o.echoLog = false;
    o.systemLanguage = systemLanguage_;
    o.firstScene = "Title";
    std::string error;
    ASSERT_TRUE(game_.Start(o, error)) << error;
  }
  void TearDown() override {
    game_.SetWeb(nullptr);
    game_.SetAudio(nullptr);
  }

  /// Writes a stored text and starts the scene again on it.
  void RestartWith(const char* key, const std::string& value) {
    Svc().store->SetString(key, value);
    Restart();
  }
  TitleManager& title() { return *TitleManager::Instance; }
  bool Shown(const std::string& name) { return View(name).ShownInHierarchy(); }
  std::string Log() { return test::ReadBytes(dir_.File("tapblade.log")); }
  /// Through the logos and the title until the prompt is up.
  void UntilPrompt() { Advance(2 * TitleManager::kLogoSeconds + TitleManager::kTitleSeconds); }
  /// A version the store would call newer than ours, no longer than ours.
  std::string NewerVersion() {
    std::string own = Svc().device->AppVersion();
    auto weight = VersionWeight(own);
    EXPECT_TRUE(weight) << own;
    std::string newer = std::to_string(*weight / 1000000 + 1) + ".0.0";
    EXPECT_LE(newer.size(), own.size()) << "the test's page needs a version as long as " << own;
    return newer;
  }

  RecordingAudio audio_;
  std::string page_;
  std::string failure_;
  ScriptedWeb web_;
};

TEST_F(TitleTest, CreationFixesTheScreenAndStartShowsTheFirstLogo) {
  Device& d = game_.device();
  EXPECT_EQ(d.width(), 1080);
  EXPECT_EQ(d.height(), 1920);
  EXPECT_FALSE(d.fullScreen());
  EXPECT_EQ(d.targetFrameRate(), 60);
  EXPECT_TRUE(d.neverSleep());
  EXPECT_EQ(game_.ads().initializeCount(), 1);

  EXPECT_TRUE(Shown("SplashContainer"));
  EXPECT_TRUE(Shown("Logo1Screen"));
  EXPECT_FALSE(Shown("Logo2Screen"));
  EXPECT_FALSE(Shown("UpgradePopup"));
  EXPECT_EQ(Field("TitleManager.isUpgrade"), "0");
  EXPECT_TRUE(Shown("FadeIn"));
  EXPECT_FALSE(Shown("TitleText"));
  EXPECT_FALSE(Shown("TouchText"));
  EXPECT_EQ(TextOf("WarningText"), Loc("UpdateWarningText"));
  EXPECT_EQ(TextOf("VersionText"), std::string("Ver_") + TAPBLADE_VERSION);
  EXPECT_EQ(audio_.calls, (Strings{"play BGMTitle"}));

  Advance(TitleManager::kFadeSeconds);
  EXPECT_FALSE(Shown("FadeIn"));  // the fade from black is over and no longer covers the logo
}

TEST_F(TitleTest, LogoThenLogoThenTitleThenPrompt) {
  Frames(149);  // the first logo holds for 2.5 s: 150 frames
  EXPECT_TRUE(Shown("Logo1Screen"));
  Frames(1);
  EXPECT_FALSE(Shown("Logo1Screen"));
  EXPECT_TRUE(Shown("Logo2Screen"));
  EXPECT_TRUE(Shown("Logo2Image"));
  EXPECT_FALSE(Shown("TitleText"));

  Advance(TitleManager::kLogoSeconds);
  EXPECT_FALSE(Shown("SplashContainer"));
  EXPECT_TRUE(Shown("TitleText"));
  EXPECT_EQ(View("TitleText").picture->sprite, "TitleText");
  EXPECT_FALSE(Shown("TouchText"));
  EXPECT_EQ(audio_.calls.back(), "effect titleEffect");

  Advance(TitleManager::kTitleSeconds);
  EXPECT_TRUE(Shown("TouchText"));
  EXPECT_EQ(TextOf("TouchText"), Loc("Menu.Startnote"));
  EXPECT_EQ(game_.sounds().Drain(), (Strings{"BGMTitlePlay", "TitleEffectPlay"}));
}

TEST_F(TitleTest, LanguageFromTheStoreElseFromTheDevice) {
  struct Case {
    const char* device;
    const char* stored;  // null: nothing stored
    const char* language;
    const char* picture;
  } cases[] = {
      {"Korean", nullptr, "Korean", "TitleText"},
      {"English", nullptr, "English", "TitleEngText"},
      {"Japanese", nullptr, "English", "TitleEngText"},
      {"Korean", "English", "English", "TitleEngText"},
      {"English", "Korean", "Korean", "TitleText"},
      {"English", "Klingon", "English", "TitleEngText"},  // not a language of the texts: the device's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " / " + (c.stored ? c.stored : "-"));
    game_.device().SetSystemLanguage(c.device);
    if (c.stored) Svc().store->SetString("LANGUAGE_KEY", c.stored);
    else Svc().store->DeleteKey("LANGUAGE_KEY");
    Restart();
    EXPECT_EQ(Svc().localization->Language(), c.language);
    UntilPrompt();
    EXPECT_EQ(View("TitleText").picture->sprite, c.picture);
    EXPECT_EQ(TextOf("TouchText"), Loc("Menu.Startnote"));
  }
  EXPECT_NE(Log().find("the stored language \"Klingon\""), std::string::npos);
}

TEST_F(TitleTest, TouchBeforeThePromptIsIgnored) {
  // During the first logo, the second, and the title before its prompt.
  for (double at : {0.1, TitleManager::kLogoSeconds + 0.1, 2 * TitleManager::kLogoSeconds + 0.5}) {
    Advance(at - scene().time());
    Press("TitleManager.TouchToStart");
    Frames(1);
    EXPECT_EQ(game_.sceneName(), "Title") << at;
  }
  EXPECT_TRUE(game_.cloud().calls().empty());
  EXPECT_EQ(audio_.calls, (Strings{"play BGMTitle", "effect titleEffect"}));
}

TEST_F(TitleTest, TouchAfterThePromptSignsInAndLoadsMain) {
  UntilPrompt();
  game_.sounds().Drain();
  audio_.calls.clear();
  Press("TitleManager.TouchToStart");  // the click arrives with this frame; the load follows it
  EXPECT_EQ(game_.sceneName(), "Main");
  // The saved game is configured and signed in, then the leaderboard's configuration is added;
  // the battle scene's own sign-in follows.
  const Strings& calls = game_.cloud().calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(Strings(calls.begin(), calls.begin() + 4),
            (Strings{"Configure:SavedGames", "SignIn", "Configure:SavedGames+IdToken+Email+ServerAuthCode", "Activate"}));
  Strings sounds = game_.sounds().Drain();
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(Strings(sounds.begin(), sounds.begin() + 2), (Strings{"BGMTitleStop", "TouchEffectPlay"}));
  ASSERT_GE(audio_.calls.size(), 2u);
  EXPECT_EQ(Strings(audio_.calls.begin(), audio_.calls.begin() + 2), (Strings{"stop BGMTitle", "effect touchEffect"}));
}

TEST_F(TitleTest, TheTouchShowsLoadingUntilTheFrameEnds) {
  UntilPrompt();
  title().TouchToStart();
  EXPECT_EQ(TextOf("TouchText"), Loc("Menu.Loading"));
  EXPECT_EQ(game_.sceneName(), "Title");  // a scene is replaced only between frames
  Frames(1);
  EXPECT_EQ(game_.sceneName(), "Main");
}

TEST_F(TitleTest, BackKeyQuitsInEveryState) {
  for (double at : {0.0, 3.0, 6.0}) {
    Restart();
    Advance(at);
    if (at == 3.0) title().ActiveUpgradePopup(true);
    scene().input().Push({InputEvent::Kind::Back, "", {}});
    Frames(1);
    EXPECT_TRUE(game_.quitRequested()) << at;
    game_.device().ClearQuit();
  }
}

TEST_F(TitleTest, NoAddressMeansNoRequest) {
  EXPECT_TRUE(web_.urls().empty());
  EXPECT_EQ(Field("CVersionCheckMgr.isSamePlayStoreVersion"), "1");
  EXPECT_NE(Log().find("version check skipped: no versionCheckUrl is set"), std::string::npos);

  // Test mode skips the check even with an address.
  Svc().store->SetString("versionCheckUrl", "http://store.example/app");
  CVersionCheckMgr::GetInstance()->isTestMode = true;
  CVersionCheckMgr::GetInstance()->Call_PlayStoreVersionCheck();
  Advance(1);
  EXPECT_TRUE(web_.urls().empty());
  EXPECT_NE(Log().find("version check skipped: test mode"), std::string::npos);
}

TEST_F(TitleTest, NewerStoreVersionRaisesThePopupThatBlocksTheTouch) {
  page_ = StorePage(NewerVersion());
  RestartWith("versionCheckUrl", "http://store.example/app");
  ASSERT_EQ(web_.urls(), (Strings{"http://store.example/app"}));
  EXPECT_EQ(Field("CVersionCheckMgr.url"), "http://store.example/app");
  EXPECT_FALSE(Shown("UpgradePopup"));  // the answer takes a few frames
  Frames(5);
  EXPECT_TRUE(Shown("UpgradePopup"));
  EXPECT_EQ(Field("TitleManager.isUpgrade"), "1");
  EXPECT_EQ(TextOf("UpdateText"), Loc("Setting19", {"tapblade"}));
  EXPECT_EQ(TextOf("WarningText"), Loc("UpdateWarningText"));
  EXPECT_EQ(Field("CVersionCheckMgr.isSamePlayStoreVersion"), "0");
  EXPECT_NE(Log().find("false : " + NewerVersion()), std::string::npos);

  UntilPrompt();
  EXPECT_TRUE(Shown("UpgradePopup"));  // the popup stays over the title
  Press("TitleManager.TouchToStart");
  Frames(1);
  EXPECT_EQ(game_.sceneName(), "Title");
  EXPECT_TRUE(game_.cloud().calls().empty());

  Press("CVersionCheckMgr.UpdateOK");
  EXPECT_EQ(game_.device().lastOpenedUrl(), "https://play.google.com/store/apps/details?id=com.tapblade.game");
  EXPECT_TRUE(game_.quitRequested());
}

TEST_F(TitleTest, SameVersionOrFailedRequestGivesNoPopup) {
  const std::string own = Svc().device->AppVersion();
  page_ = StorePage(own);
  RestartWith("versionCheckUrl", "http://store.example/app");
  Frames(5);
  EXPECT_FALSE(Shown("UpgradePopup"));
  EXPECT_EQ(Field("CVersionCheckMgr.isSamePlayStoreVersion"), "1");
  EXPECT_NE(Log().find("true : " + own + " : " + own), std::string::npos);

  failure_ = "Could not resolve host: store.example";
  page_ = StorePage(NewerVersion());  // a failed request's page is never read
  Restart();
  Frames(5);
  EXPECT_FALSE(Shown("UpgradePopup"));
  EXPECT_EQ(Field("CVersionCheckMgr.isSamePlayStoreVersion"), "0");
  EXPECT_NE(Log().find("version check failed: http://store.example/app: Could not resolve host"), std::string::npos);
  UntilPrompt();
  Press("TitleManager.TouchToStart");
  EXPECT_EQ(game_.sceneName(), "Main");  // the game starts normally
}

TEST_F(TitleTest, GetInstanceWithoutAScene) {
  EXPECT_NE(CVersionCheckMgr::GetInstance(), nullptr);
  game_.Stop();
  EXPECT_EQ(CVersionCheckMgr::GetInstance(), nullptr);
  EXPECT_EQ(TitleManager::Instance, nullptr);
  EXPECT_NE(Log().find("There needs to be one active CVersionCheckMgr script on a VersionCheckManager in your scene."),
            std::string::npos);
}

TEST(StorePageTest, VersionsWeighedAsThePageShowsThem) {
  struct Case {
    const char* store;
    const char* own;
    Verdict verdict;
    const char* shown;
  } cases[] = {
      {"1.2.4", "1.2.3", Verdict::StoreNewer, "1.2.4"},
      {"1.2.3", "1.2.3", Verdict::Same, "1.2.3"},
      {"1.2.2", "1.2.3", Verdict::NotNewer, "1.2.2"},
      {"1.10.0", "1.9.0", Verdict::Unreadable, "1.10."},  // as many characters as ours: the patch is cut off
      {"1.2.10", "1.2.9", Verdict::NotNewer, "1.2.1"},    // the same cut leaves 1.2.1
      {"2.0.0", "1.99.99", Verdict::Unreadable, "2.0.0</"},  // taken past the version: "0</" is no patch
      {"2.0.0", "1.9.9", Verdict::StoreNewer, "2.0.0"},   // the major weighs over the minor
      {"1.3.0", "1.2.9", Verdict::StoreNewer, "1.3.0"},
      {"0.9.9", "1.0.0", Verdict::NotNewer, "0.9.9"},
      {"1.02.3", "1.2.03", Verdict::NotNewer, "1.02.3"},  // the same weight spelt otherwise: no update
      {"Varies with device", "1.2.3", Verdict::Unreadable, "Varie"},
  };
  for (const Case& c : cases) {
    StoreVersionCheck r = CheckStorePage(StorePage(c.store), c.own);
    EXPECT_EQ(r.shown, c.shown) << c.store << " vs " << c.own;
    EXPECT_EQ(r.verdict, c.verdict) << c.store << " vs " << c.own;
  }
}

TEST(StorePageTest, PagesWithoutTheVersionWhereTheLayoutPutsIt) {
  const std::string marker = "Current Version";
  struct Case {
    const char* what;
    std::string page;
    Verdict verdict;
    const char* shown;
  } cases[] = {
      {"no marker", "<html>Version 1.2.4</html>", Verdict::NoMarker, ""},
      {"ends before the window", marker + " <span>1.2.4</span>", Verdict::NoVersionText, ""},
      {"no > in the window", marker + std::string(65, ' ') + std::string(30, 'x') + ">1.2.4", Verdict::NoVersionText, ""},
      {"nothing after the >", marker + std::string(65, ' ') + std::string(29, 'x') + ">1.2.4", Verdict::NoVersionText, ""},
      {"the 30th character", marker + std::string(65, ' ') + std::string(28, 'x') + ">1.2.4", Verdict::Unreadable, "1"},
      {"ends right after the version", marker + std::string(65, ' ') + ">1.2.4", Verdict::StoreNewer, "1.2.4"},
      {"the first marker counts", StorePage("1.2.3") + StorePage("1.2.4"), Verdict::Same, "1.2.3"},
  };
  for (const Case& c : cases) {
    StoreVersionCheck r = CheckStorePage(c.page, "1.2.3");
    EXPECT_EQ(r.verdict, c.verdict) << c.what;
    EXPECT_EQ(r.shown, c.shown) << c.what;
  }
}

TEST(StorePageTest, VersionWeights) {
  struct Case {
    const char* text;
    long long weight;  // -1: not three integers
  } cases[] = {
      {"1.2.3", 1020003}, {"1.10.0", 1100000}, {"0.0.0", 0},     {" 1 .2. 3 ", 1020003}, {"1.2.3.4", 1020003},
      {"2147483647.0.0", 2147483647000000LL}, {"2147483648.0.0", -1}, {"1.2", -1},          {"1.2.", -1},
      {"1..3", -1},       {"a.b.c", -1},       {"-1.2.3", -1},    {"+1.2.3", -1},         {"1.2.3x", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    auto w = VersionWeight(c.text);
    EXPECT_EQ(w ? *w : -1, c.weight) << '"' << c.text << '"';
  }
}

/// Polls a request the way the frame loop does, giving up after `seconds`.
bool WaitDone(const WebRequest& r, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!r.done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return r.done();
}

TEST(WebRequestTest, GetsAPageFromALocalServer) {
  const std::string body = "<html>Current Version 한국어</html>";
  test::LocalHttpServer server(test::LocalHttpServer::Response(200, "OK", body));
  ASSERT_NE(server.port(), 0);
  auto r = StartCurlGet(server.Url("/store/apps/details?id=com.tapblade.game"));
  ASSERT_TRUE(WaitDone(*r, 5));
  EXPECT_TRUE(r->result().ok) << r->result().error;
  EXPECT_EQ(r->result().status, 200);
  EXPECT_EQ(r->result().body, body);
  EXPECT_EQ(r->result().error, "");
  EXPECT_EQ(server.request().rfind("GET /store/apps/details?id=com.tapblade.game HTTP/1.1\r\n", 0), 0u)
      << server.request();
}

TEST(WebRequestTest, FailuresCarryTheirReason) {
  {
    test::LocalHttpServer server(test::LocalHttpServer::Response(404, "Not Found", "gone"));
    auto r = StartCurlGet(server.Url("/missing"));
    ASSERT_TRUE(WaitDone(*r, 5));
    EXPECT_FALSE(r->result().ok);
    EXPECT_EQ(r->result().status, 404);
    EXPECT_EQ(r->result().error, "HTTP 404");
  }
  {
    int port = 0;
    { test::LocalHttpServer closed(test::LocalHttpServer::Response(200, "OK", "")); port = closed.port(); }
    auto r = StartCurlGet("http://127.0.0.1:" + std::to_string(port) + "/");  // nobody listens there now
    ASSERT_TRUE(WaitDone(*r, 5));
    EXPECT_FALSE(r->result().ok);
    EXPECT_EQ(r->result().status, 0);
    EXPECT_FALSE(r->result().error.empty());
  }
  {
    auto r = StartCurlGet("ftp://127.0.0.1/file");  // only web pages are fetched
    ASSERT_TRUE(WaitDone(*r, 5));
    EXPECT_FALSE(r->result().ok);
    EXPECT_FALSE(r->result().error.empty());
  }
}

TEST(WebRequestTest, ASilentServerTimesOutAndAnAbandonedRequestDoesNotWait) {
  {
    test::LocalHttpServer silent("");
    auto r = StartCurlGet(silent.Url("/"), 0.3);
    ASSERT_TRUE(WaitDone(*r, 5));
    EXPECT_FALSE(r->result().ok);
    EXPECT_NE(r->result().error.find("imed out"), std::string::npos) << r->result().error;
  }
  {
    test::LocalHttpServer silent("");
    auto start = std::chrono::steady_clock::now();
    { auto r = StartCurlGet(silent.Url("/")); }  // the scene goes while the page is awaited
    // Leaving must not wait out the 10 s time-out (generous bound: not a speed check).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

TEST(CurlWebTest, AnswersComeFromPumpAndACancelledGetNeverAnswers) {
  test::LocalHttpServer server(test::LocalHttpServer::Response(200, "OK", "page"));
  test::LocalHttpServer silent("");
  CurlWeb web;
  std::vector<std::string> answers;
  web.Get(server.Url("/"), [&](const WebService::Result& r) { answers.push_back(r.ok ? r.body : r.error); });
  WebService::Ticket dropped = web.Get(silent.Url("/"), [&](const WebService::Result&) { answers.push_back("dropped"); });
  // The page arrives on the worker; nothing reaches the game until a Pump.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.request().empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(answers.empty());
  web.Cancel(dropped);
  while (answers.empty() && std::chrono::steady_clock::now() < until) {
    web.Pump(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  web.Pump(1.0 / 60);
  EXPECT_EQ(answers, (Strings{"page"}));
}

TEST_F(TitleTest, AFetchInFlightIsCancelledWhenTheSceneGoes) {
  page_ = StorePage(NewerVersion());
  RestartWith("versionCheckUrl", "http://store.example/app");
  EXPECT_EQ(web_.pending(), 1u);
  Svc().store->SetString("versionCheckUrl", "");
  Restart();  // the first scene's check must not answer into the second
  EXPECT_EQ(web_.pending(), 0u);
  Frames(5);
  EXPECT_FALSE(Shown("UpgradePopup"));
}

TEST_F(TitleTest, TheCheckFetchesTheStorePageOverTheNetwork) {
  game_.SetWeb(nullptr);  // the real GET
  test::LocalHttpServer server(test::LocalHttpServer::Response(200, "OK", StorePage(NewerVersion())));
  RestartWith("versionCheckUrl", server.Url("/store/apps/details?id=com.tapblade.game"));
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Shown("UpgradePopup") && std::chrono::steady_clock::now() < until) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(Shown("UpgradePopup"));
  EXPECT_EQ(server.request().rfind("GET /store/apps/details?id=com.tapblade.game ", 0), 0u) << server.request();
}

}  // namespace
}  // namespace tb
