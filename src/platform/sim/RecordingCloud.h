#pragma once
#include <string>
#include <vector>

#include "platform/CloudService.h"

namespace tb {

/// The desktop's stand-in for the cloud game service: it answers nothing and
/// writes down every call, so tests and the scenario command `cloud` can
/// read back what the game reported.
class RecordingCloud final : public CloudService {
public:
  struct Report {
    std::string achievementId;
    double progress;
  };
  struct Score {
    std::string leaderboardId;
    long long score;
  };

  void ReportProgress(const std::string& achievementId, double progress) override {
    reports_.push_back({achievementId, progress});
  }
  void ReportScore(const std::string& leaderboardId, long long score) override {
    scores_.push_back({leaderboardId, score});
  }
  void InitiatePlayGames() override { calls_.push_back("InitiatePlayGames"); }
  void Login() override { calls_.push_back("Login"); }
  void GoogleLoginInit() override { calls_.push_back("GoogleLoginInit"); }

  const std::vector<Report>& reports() const { return reports_; }  ///< Achievement reports, in order.
  const std::vector<Score>& scores() const { return scores_; }     ///< Leaderboard scores, in order.
  const std::vector<std::string>& calls() const { return calls_; }  ///< The sign-in calls, by name.

private:
  std::vector<Report> reports_;
  std::vector<Score> scores_;
  std::vector<std::string> calls_;
};

}  // namespace tb
