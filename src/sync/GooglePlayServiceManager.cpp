/*
 * Signs the player in when the battle scene starts and reports the attack score to the leaderboard
 * on request. ShowRankingUI computes the score from the records, keeps it in attackSum, converts
 * it to a 64-bit integer and opens the leaderboard once the report has completed. GoogleLoginInit
 * is static and configures the cloud service before activating it, so it needs no instance of this
 * controller.
 */
#include "sync/GooglePlayServiceManager.h"

#include <cmath>
#include <limits>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/CloudService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/UpgradeManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/PlayCloudDataManager.h"

namespace tb {

Instance<GooglePlayServiceManager> GooglePlayServiceManager::instance{"GooglePlayServiceManager"};

GooglePlayServiceManager::GooglePlayServiceManager() = default;

GooglePlayServiceManager::~GooglePlayServiceManager() = default;

void GooglePlayServiceManager::Awake() {
  TB_OPERATION(GooglePlayServiceManager, ShowRankingUI);
  TB_OPERATION(GooglePlayServiceManager, ShowAchivementUI);
  scene().RegisterField("GooglePlayServiceManager.attackSum", [this] { return std::to_string(ScoreToReport(attackSum)); });
}

void GooglePlayServiceManager::Start() {
  // The battle screen's start signs in at once; this second try a second
  // later covers a sign-in that was still settling.
  Login();
  scene().scheduler().Invoke(this, "Login", 1.0, [this] { Login(); });
}

void GooglePlayServiceManager::GoogleLoginInit() {
  CloudService* cloud = Svc().cloud;
  LogLine("GPGS초기화");
  if (!cloud) return;
  CloudConfig config;
  config.savedGames = true;
  config.idToken = true;
  config.email = true;
  config.serverAuthCode = true;
  config.forceRefresh = false;
  config.debugLog = false;
  cloud->Configure(config);
  cloud->Activate();
  LogLine("GPGS초기화 Social.Active " + cloud->PlatformName());
}

bool GooglePlayServiceManager::isAuthenticated() const { return Svc().cloud && Svc().cloud->IsAuthenticated(); }

// The completion holds just the token, not this object, since a failure is announced through
// PlayCloudDataManager. A successful sign-in shows nothing.
void GooglePlayServiceManager::Login() {
  if (!Svc().cloud) return;
  std::weak_ptr<int> alive = alive_;
  Svc().cloud->SignIn([alive](bool success) {
    if (alive.expired() || success) return;
    PlayCloudDataManager::Instance().LoginMessage();
  });
}

double GooglePlayServiceManager::AttackScore() const {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const ItemData& items = *ItemData::itemData;
  const int attack5 = d.attack5BuffItem;
  // For a value other than 0 or 1 the last computed score is returned unchanged.
  if (attack5 != 0 && attack5 != 1) return attackSum;
  const double sword = items.SwordAttackFactor();
  const double w = d.attack * sword;
  const double b = attack5 == 1 ? static_cast<double>(d.adsAttckBuff) : 1.0;
  const double maxCritical = UpgradeManager::upgradeManager ? UpgradeManager::upgradeManager->maxCriticalNum : 1000;
  // Critical factors count once their probability has reached the maximum. With attack 100, sword
  // factor 2, buff 3 and superAttack 5 the score is 3000. A full criticalProbability with
  // criticalPower 4 makes it 12000, and a full superCriticalProbability with superCriticalPower 2
  // makes it 12000 * 2 * 10 = 240000.
  if (d.criticalProbability < maxCritical) return w * b * d.superAttack;
  if (d.superCriticalProbability < maxCritical) return w * b * d.superAttack * d.criticalPower;
  return w * b * d.superAttack * d.criticalPower * d.superCriticalPower * 10;
}

std::int64_t GooglePlayServiceManager::ScoreToReport(double score) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // Tested first because NaN fails both range comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(score)) return 0;
  double t = std::trunc(score);
  // 2^63 is the first double above the range.
  if (t >= 9223372036854775808.0) return kMax;
  // The comparison is strict because -2^63 itself fits the type and converts exactly.
  if (t < -9223372036854775808.0) return kMin;
  return static_cast<std::int64_t>(t);
}

void GooglePlayServiceManager::ShowRankingUI() {
  // When signed out, this press only starts the sign-in; reporting and showing take another press.
  if (!isAuthenticated()) {
    Login();
    return;
  }
  attackSum = AttackScore();
  std::weak_ptr<int> alive = alive_;
  Svc().cloud->ReportScore(ScoreToReport(attackSum), leaderboard_normalattackdamage, [alive](bool) {
    // Shown whether or not the report went through.
    if (!alive.expired() && Svc().cloud) Svc().cloud->ShowLeaderboardUI(leaderboard_normalattackdamage);
  });
}

void GooglePlayServiceManager::ShowAchivementUI() {
  if (!isAuthenticated()) Login();
}

TB_SCENE_CONTROLLER("Main", 726, GooglePlayServiceManager, instance)

}  // namespace tb
