/*
 * Keeps a list of the music that should be sounding in step with the calls it passes on to the
 * backend. The list belongs to the tracker, so it outlasts a change of backend: SetBackend plays
 * it again on the new one.
 */
#include "app/MusicTracker.h"

#include <algorithm>

namespace tb {

MusicTrack* MusicTracker::Find(const std::string& track) {
  auto it = std::find_if(sounding_.begin(), sounding_.end(), [&](const MusicTrack& t) { return t.name == track; });
  return it == sounding_.end() ? nullptr : &*it;
}

void MusicTracker::PlayMusic(const std::string& track) {
  // Playing a track again starts it over, unpaused.
  if (MusicTrack* t = Find(track)) t->paused = false;
  else sounding_.push_back({track, false});
  backend_->PlayMusic(track);
}

void MusicTracker::StopMusic(const std::string& track) {
  std::erase_if(sounding_, [&](const MusicTrack& t) { return t.name == track; });
  backend_->StopMusic(track);
}

void MusicTracker::PauseMusic(const std::string& track) {
  // A track that is not in the list is not added by a pause, yet the backend still gets the call.
  if (MusicTrack* t = Find(track)) t->paused = true;
  backend_->PauseMusic(track);
}

void MusicTracker::UnpauseMusic(const std::string& track) {
  if (MusicTrack* t = Find(track)) t->paused = false;
  backend_->UnpauseMusic(track);
}

void MusicTracker::SetBackend(AudioService* backend) {
  backend_ = backend;
  for (const MusicTrack& t : sounding_) {
    // A paused track is started first and paused after, so the new backend has it when the pause
    // arrives.
    backend_->PlayMusic(t.name);
    if (t.paused) backend_->PauseMusic(t.name);
  }
}

void MusicTracker::StopAll() {
  std::vector<MusicTrack> gone;
  // The list is already empty when the backend gets its first stop; the loop walks the swapped-out
  // tracks.
  gone.swap(sounding_);
  for (const MusicTrack& t : gone) backend_->StopMusic(t.name);
}

}  // namespace tb
