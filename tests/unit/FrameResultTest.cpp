// What a frame reports to the front end: the scene in play and its changes,
// quitting (and closing the window by the exit path), the links to open and
// the music that should be sounding, kept in step with the audio backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "platform/AudioService.h"
#include "platform/SettingsStore.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;

class RecordingMusic : public AudioService {
public:
  void PlayMusic(const std::string& track) override { calls.push_back("play " + track); }
  void StopMusic(const std::string& track) override { calls.push_back("stop " + track); }
  void PauseMusic(const std::string& track) override { calls.push_back("pause " + track); }
  Strings Take() { return std::exchange(calls, {}); }
  Strings calls;
};

class FrameResultTest : public GameFixture {
protected:
  void TearDown() override { game_.SetAudio(nullptr); }
  RecordingMusic backend_;
};

TEST_F(FrameResultTest, TheMusicFollowsTheSceneAndANewBackendJoinsIn) {
  FrameResult r = game_.RunFrame();
  EXPECT_EQ(r.scene, "Main");
  EXPECT_FALSE(r.sceneChanged);
  EXPECT_FALSE(r.quit);
  ASSERT_EQ(r.music, (std::vector<MusicTrack>{{"BGMMain", false}}));

  // A backend installed while the music plays (the window's mixer) starts it.
  game_.SetAudio(&backend_);
  EXPECT_EQ(backend_.Take(), (Strings{"play BGMMain"}));

  // A paused track is reported paused and joins a new backend paused.
  Svc().audio->PauseMusic("BGMMain");
  EXPECT_EQ(game_.RunFrame().music, (std::vector<MusicTrack>{{"BGMMain", true}}));
  RecordingMusic later;
  game_.SetAudio(&later);
  EXPECT_EQ(later.Take(), (Strings{"play BGMMain", "pause BGMMain"}));

  // A scene that goes takes its music along; the new one starts its own.
  Svc().device->LoadScene("Title");
  r = game_.RunFrame();
  EXPECT_EQ(later.Take(), (Strings{"stop BGMMain", "play BGMTitle"}));
  EXPECT_EQ(r.music, (std::vector<MusicTrack>{{"BGMTitle", false}}));
}

TEST_F(FrameResultTest, LinksAreReportedOnceAndASceneChangeIsSaid) {
  Svc().store->SetString("storePageUrl", "https://store.example/app");
  ASSERT_TRUE(scene().Call("OptionManager.ReviewBtn"));
  FrameResult r = game_.RunFrame();
  ASSERT_EQ(r.openUrls.size(), 1u);
  EXPECT_NE(r.openUrls[0].find("store.example"), std::string::npos) << r.openUrls[0];
  EXPECT_TRUE(game_.RunFrame().openUrls.empty());  // opened once, not every frame

  Svc().device->LoadScene("Title");
  r = game_.RunFrame();
  EXPECT_TRUE(r.sceneChanged);
  EXPECT_EQ(r.scene, "Title");
}

TEST_F(FrameResultTest, ClosingTheWindowTakesTheExitPathOrSavesAndQuits) {
  Svc().store->SetInt("gem", 77);
  game_.sounds().Drain();
  FrameResult r = game_.Close();
  EXPECT_TRUE(r.quit);
  // The exit dialog's OK ran: its click sound, the panels closed.
  const Strings sounds = game_.sounds().Drain();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ArrowEffectPlay"), sounds.end());

  // The title scene has no exit path: the game saves and quits all the same.
  game_.device().ClearQuit();
  Svc().device->LoadScene("Title");
  game_.RunFrame();
  ASSERT_EQ(game_.sceneName(), "Title");
  EXPECT_TRUE(game_.Close().quit);
  EXPECT_EQ(Svc().store->GetInt("gem"), 77);
}

}  // namespace
}  // namespace tb::test
