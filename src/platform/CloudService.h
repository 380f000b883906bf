#pragma once
#include <string>
#include <vector>

namespace tb {

/// The cloud game service (achievements now; sign-in, the saved game and
/// the leaderboard come with the save work). The desktop stand-in records
/// what the game reported so tests and tools can read it back.
class CloudService {
public:
  struct Report {
    std::string achievementId;
    double progress;
  };
  virtual ~CloudService() = default;
  /// Reports progress (0 to 100) toward an achievement.
  virtual void ReportProgress(const std::string& achievementId, double progress) {
    reports_.push_back({achievementId, progress});
  }
  const std::vector<Report>& reports() const { return reports_; }

  // The title's touch starts the sign-in; the stand-in records the calls in order.
  virtual void InitiatePlayGames() { calls_.push_back("InitiatePlayGames"); }  ///< Sets up the Play Games client.
  virtual void Login() { calls_.push_back("Login"); }                          ///< Signs the player in.
  virtual void GoogleLoginInit() { calls_.push_back("GoogleLoginInit"); }      ///< Readies the leaderboard side.
  const std::vector<std::string>& calls() const { return calls_; }             ///< The sign-in calls so far.

private:
  std::vector<Report> reports_;
  std::vector<std::string> calls_;  ///< Sign-in calls, by name.
};

/// The stage achievements' ids (configuration of the cloud service).
inline constexpr const char* achievement_clear_stage_10 = "achievement_clear_stage_10";
inline constexpr const char* achievement_clear_stage_20 = "achievement_clear_stage_20";
inline constexpr const char* achievement_clear_stage_30 = "achievement_clear_stage_30";

}  // namespace tb
