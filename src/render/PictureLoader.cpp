#include "render/PictureLoader.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tb {

PictureLoader::PictureLoader(const std::string& assetsDir) : assetsDir_(assetsDir) {
#ifdef __GLIBC__
  // glibc would give each helper a heap of its own, which keeps the freed
  // pixels of the decoded pictures for good (6 MB measured): the few threads
  // that allocate share one heap instead.
  mallopt(M_ARENA_MAX, 1);
#endif
#ifndef __EMSCRIPTEN__
  // SDL works out the CPU's features lazily and not thread-safely: decoders
  // asking at once can leave SSE2 unseen for the whole run (and the mixer then
  // has no sample converter). Asked once here, before any helper starts.
  SDL_HasSSE2();
  threads_.emplace_back([this] {
    SpriteAtlas::Prepared packed = SpriteAtlas::Prepare(assetsDir_ + "/sprites", assetsDir_ + "/manifest.json");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const SpriteAtlas::Prepared::Later& l : packed.onDemand) later_[l.name] = l;
      atlas_ = std::move(packed);
      atlasReady_ = true;
      for (const auto& [shown, hidden] : pendingScenes_) QueueNames(shown, hidden);
      pendingScenes_.clear();
    }
    changed_.notify_all();
    Work();
  });
  for (unsigned i = 1; i < kHelpers; ++i) threads_.emplace_back([this] { Work(); });
#endif
}

PictureLoader::~PictureLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (auto& [path, job] : jobs_) SDL_FreeSurface(job.surface);
}

SpriteAtlas::Prepared PictureLoader::TakeAtlas() {
#ifdef __EMSCRIPTEN__
  if (atlasTaken_) return {};
  atlasTaken_ = true;
  return SpriteAtlas::Prepare(assetsDir_ + "/sprites", assetsDir_ + "/manifest.json");
#else
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return atlasReady_; });
  if (atlasTaken_) return {};
  atlasTaken_ = true;
  return std::move(atlas_);
#endif
}

void PictureLoader::AheadScene(const std::vector<std::string>& shown, const std::vector<std::string>& hidden) {
#ifndef __EMSCRIPTEN__
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (atlasReady_)
      QueueNames(shown, hidden);
    else
      pendingScenes_.emplace_back(shown, hidden);
  }
  changed_.notify_all();
#else
  (void)shown;
  (void)hidden;
#endif
}

void PictureLoader::QueueNames(const std::vector<std::string>& shown, const std::vector<std::string>& hidden) {
  for (const std::string& name : shown) {
    auto it = later_.find(name);
    if (it != later_.end()) Queue(it->second.path);
  }
  long long bytes = 0;
  for (const std::string& name : hidden) {
    auto it = later_.find(name);
    if (it != later_.end()) bytes += it->second.bytes > 0 ? it->second.bytes : kAheadBytes;  // unknown: too large
  }
  if (bytes > kAheadBytes) return;
  for (const std::string& name : hidden) {
    auto it = later_.find(name);
    if (it != later_.end()) Queue(it->second.path);
  }
}

void PictureLoader::Queue(const std::string& path) {
  if (jobs_.emplace(path, Job{}).second) queue_.push_back(path);
}

bool PictureLoader::Take(const std::string& path, SDL_Surface*& surface, std::string& error) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = jobs_.find(path);
  if (it == jobs_.end()) return false;
  if (it->second.state == Job::State::Queued) {
    // Nobody has begun it: this thread decodes it rather than wait in line.
    it->second.state = Job::State::Decoding;
    lock.unlock();
    std::string why;
    SDL_Surface* s = SpriteAtlas::Decode(path, why);
    lock.lock();
    it = jobs_.find(path);
    it->second.surface = s;
    it->second.error = std::move(why);
    it->second.state = Job::State::Done;
  }
  changed_.wait(lock, [&] { return it->second.state == Job::State::Done; });
  surface = it->second.surface;
  error = std::move(it->second.error);
  jobs_.erase(it);
  return true;
}

std::size_t PictureLoader::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void PictureLoader::DropUntaken() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (it->second.state == Job::State::Decoding) {
      ++it;
      continue;
    }
    SDL_FreeSurface(it->second.surface);
    it = jobs_.erase(it);  // a queued one's turn then finds no job and is passed over
  }
}

void PictureLoader::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string path = std::move(queue_.front());
    queue_.pop_front();
    auto it = jobs_.find(path);
    if (it == jobs_.end() || it->second.state != Job::State::Queued) continue;  // taken over by Take
    it->second.state = Job::State::Decoding;
    lock.unlock();
    std::string error;
    SDL_Surface* s = SpriteAtlas::Decode(path, error);
    lock.lock();
    it = jobs_.find(path);  // still there: only Take erases, and it waits for Done
    it->second.surface = s;
    it->second.error = std::move(error);
    it->second.state = Job::State::Done;
    changed_.notify_all();
  }
}

}  // namespace tb
