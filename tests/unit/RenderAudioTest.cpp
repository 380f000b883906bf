// The SDL_mixer sound service on SDL's dummy audio driver (no sound card):
// every effect and track on its own channel, one-shots sharing a pool, and
// silence when no device opens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "CapturedLog.h"
#include "ScratchDir.h"
#include "render/MixerAudio.h"

namespace tb {
namespace {

using State = MixerAudio::State;
using test::ScratchDir;

/// A mono 16-bit WAV of a quiet tone lasting `seconds`.
void WriteWav(const std::string& path, double seconds) {
  const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
  std::string out;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  out += "RIFF";
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.1))));
  test::WriteBytes(path, out);
}

/// The dummy driver for the life of the object, whatever the environment says.
class AudioDriver {
public:
  explicit AudioDriver(const char* driver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

private:
  bool had_ = false;
  std::string old_;
};

class RenderAudio : public ::testing::Test {
protected:
  RenderAudio() {
    std::filesystem::create_directories(assets.File("sounds"));
    std::filesystem::create_directories(assets.File("music"));
    WriteWav(assets.File("sounds/hit01.wav"), 2.0);
    WriteWav(assets.File("sounds/gachaOpen.wav"), 2.0);
    WriteWav(assets.File("music/BGMMain.wav"), 1.0);
    WriteWav(assets.File("music/BGMBoss.wav"), 1.0);
    test::WriteBytes(assets.File("sounds/readme.txt"), "not a sound");
  }
  ScratchDir assets;
  AudioDriver driver{"dummy"};
};

TEST_F(RenderAudio, LoadsEverySoundAndTrack) {
  MixerAudio mixer;
  ASSERT_TRUE(mixer.Open(assets.Path()));
  EXPECT_EQ(mixer.effectCount(), 2u);
  EXPECT_EQ(mixer.trackCount(), 2u);
  mixer.PlayEffect("hit01");
  EXPECT_EQ(mixer.EffectState("hit01"), State::Playing);
  EXPECT_EQ(mixer.EffectState("gachaOpen"), State::Silent);
}

TEST_F(RenderAudio, APausedTrackWaitsWhileAnotherPlays) {
  MixerAudio mixer;
  ASSERT_TRUE(mixer.Open(assets.Path()));
  mixer.PlayMusic("BGMMain");
  mixer.PauseMusic("BGMMain");  // the boss fight begins
  mixer.PlayMusic("BGMBoss");
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Paused);
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Playing);
  mixer.StopMusic("BGMBoss");  // and ends
  mixer.UnpauseMusic("BGMMain");
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Silent);
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Playing);
  mixer.StopAllMusic();
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Silent);
}

TEST_F(RenderAudio, ATrackAskedForWhileItDecodesStartsAsAskedOnceDecoded) {
  MixerAudio mixer;
  ASSERT_TRUE(mixer.Open(assets.Path()));
  mixer.PlayMusic("BGMMain");  // asked for at once: still decoding
  mixer.PlayMusic("BGMBoss");
  mixer.PauseMusic("BGMBoss");
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Playing);
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Paused);
  mixer.Settle();  // both decoded and started: the states are the channels' own now
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Playing);
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Paused);
  mixer.UnpauseMusic("BGMBoss");
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Playing);
  mixer.StopAllMusic();
  mixer.PlayMusic("BGMMain");  // decoded once: it plays at once
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Playing);
  EXPECT_EQ(mixer.MusicState("BGMBoss"), State::Silent);
}

TEST_F(RenderAudio, OneShotsOverlapWithoutCuttingTheEffects) {
  MixerAudio mixer;
  ASSERT_TRUE(mixer.Open(assets.Path()));
  mixer.PlayEffect("hit01");
  for (int i = 0; i < MixerAudio::kPoolChannels + 3; ++i) mixer.PlayOneShot("audiogache", "gachaOpen", 0.7f);
  EXPECT_EQ(mixer.EffectState("hit01"), State::Playing);  // its own channel is never lent out
}

TEST_F(RenderAudio, AMissingFileIsLoggedOnceAndStaysSilent) {
  test::CapturedLog log;
  MixerAudio mixer;
  ASSERT_TRUE(mixer.Open(assets.Path()));
  for (int i = 0; i < 3; ++i) {
    mixer.PlayEffect("coinMany");
    mixer.PlayMusic("BGMGoldSword");
  }
  EXPECT_EQ(log.Count("no sound file for coinMany"), 1);
  EXPECT_EQ(log.Count("no music file for BGMGoldSword"), 1);
  EXPECT_EQ(mixer.MusicState("BGMGoldSword"), State::Silent);
}

TEST(RenderAudioNoDevice, PlaysSilentlyWhenNoDeviceOpens) {
  test::CapturedLog log;
  AudioDriver none("no-such-driver");
  ScratchDir assets;
  MixerAudio mixer;
  EXPECT_FALSE(mixer.Open(assets.Path()));
  EXPECT_FALSE(mixer.open());
  mixer.PlayEffect("hit01");  // nothing happens, nothing breaks
  mixer.PlayMusic("BGMMain");
  EXPECT_EQ(mixer.MusicState("BGMMain"), State::Silent);
  EXPECT_EQ(log.Count("plays silently"), 1);
}

}  // namespace
}  // namespace tb
