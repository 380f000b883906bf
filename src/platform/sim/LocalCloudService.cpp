/*
 * Plays a cloud service from local files and memory, finishing requests on game time. SignIn,
 * Open, Commit, Read and ReportScore queue a closure through Later, and Pump runs it once due. The
 * closures ask Outcome only when they run, so a failure set after the request still applies to it.
 * Commit and Read refuse a SavedGame that is not open, so a successful Open comes first. The other
 * calls are recorded at once.
 */
#include "platform/sim/LocalCloudService.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tb {

LocalCloudService::LocalCloudService(std::string directory) : directory_(std::move(directory)) {}

void LocalCloudService::Configure(const CloudConfig& config) {
  config_ = config;
  // Options are appended in a fixed order, for example "Configure:NoSavedGames+IdToken+Email".
  std::string call = "Configure:";
  call += config.savedGames ? "SavedGames" : "NoSavedGames";
  if (config.idToken) call += "+IdToken";
  if (config.email) call += "+Email";
  if (config.serverAuthCode) call += "+ServerAuthCode";
  calls_.push_back(call);
}

void LocalCloudService::Activate() { calls_.push_back("Activate"); }

// A failure set for a step is not used up here; it holds until it is replaced or cleared.
CloudStatus LocalCloudService::Outcome(Step step) const {
  auto it = failures_.find(step);
  return it == failures_.end() ? CloudStatus::Success : it->second;
}

void LocalCloudService::Later(std::function<void()> fn) {
  // A hair under the delay, so six 1/60 s frames are enough whatever the rounding.
  pending_.push_back({now_ + kDelaySeconds - 1e-9, std::move(fn)});
}

void LocalCloudService::Pump(double dt) {
  now_ += dt;
  // A completion may start the next request; that one joins the queue and waits its own delay.
  std::vector<Pending> due;
  // Due entries are moved out before any runs, because a completion that calls Later grows
  // `pending_` and would invalidate the iterator. They run in the order they were requested.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.fn();
}

void LocalCloudService::SignIn(std::function<void(bool)> done) {
  calls_.push_back("SignIn");
  Later([this, done = std::move(done)] {
    // A failed sign-in also ends a session that was already signed in.
    signedIn_ = Outcome(Step::SignIn) == CloudStatus::Success;
    if (done) done(signedIn_);
  });
}

void LocalCloudService::Open(const std::string& name, std::function<void(CloudStatus, SavedGame)> done) {
  Later([this, name, done = std::move(done)] {
    // Being signed out comes before any failure set for Open. A leading dot rules out "..", and
    // the slash check rules out subdirectories.
    CloudStatus status = signedIn_ ? Outcome(Step::Open) : CloudStatus::AuthenticationError;
    // A name that could leave the directory is not a saved game.
    if (status == CloudStatus::Success && (name.empty() || name.find('/') != std::string::npos || name[0] == '.'))
      status = CloudStatus::BadInput;
    done(status, SavedGame{name, status == CloudStatus::Success});
  });
}

void LocalCloudService::Commit(const SavedGame& game, std::vector<std::uint8_t> bytes,
                               std::function<void(CloudStatus)> done) {
  // The closure owns the bytes, so the caller's buffer need not outlive the delay.
  Later([this, game, bytes = std::move(bytes), done = std::move(done)] {
    CloudStatus status = game.isOpen ? Outcome(Step::Commit) : CloudStatus::BadInput;
    if (status == CloudStatus::Success) {
      std::string error;
      if (!WriteFileAtomically(PathOf(game.name),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                               durable_)) {
        // The reason goes to the log alone; the caller sees just InternalError.
        LogLine("saved game: " + error);
        status = CloudStatus::InternalError;
      }
    }
    done(status);
  });
}

void LocalCloudService::Read(const SavedGame& game, std::function<void(CloudStatus, std::vector<std::uint8_t>)> done) {
  Later([this, game, done = std::move(done)] {
    CloudStatus status = game.isOpen ? Outcome(Step::Read) : CloudStatus::BadInput;
    std::vector<std::uint8_t> bytes;
    if (status == CloudStatus::Success) {
      std::string text, error;
      bool missing = false;
      if (!ReadWholeFile(PathOf(game.name), text, missing, error)) {
        LogLine("saved game: " + error);
        status = CloudStatus::InternalError;
      } else {
        bytes.assign(text.begin(), text.end());
      }
    }
    // The vector is empty on failure, but also for an empty file, so callers must go by the
    // status.
    done(status, std::move(bytes));
  });
}

void LocalCloudService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
  Later([this, score, leaderboardId, done = std::move(done)] {
    // A score reported while signed out is dropped, not kept for later. `done` may be empty here,
    // as in SignIn, while Open, Commit and Read call theirs unchecked.
    bool ok = signedIn_ && Outcome(Step::ReportScore) == CloudStatus::Success;
    if (ok) scores_.push_back({leaderboardId, score});
    if (done) done(ok);
  });
}

void LocalCloudService::ReportProgress(const std::string& achievementId, double progress) {
  // Recorded whether or not the player is signed in, with repeated reports kept as separate
  // entries.
  reports_.push_back({achievementId, progress});
}

void LocalCloudService::ShowLeaderboardUI(const std::string& leaderboardId) { shown_.push_back(leaderboardId); }

}  // namespace tb
