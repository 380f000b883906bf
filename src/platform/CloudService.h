#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsyncService.h"

namespace tb {

/// How a saved-game request ended.
enum class CloudStatus { Success, Timeout, InternalError, AuthenticationError, BadInput };
/// The status's name as the log lines print it ("Success", "Timeout", …).
std::string_view CloudStatusName(CloudStatus status);

/// What the game asks of the client when it configures it.
struct CloudConfig {
  bool savedGames = true;       ///< The saved game is used.
  bool idToken = false;         ///< Ask for an id token.
  bool email = false;           ///< Ask for the e-mail address.
  bool serverAuthCode = false;  ///< Ask for a server auth code.
  bool forceRefresh = false;    ///< Refresh the auth code on every sign-in.
  bool debugLog = false;        ///< The client's own debug lines.
};

/// An opened saved game: what a commit or a read refers to.
struct SavedGame {
  std::string name;     ///< "game_save_data".
  bool isOpen = false;  ///< Set by a successful open.
};

/// The cloud game service: sign-in, one saved game per name, a leaderboard
/// and achievements. Every request completes later, on the game's own frame
/// loop (Pump, see AsyncService), never inside the call that started it nor on
/// another thread. The desktop's service is platform/sim/LocalCloudService.h.
class CloudService : public AsyncService {
public:
  virtual ~CloudService() = default;

  /// Configures the client; a later call replaces the configuration.
  virtual void Configure(const CloudConfig& config) = 0;
  /// Makes this client the one the game's social calls go to.
  virtual void Activate() = 0;
  /// The name of the active platform (logged at start-up).
  virtual std::string PlatformName() const = 0;

  virtual bool IsAuthenticated() const = 0;
  /// Signs the local player in; `done(true)` once signed in.
  virtual void SignIn(std::function<void(bool)> done) = 0;

  /// Opens the saved game `name` (created empty when it never existed),
  /// from the cache or the network, resolving a conflict in favour of the
  /// copy with the longest played time.
  virtual void Open(const std::string& name, std::function<void(CloudStatus, SavedGame)> done) = 0;
  /// Replaces the content of an opened saved game (an empty metadata change).
  virtual void Commit(const SavedGame& game, std::vector<std::uint8_t> bytes, std::function<void(CloudStatus)> done) = 0;
  /// Reads the content of an opened saved game (empty when never written).
  virtual void Read(const SavedGame& game, std::function<void(CloudStatus, std::vector<std::uint8_t>)> done) = 0;

  /// Reports a score to a leaderboard; `done(success)`.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  /// Reports progress (0 to 100) toward an achievement; nothing is awaited.
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
  /// Shows the service's leaderboard screen.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

/// The service's ids for this game (configuration issued by the service).
inline constexpr const char* leaderboard_normalattackdamage = "leaderboard_normalattackdamage";
inline constexpr const char* achievement_clear_stage_10 = "achievement_clear_stage_10";
inline constexpr const char* achievement_clear_stage_20 = "achievement_clear_stage_20";
inline constexpr const char* achievement_clear_stage_30 = "achievement_clear_stage_30";

}  // namespace tb
