#pragma once
#include <memory>
#include <string>

#include "app/FrameResult.h"
#include "app/MusicTracker.h"
#include "engine/Scene.h"
#include "platform/AudioService.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Device.h"
#include "platform/GameData.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/SoundLog.h"
#include "platform/WebService.h"
#include "platform/sim/LocalCloudService.h"
#include "platform/sim/SimulatedAds.h"

namespace tb {

/// What a front end asks for when it starts the game.
struct GameOptions {
  std::string dataDir;       ///< The player's data directory (store, log, lock); resolved if empty.
  std::string gameDataDir;   ///< data/ with game data, texts and layouts; found next to the binary if empty.
  unsigned long long seed = 0;
  bool seeded = false;
  /// Without a seed: true draws one from the device's entropy (the window and
  /// the console: every player draws their own numbers) and logs it so the
  /// session can be replayed with --seed; false keeps Random's fixed default
  /// (scripts stay reproducible).
  bool entropySeed = false;
  bool dev = false;          ///< Shows the developer panel.
  bool echoLog = true;       ///< Log lines also go to stderr.
  std::string firstScene = "Main";  ///< The scene the game opens in ("Title" for the window).
  bool buildScene = true;    ///< False: the services and the store only (the save commands).
  std::string systemLanguage;  ///< The device's language ("Korean", "English"); from the environment if empty.
  std::string storeVfs;      ///< An SQLite VFS for the store; the default one if empty (tests inject faults).
  bool memoryStore = false;  ///< The store lives only in memory (the simulator: nothing needs to survive the run).
  /// The data directory is removed when the run ends (a script's own temporary
  /// one): the store on disk need not wait for the disk (SqliteSettingsStore::Open).
  bool disposableStore = false;
  /// Layouts read once are kept for the next build of the scene (a restart,
  /// the tests' many games); the window, which builds each scene about once,
  /// does not hold the copy.
  bool keepLayouts = true;
};

/// One run of the game: the services, the player's store and the scene in
/// play. Every front end (window, scenario runner, simulator) drives one.
class Game {
public:
  Game() = default;
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Opens the data directory, the store, the game data and the texts, and
  /// builds the first scene (unless told not to). False with `error` set on
  /// anything that stops the game.
  bool Start(const GameOptions& options, std::string& error);
  /// Tears the scene down and builds it again on the same store, as a new start of the game does.
  bool Restart(std::string& error);
  /// Replaces the scene with the one named `name` (what a scene's own load request does after its frame).
  bool LoadScene(const std::string& name, std::string& error);
  /// The name of the scene in play ("" when none).
  const std::string& sceneName() const { return sceneName_; }
  /// Destroys the scene (the game has quit).
  void Stop();

  Scene* scene() { return scene_.get(); }
  bool running() const { return scene_ != nullptr; }
  /// Runs one frame and says what the front end must act on (the result is
  /// the game's own, overwritten by the next frame: a headless run goes
  /// through millions of frames and copying it out each time showed).
  const FrameResult& RunFrame();
  /// The player closes the window: the scene takes its exit path (the store
  /// written) within one frame; a scene without one is saved and quit here.
  FrameResult Close();
  /// True once the game asked to quit; the front end stops the scene then.
  bool quitRequested() const { return device_.quitRequested(); }

  SettingsStore& store() { return *store_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Device& device() { return device_; }
  SoundLog& sounds() { return sounds_; }
  SimulatedAds& ads() { return ads_; }
  /// The saved game, leaderboard and achievements on this machine.
  LocalCloudService& cloud() { return cloud_; }
  /// Replaces the web (a test's scripted one); null restores libcurl.
  void SetWeb(WebService* web);
  /// Replaces the audio backend (the window installs its mixer); null restores
  /// the silent one. The music that should be sounding starts on the new one.
  void SetAudio(AudioService* audio);
  /// Replaces the clipboard (the window installs the system's); null restores
  /// the one in memory.
  void SetClipboard(Clipboard* clipboard);
  /// The clipboard in memory that headless runs use.
  Clipboard& memoryClipboard() { return memoryClipboard_; }
  Localization& localization() { return localization_; }
  const GameOptions& options() const { return options_; }
  /// Game time summed over every scene of this run (the clock ages with it).
  double totalSeconds() const { return static_cast<double>(totalFrames_) / Scene::kFramesPerSecond; }
  /// Frames run over every scene of this run (what a recording's frame numbers count).
  long long frames() const { return totalFrames_; }

  /// The data/ directory next to the executable, or the source tree's.
  static std::string FindGameDataDir();

private:
  bool BuildScene(const std::string& name, std::string& error);
  void InstallServices();

  GameOptions options_;
  DataDirLock lock_;
  std::unique_ptr<SettingsStore> store_;
  Random random_;
  Clock clock_;
  Localization localization_;
  GameData gameData_;
  Log log_;
  Device device_;
  SimulatedAds ads_;
  SoundLog sounds_;
  AudioService silentAudio_;
  AudioService* audio_ = &silentAudio_;
  MusicTracker music_{&silentAudio_};  ///< What the game calls Svc().audio: passes on to audio_.
  LocalCloudService cloud_;
  CurlWeb curlWeb_;
  WebService* web_ = &curlWeb_;
  Clipboard memoryClipboard_;
  Clipboard* clipboard_ = &memoryClipboard_;
  std::unique_ptr<Scene> scene_;
  std::string sceneName_;
  std::string lastScene_;  ///< The scene a restart builds again.
  long long totalFrames_ = 0;
  FrameResult frameResult_;  ///< What the last RunFrame said.
};

}  // namespace tb
