// The sound controller over the whole battle scene: the two switches, the
// music states, and what the audio service and the sound log hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/AudioService.h"
#include "shell/AudioManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {
namespace {

/// An audio backend that writes down every request it gets.
class RecordingAudio : public AudioService {
public:
  void PlayEffect(const std::string& source) override { calls.push_back("effect " + source); }
  void PlayOneShot(const std::string& source, const std::string& clip, float volume) override {
    calls.push_back("oneshot " + source + " " + clip + " " + NumberText::Shortest(volume));
  }
  void PlayMusic(const std::string& track) override { calls.push_back("play " + track); }
  void StopMusic(const std::string& track) override { calls.push_back("stop " + track); }
  void PauseMusic(const std::string& track) override { calls.push_back("pause " + track); }
  void UnpauseMusic(const std::string& track) override { calls.push_back("unpause " + track); }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
  std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

bool Contains(const Strings& all, const std::string& one) { return std::find(all.begin(), all.end(), one) != all.end(); }

class AudioManagerTest : public test::GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    game_.SetAudio(&audio_);
    audio_.Take();  // what the start left sounding, started on the new backend: not the tests' business
    game_.sounds().Drain();
  }
  void TearDown() override { game_.SetAudio(nullptr); }

  AudioManager& audio() { return *AudioManager::audioManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  Strings Sounds() { return game_.sounds().Drain(); }

  RecordingAudio audio_;
};

/// Every plain effect with the source it restarts.
struct EffectCase {
  const char* operation;
  const char* source;
};
constexpr EffectCase kEffects[] = {
    {"Hit01Play", "hit01"},
    {"Hit02Play", "hit02"},
    {"Hit03Play", "hit03"},
    {"CriticalHitPlay", "hitCritical"},
    {"SuperCriticalHitPlay", "hitSuperCritical"},
    {"EffectCoinsPlay", "coinEffect"},
    {"CoinManyEffectPlay", "coinMany"},
    {"GemReceivePlay", "gemReceive"},
    {"RefineEffectPlay", "refineEffect"},
    {"GachaRareEffectPlay", "gachaRareEffect"},
    {"GachaBtnEffectPlay", "gachaBtn"},
    {"UpgradeEffectPlay", "upgradeEffect"},
    {"EquipEffectPlay", "equipEffect"},
    {"BtnNoEffectPlay", "BtnNo"},
    {"BtnNo02EffectPlay", "btnNo02"},
    {"PanelOnEffectPlay", "panelOn"},
    {"PanelOffEffectPlay", "PanelOff"},
    {"ArrowEffectPlay", "arrowEffect"},
    {"MonsterSelectEffectPlay", "monsterSelect"},
    {"AutoTouchOnOffEffectPlay", "autoTouchOnOff"},
    {"BossResultEffectPlay", "bossResultEffect"},
    {"RunAwayEffectPlay", "runAwayEffect"},
    {"BossGoEffectPlay", "bossGoEffect"},
};

TEST_F(AudioManagerTest, EveryEffectRestartsItsSourceWhileEffectsAreOn) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.operation);
    // Through the button registry, as a layout would bind it.
    ASSERT_TRUE(scene().Call(std::string("AudioManager.") + c.operation));
    EXPECT_EQ(audio_.Take(), Strings{std::string("effect ") + c.source});
    EXPECT_EQ(Sounds(), Strings{c.operation});
  }
}

TEST_F(AudioManagerTest, NoEffectSoundsWhileEffectsAreOff) {
  data().isEffectSound = 0;
  for (const EffectCase& c : kEffects) ASSERT_TRUE(audio().PlayByName(c.operation)) << c.operation;
  audio().GachaOpenPlay();
  EXPECT_EQ(audio_.Take(), Strings{});
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(AudioManagerTest, QuickRepeatsRestartAnEffectAndOverlapTheReveal) {
  audio().Hit01Play();
  audio().Hit01Play();
  audio().GachaOpenPlay();
  audio().GachaOpenPlay();
  EXPECT_EQ(audio_.Take(), (Strings{"effect hit01", "effect hit01", "oneshot audiogache gachaOpen 0.7",
                                    "oneshot audiogache gachaOpen 0.7"}));
  EXPECT_EQ(Sounds(), (Strings{"Hit01Play", "Hit01Play", "GachaOpenPlay", "GachaOpenPlay"}));
}

TEST_F(AudioManagerTest, MainMusicStartsWithTheSceneOnlyWhileMusicIsOn) {
  EXPECT_EQ(audio().state(AudioManager::Track::Main), AudioManager::MusicState::Playing);
  EXPECT_EQ(Field("AudioManager.BGMMain"), "playing");

  // Other screens may make their own sounds on start; only the music matters here.
  data().isBGM = 0;
  Restart();
  EXPECT_EQ(audio().state(AudioManager::Track::Main), AudioManager::MusicState::Stopped);
  EXPECT_FALSE(Contains(audio_.Take(), "play BGMMain"));
  EXPECT_FALSE(Contains(Sounds(), "AudioMainPlay"));

  data().isBGM = 1;
  Restart();
  EXPECT_TRUE(Contains(audio_.Take(), "play BGMMain"));
  EXPECT_TRUE(Contains(Sounds(), "AudioMainPlay"));
}

TEST_F(AudioManagerTest, PauseAndResumeFollowTheTrackAndTheSwitch) {
  audio().AudioMainUnPause();  // playing, not paused: nothing to resume
  audio().AudioMainPause();
  audio().AudioMainPause();    // already paused
  EXPECT_EQ(Field("AudioManager.BGMMain"), "paused");

  data().isBGM = 0;
  audio().AudioMainUnPause();  // music off: the paused track stays paused
  EXPECT_EQ(audio().state(AudioManager::Track::Main), AudioManager::MusicState::Paused);
  data().isBGM = 1;
  audio().AudioMainUnPause();
  EXPECT_EQ(audio().state(AudioManager::Track::Main), AudioManager::MusicState::Playing);

  EXPECT_EQ(audio_.Take(), (Strings{"pause BGMMain", "unpause BGMMain"}));
  EXPECT_EQ(Sounds(), (Strings{"AudioMainPause", "AudioMainUnPause"}));
}

TEST_F(AudioManagerTest, PauseDoesNothingWhileMusicIsOff) {
  data().isBGM = 0;
  audio().AudioMainPause();
  EXPECT_EQ(audio().state(AudioManager::Track::Main), AudioManager::MusicState::Playing);
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(AudioManagerTest, StopsStopWhateverTheSwitchSays) {
  audio().AudioBossPlay();
  audio().GoldSwordBGMPlay();
  audio().AudioMainPause();
  audio_.Take();
  Sounds();

  data().isBGM = 0;
  audio().AudioMainStop();  // a paused track is stopped too: it will not resume
  audio().AudioBossStop();
  audio().GoldSwordBGMStop();
  EXPECT_EQ(audio_.Take(), (Strings{"stop BGMMain", "stop BGMBoss", "stop BGMGoldSword"}));
  EXPECT_EQ(Sounds(), (Strings{"AudioMainStop", "AudioBossStop", "GoldSwordBGMStop"}));
  for (const char* track : {"BGMMain", "BGMBoss", "BGMGoldSword"}) EXPECT_EQ(Field(std::string("AudioManager.") + track), "stopped");

  // A stop of a silent track is still sent to the mixer but is no news for the log.
  audio().AudioBossStop();
  EXPECT_EQ(audio_.Take(), Strings{"stop BGMBoss"});
  EXPECT_EQ(Sounds(), Strings{});
  // Nothing paused any more, so turning music on again does not resume the old track.
  data().isBGM = 1;
  audio().AudioMainUnPause();
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(AudioManagerTest, MusicStartsOnlyWhileMusicIsOn) {
  data().isBGM = 0;
  audio().AudioBossPlay();
  audio().GoldSwordBGMPlay();
  audio().AudioMainPlay();
  EXPECT_EQ(audio_.Take(), Strings{});
  EXPECT_EQ(Sounds(), Strings{});
  EXPECT_EQ(Field("AudioManager.BGMBoss"), "stopped");

  data().isBGM = 1;
  audio().AudioBossPlay();
  EXPECT_EQ(audio_.Take(), Strings{"play BGMBoss"});
  EXPECT_EQ(Sounds(), Strings{"AudioBossPlay"});
}

TEST_F(AudioManagerTest, PlayByNameKnowsEveryOperationAndNothingElse) {
  const char* music[] = {"GachaOpenPlay", "AudioMainPlay", "AudioMainStop", "AudioMainPause", "AudioMainUnPause",
                         "AudioBossPlay", "AudioBossStop", "GoldSwordBGMPlay", "GoldSwordBGMStop"};
  for (const char* op : music) {
    EXPECT_TRUE(audio().PlayByName(op)) << op;
    EXPECT_TRUE(scene().HasOperation(std::string("AudioManager.") + op)) << op;
  }
  for (const EffectCase& c : kEffects) EXPECT_TRUE(scene().HasOperation(std::string("AudioManager.") + c.operation));
  EXPECT_FALSE(audio().PlayByName("hit01"));  // a source, not an operation
  EXPECT_FALSE(audio().PlayByName(""));
  EXPECT_FALSE(audio().PlayByName("Hit01Play "));
}

}  // namespace
}  // namespace tb
