#pragma once
#include <string>

namespace tb {

/// The cloud game service: sign-in, achievements and the leaderboard (the
/// saved game comes with the save work). The desktop has none; its stand-in
/// (platform/sim/RecordingCloud.h) records what the game reported.
class CloudService {
public:
  virtual ~CloudService() = default;
  /// Reports progress (0 to 100) toward an achievement.
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
  /// Posts `score` to the leaderboard `leaderboardId`.
  virtual void ReportScore(const std::string& leaderboardId, long long score) = 0;

  // The title's touch starts the sign-in with these three, in this order.
  virtual void InitiatePlayGames() = 0;  ///< Sets up the Play Games client.
  virtual void Login() = 0;              ///< Signs the player in.
  virtual void GoogleLoginInit() = 0;    ///< Readies the leaderboard side.
};

/// The stage achievements' ids (configuration of the cloud service).
inline constexpr const char* achievement_clear_stage_10 = "achievement_clear_stage_10";
inline constexpr const char* achievement_clear_stage_20 = "achievement_clear_stage_20";
inline constexpr const char* achievement_clear_stage_30 = "achievement_clear_stage_30";

}  // namespace tb
