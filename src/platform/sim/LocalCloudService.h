#pragma once
#include <map>
#include <optional>

#include "platform/CloudService.h"

namespace tb {

/// The cloud service on this machine: each saved game is a file of the same
/// name in the player's data directory, replaced atomically on every commit;
/// leaderboard scores and achievement reports are recorded in memory. Every
/// request completes a few frames later through Pump(), as a network service
/// would, and a test can make any step fail with any status.
class LocalCloudService : public CloudService {
public:
  /// The steps a test can make fail.
  enum class Step { SignIn, Open, Read, Commit, ReportScore };

  /// Game time between a request and its completion.
  static constexpr double kDelaySeconds = 0.1;

  struct Report {
    std::string achievementId;
    double progress;
  };
  struct Score {
    std::string leaderboardId;
    std::int64_t score;
  };

  /// `directory`: where the saved games live (the player's data directory).
  explicit LocalCloudService(std::string directory = {});
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  /// Whether a commit waits for its file to reach the disk (true unless a run's files need not outlive it).
  void SetDurable(bool durable) { durable_ = durable; }

  void Configure(const CloudConfig& config) override;
  void Activate() override;
  std::string PlatformName() const override { return "LocalCloudService"; }
  bool IsAuthenticated() const override { return signedIn_; }
  void SignIn(std::function<void(bool)> done) override;
  void Open(const std::string& name, std::function<void(CloudStatus, SavedGame)> done) override;
  void Commit(const SavedGame& game, std::vector<std::uint8_t> bytes, std::function<void(CloudStatus)> done) override;
  void Read(const SavedGame& game, std::function<void(CloudStatus, std::vector<std::uint8_t>)> done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ReportProgress(const std::string& achievementId, double progress) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void Pump(double dt) override;

  // What tests set and read.
  /// Makes every later `step` end with `status` (a failed sign-in or score report ends false).
  void Fail(Step step, CloudStatus status) { failures_[step] = status; }
  void ClearFailures() { failures_.clear(); }
  void SignOut() { signedIn_ = false; }
  /// The saved game's file.
  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }
  /// Requests not yet completed.
  size_t pending() const { return pending_.size(); }
  const std::vector<Report>& reports() const { return reports_; }
  const std::vector<Score>& scores() const { return scores_; }
  /// Leaderboard screens shown, by id.
  const std::vector<std::string>& leaderboardsShown() const { return shown_; }
  /// Configuration and sign-in calls in order ("Configure:SavedGames", "SignIn", "Activate").
  const std::vector<std::string>& calls() const { return calls_; }
  const CloudConfig& config() const { return config_; }

private:
  /// The status a step ends with now.
  CloudStatus Outcome(Step step) const;
  void Later(std::function<void()> fn);

  struct Pending {
    double due;  ///< Game time of the completion.
    std::function<void()> fn;
  };
  std::string directory_;
  bool durable_ = true;
  CloudConfig config_;
  bool signedIn_ = false;
  double now_ = 0;  ///< Game time pumped so far.
  std::vector<Pending> pending_;
  std::map<Step, CloudStatus> failures_;
  std::vector<Report> reports_;
  std::vector<Score> scores_;
  std::vector<std::string> shown_;
  std::vector<std::string> calls_;
};

}  // namespace tb
