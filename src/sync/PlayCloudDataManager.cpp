/*
 * Saves and reads one named saved game through the cloud service, as chains of asynchronous
 * completions. A save opens the game and commits the bytes; a load opens it, reads it and leaves
 * the text in loadedData. isProcessing is the shared busy flag that callers test or wait on, so
 * each path that ends an operation has to clear it. Completions hold a weak token and do nothing
 * once the instance has been discarded.
 */
#include "sync/PlayCloudDataManager.h"

#include "platform/CloudService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"

namespace tb {

namespace {
std::unique_ptr<PlayCloudDataManager>& Slot() {
  static std::unique_ptr<PlayCloudDataManager> instance;
  return instance;
}
CloudService* Cloud() { return Svc().cloud; }
}  // namespace

PlayCloudDataManager::PlayCloudDataManager() = default;

PlayCloudDataManager& PlayCloudDataManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new PlayCloudDataManager());
  return *slot;
}

// Destroying the instance also drops its alive_ token, so completions still pending return before
// touching its members.
void PlayCloudDataManager::Discard() { Slot().reset(); }

std::vector<std::uint8_t> PlayCloudDataManager::StringToBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string PlayCloudDataManager::BytesToString(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

void PlayCloudDataManager::InitiatePlayGames() {
  if (isSetting || !Cloud()) return;
  CloudConfig config;
  config.savedGames = true;
  Cloud()->Configure(config);
  isSetting = true;
}

void PlayCloudDataManager::Login() {
  if (Cloud()) Cloud()->SignIn({});
}

bool PlayCloudDataManager::isAuthenticated() const { return Cloud() && Cloud()->IsAuthenticated(); }

void PlayCloudDataManager::LoginMessage() { MessageManager::Show(toast::kSignIn); }

void PlayCloudDataManager::SaveToCloud(const std::string& text) {
  if (!Cloud()) return;
  // The request keeps its own copy of the text until the commit.
  auto copy = std::make_shared<const std::string>(text);
  if (isAuthenticated()) {
    OpenAndCommit(copy);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  Cloud()->SignIn([this, alive, copy](bool success) {
    if (alive.expired() || !success) return;  // a failed sign-in saves nothing, silently
    OpenAndCommit(copy);
  });
}

// Raises the busy flag for the whole open and commit. It falls on a failed open or when the commit
// completes, whatever its status.
void PlayCloudDataManager::OpenAndCommit(std::shared_ptr<const std::string> text) {
  isProcessing = true;
  std::weak_ptr<int> alive = alive_;
  Cloud()->Open(m_saveFileName, [this, alive, text](CloudStatus status, SavedGame game) {
    if (alive.expired()) return;
    if (status != CloudStatus::Success) {
      LogLine("Error opening Saved Game " + std::string(CloudStatusName(status)));
      isProcessing = false;
      return;
    }
    Cloud()->Commit(game, StringToBytes(*text), [this, alive](CloudStatus commit) {
      if (alive.expired()) return;
      isProcessing = false;
      if (commit != CloudStatus::Success) LogLine("Error Saving " + std::string(CloudStatusName(commit)));
    });
  });
}

// The callback is never given false: a failed sign-in, or an operation still under way, means it
// is not called at all. Callers must not wait for an answer.
void PlayCloudDataManager::LoadLogin(std::function<void(bool)> callback) {
  if (!Cloud()) return;
  std::weak_ptr<int> alive = alive_;
  Cloud()->SignIn([this, alive, callback = std::move(callback)](bool success) {
    if (alive.expired()) return;
    if (success && isAuthenticated() && !isProcessing && callback) callback(true);
  });
}

// Expects the caller to have raised isProcessing and only clears it. The old text is dropped
// first, so a failed read cannot pass for a fresh result.
void PlayCloudDataManager::SettingOpenWithAutomaticConflictResolution() {
  loadedData.reset();
  if (!Cloud()) {
    isProcessing = false;
    return;
  }
  std::weak_ptr<int> alive = alive_;
  Cloud()->Open(m_saveFileName, [this, alive](CloudStatus status, SavedGame game) {
    if (alive.expired()) return;
    if (status != CloudStatus::Success) {
      LogLine("Error opening Saved Game " + std::string(CloudStatusName(status)));
      isProcessing = false;
      return;
    }
    Cloud()->Read(game, [this, alive](CloudStatus read, std::vector<std::uint8_t> bytes) {
      if (alive.expired()) return;
      if (read == CloudStatus::Success) {
        if (bytes.empty())
          LogLine("No Data saved to the cloud");
        else
          loadedData = BytesToString(bytes);
      } else {
        LogLine("Error reading Saved Game " + std::string(CloudStatusName(read)));
      }
      // Reached after a good, an empty and a failed read alike. The load routine loops until this
      // flag falls and would otherwise keep waiting.
      isProcessing = false;
    });
  });
}

}  // namespace tb
