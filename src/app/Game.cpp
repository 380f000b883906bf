#include "app/Game.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <unistd.h>

#include "app/MainScene.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/SqliteSettingsStore.h"
#include "sync/PlayCloudDataManager.h"

namespace tb {

Game::~Game() {
  Stop();
  PlayCloudDataManager::Discard();
  Svc() = Services{};
}

std::string Game::FindGameDataDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "data";
    if (fs::exists(beside / "gamedata.json", ec)) return beside.string();
  }
  return TAPBLADE_SOURCE_DATA_DIR;
}

void Game::InstallServices() {
  Services& s = Svc();
  s.store = store_.get();
  s.random = &random_;
  s.clock = &clock_;
  s.localization = &localization_;
  s.gameData = &gameData_;
  s.log = &log_;
  s.device = &device_;
  s.ads = &ads_;
  s.sounds = &sounds_;
  s.audio = &music_;
  s.cloud = &cloud_;
  s.web = web_;
  s.dev = options_.dev;
  s.dataDir = options_.gameDataDir;
  s.playerDir = options_.dataDir;
  s.clipboard = clipboard_;
}

bool Game::Start(const GameOptions& options, std::string& error) {
  options_ = options;
  log_.SetEcho(options.echoLog);
  if (options_.gameDataDir.empty()) options_.gameDataDir = FindGameDataDir();
  if (options_.firstScene.empty()) options_.firstScene = "Main";
  if (!options_.systemLanguage.empty()) device_.SetSystemLanguage(options_.systemLanguage);

  std::string dir = ResolveDataDir(options_.dataDir, error);
  if (dir.empty()) return false;
  options_.dataDir = dir;
  if (!lock_.Acquire(dir, error)) return false;
  log_.OpenFile(dir + "/tapblade.log");
  if (!options_.seeded && options_.entropySeed) {
    std::random_device device;
    options_.seed = (static_cast<unsigned long long>(device()) << 32) | device();
    options_.seeded = true;
    log_.Line("random draws seeded with " + std::to_string(options_.seed) + " (replay with --seed " +
              std::to_string(options_.seed) + ")");
  }
  if (options_.seeded) random_.Seed(options_.seed);

  if (options_.memoryStore)
    store_ = std::make_unique<MemorySettingsStore>();
  else
    store_ = SqliteSettingsStore::Open(StorePath(dir), error,
                                       options_.storeVfs.empty() ? nullptr : options_.storeVfs.c_str(),
                                       options_.disposableStore);
  if (!store_) return false;
  cloud_.SetDirectory(dir);
  // A run whose store lives in memory keeps nothing: its saved games need not reach the disk either.
  cloud_.SetDurable(!options_.memoryStore);
  PlayCloudDataManager::Discard();  // a new run signs in and opens the saved game afresh

  if (!gameData_.Load(options_.gameDataDir + "/gamedata.json", error)) return false;
  if (!localization_.Load(options_.gameDataDir, "Localization", error)) return false;

  InstallServices();
  if (!options_.buildScene) return true;
  return BuildScene(options_.firstScene, error);
}

bool Game::BuildScene(const std::string& name, std::string& error) {
  scene_ = BuildSceneByName(name, options_, error);
  if (!scene_) {
    sceneName_.clear();
    return false;
  }
  sceneName_ = name;
  lastScene_ = name;
  scene_->SetStartOfFrame([this] { store_->BeginFrame(); });
  scene_->SetEndOfFrame([this] { store_->EndFrame(); });
  clock_.SetGameTime(totalSeconds());
  // Every Awake and Start of the scene: one start-up step, one transaction.
  StoreTransaction startUp(*store_);
  try {
    scene_->Begin();
  } catch (const std::logic_error& e) {
    // A controller read before its Awake, or one the scene lacks (see Instance).
    scene_->ReportBuildError(e.what());
  }
  // A layout and its controllers that do not fit together fail the build, with every fault named.
  if (!scene_->buildErrors().empty()) {
    error = "scene " + name + " does not fit its layout:";
    for (const std::string& e : scene_->buildErrors()) error += "\n  " + e;
    scene_.reset();
    sceneName_.clear();
    return false;
  }
  return true;
}

void Game::SetAudio(AudioService* audio) {
  audio_ = audio ? audio : &silentAudio_;
  music_.SetBackend(audio_);
}

void Game::SetClipboard(Clipboard* clipboard) {
  clipboard_ = clipboard ? clipboard : &memoryClipboard_;
  Svc().clipboard = clipboard_;
}

void Game::SetWeb(WebService* web) {
  web_ = web ? web : &curlWeb_;
  Svc().web = web_;
}

bool Game::Restart(std::string& error) {
  std::string name = lastScene_.empty() ? options_.firstScene : lastScene_;
  Stop();
  device_.ClearQuit();
  return BuildScene(name, error);
}

bool Game::LoadScene(const std::string& name, std::string& error) {
  Stop();
  return BuildScene(name, error);
}

void Game::Stop() {
  if (!scene_) return;
  {
    // What the controllers write as they go is one transaction.
    StoreTransaction teardown(*store_);
    scene_.reset();
  }
  sceneName_.clear();
  music_.StopAll();  // the scene's music goes with it
}

const FrameResult& Game::RunFrame() {
  FrameResult& r = frameResult_;  // assigned in place: its texts and lists keep their storage
  r.sceneChanged = false;
  if (scene_) {
    store_->Idle();  // between frames: a checkpoint never lands inside a frame's commit
    ++totalFrames_;
    clock_.SetGameTime(totalSeconds());
    scene_->RunFrame();
    // A scene change asked for during the frame happens between frames, as a scene load does.
    std::string next = device_.TakeSceneRequest();
    if (!next.empty()) {
      std::string error;
      if (!LoadScene(next, error)) log_.Line("cannot load scene " + next + ": " + error);
      r.sceneChanged = true;
    }
  }
  r.quit = device_.quitRequested();
  r.scene = sceneName_;
  r.openUrls = device_.TakeOpenedUrls();
  if (r.music != music_.sounding()) r.music = music_.sounding();  // the same tracks nearly every frame
  return r;
}

FrameResult Game::Close() {
  if (scene_ && !device_.quitRequested()) {
    scene_->input().Push({InputEvent::Kind::Close, {}, {}});
    FrameResult r = RunFrame();
    if (r.quit) return r;
  }
  // Nothing in the scene took the close: every value is in the store; force it onto the disk.
  if (store_) {
    StoreTransaction exitPath(*store_);
    store_->Save();
  }
  device_.Quit();
  FrameResult r;
  r.quit = true;
  r.scene = sceneName_;
  r.openUrls = device_.TakeOpenedUrls();
  if (r.music != music_.sounding()) r.music = music_.sounding();  // the same tracks nearly every frame
  return r;
}

}  // namespace tb
