#pragma once
#include <cstdint>
#include <memory>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Sign-in at the start of the battle scene, the leaderboard of the
/// player's attack damage and the achievement screen button.
class GooglePlayServiceManager : public Controller {
public:
  static Instance<GooglePlayServiceManager> instance;

  GooglePlayServiceManager();
  ~GooglePlayServiceManager() override;
  void Awake() override;
  void Start() override;

  double attackSum = 0;  ///< The last leaderboard score computed.

  /// The second configuration (id token, e-mail, server auth code) and
  /// activation; called by the title's touch, before any battle scene exists.
  static void GoogleLoginInit();
  /// Signs in; toast 26 when it fails.
  void Login();
  bool isAuthenticated() const;
  /// Reports the attack score to the leaderboard, then shows it (signs in first when signed out).
  void ShowRankingUI();
  /// Signs in when signed out; the service offers no achievement screen otherwise.
  void ShowAchivementUI();

  /// The leaderboard score from the records (also what ShowRankingUI stores in attackSum).
  double AttackScore() const;
  /// A score as the leaderboard takes it: truncated toward zero, held inside the 64-bit range.
  static std::int64_t ScoreToReport(double score);

private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tb
