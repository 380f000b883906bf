#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/SpriteAtlas.h"

namespace tb {

/// Decodes pictures on helper threads ahead of their first draw, so the
/// window's start does not wait for them one after another: the atlas's
/// small pictures (decoded and packed) from the moment it is made, while the
/// display opens and the game starts, then any large picture asked for by
/// file (the pictures of the scene about to be drawn). Only the renderer's
/// thread makes textures; this hands it pixels. In a browser (no threads)
/// everything is decoded when asked for, as before.
class PictureLoader {
public:
  /// Starts packing the atlas of `assetsDir` (its sprites/ and manifest.json).
  explicit PictureLoader(const std::string& assetsDir);
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  const std::string& assetsDir() const { return assetsDir_; }
  /// The packed atlas, waiting for it; the first call takes it, later ones get an empty one.
  SpriteAtlas::Prepared TakeAtlas();
  /// Queues the pictures named `shown` that load when drawn for decoding, in
  /// that order, then the ones named `hidden` as well when all of those fit in
  /// kAheadBytes: a small scene's pictures decode ahead whole, a large one's
  /// shown ones only (its hidden panels may never open, and would be held
  /// decoded). Names not yet known wait for the atlas to be packed.
  void AheadScene(const std::vector<std::string>& shown, const std::vector<std::string>& hidden);
  /// The picture at `path` when it was queued: waits for it (or decodes it here when no helper has
  /// begun it) and hands over the surface (null with `error` when it did not load). False when it
  /// was never queued: the caller decodes it.
  bool Take(const std::string& path, SDL_Surface*& surface, std::string& error);
  /// Pictures queued and not yet taken.
  std::size_t waiting() const;
  /// Lets go of the pictures decoded ahead and never taken, and of those still queued (a scene
  /// went before it drew them); one a helper is decoding goes at the next call.
  void DropUntaken();

  static constexpr unsigned kHelpers = 3;  ///< Threads decoding the large pictures.
  static constexpr long long kAheadBytes = 8ll << 20;  ///< Hidden pictures decoded ahead at most.

private:
  struct Job {
    enum class State { Queued, Decoding, Done } state = State::Queued;
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  void Work();
  /// Queues the file of each name (the lock held, the atlas packed).
  void QueueNames(const std::vector<std::string>& shown, const std::vector<std::string>& hidden);
  void Queue(const std::string& path);

  std::string assetsDir_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Job> jobs_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  bool atlasReady_ = false, atlasTaken_ = false;
  SpriteAtlas::Prepared atlas_;
  std::map<std::string, SpriteAtlas::Prepared::Later, std::less<>> later_;  ///< By name, once packed.
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pendingScenes_;
  std::vector<std::thread> threads_;
};

}  // namespace tb
