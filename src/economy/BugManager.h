#pragma once
#include <array>

#include "economy/Attendance.h"
#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

class SceneObject;

/// The attendance calendar (ten daily visits paying day × 100 gems, each a
/// whole day after the one before), and three small start-up and support
/// steps: the clamp of the highest stage, the one-time item grant scaled by
/// the gacha count, and a gem grant. Also the integrity guard that closes the
/// game on a gem count no player can reach.
///
/// The claim time is stored in one fixed form ("2026-12-23 10:00:00"), so a
/// change of the device's language or region never makes it unreadable; a
/// text that still cannot be read is replaced by the present time, so the
/// next day waits a full day from then and never opens early.
class BugManager : public Controller {
public:
  static Instance<BugManager> bugManager;

  static constexpr int kMaxStage = 50;
  /// The gem count above which the guard closes the game, when the store sets none.
  static constexpr int kDefaultGemLimit = 100000000;

  /// One grade and number of copies of the item grant, for gacha counts from `from`.
  struct GrantBand {
    double from;
    int grade;
    int copies;
  };
  /// The item grant by gacha count, lowest band first; below the first band nothing.
  static const std::array<GrantBand, 22> kGrantBands;
  /// The band for `gachaSum`, or null below the first.
  static const GrantBand* GrantFor(double gachaSum);

  BugManager();
  ~BugManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // The day length in three units.
  int waitingMaxSec = 86400, waitingMaxMin = 1440, waitingMaxHour = 24;
  long long remainTime = 0;  ///< The last claim, in seconds of the local calendar.
  long long ts = 0;          ///< Seconds since the last claim (negative after a clock set back).
  int attendanceBtnNum = 0;  ///< 1 for 5 s after a claim: a second press is ignored.

  /// One day of the calendar.
  struct DayRow {
    SceneObject* DayText = nullptr;         ///< "Day 3".
    SceneObject* RemianTimeText = nullptr;  ///< The countdown, on the next day only.
    SceneObject* GrayImage = nullptr;       ///< The cover: the day cannot be claimed now.
    SceneObject* CheckImage = nullptr;      ///< The stamp: the day was claimed.
    SceneObject* RewardText = nullptr;      ///< The day's gems (where no countdown runs).
    SceneObject* StampText = nullptr;       ///< "Claimed" on the stamp.
  };
  std::array<DayRow, attendance::kDays> days{};
  SceneObject* AttendanceCheckPanel = nullptr;
  SceneObject* RibbonText = nullptr;
  SceneObject* AttendanceInfoText = nullptr;

  /// The claim of the next day (the day buttons).
  void AttendanceRewardBtn();
  /// A day button's press: only the day whose cover is lifted claims.
  void AttendanceRewardBtnFor(int day);
  void AttandaceCheckPanelOnOff();
  /// attendanceDay from the counter.
  void AttendanceCalcul();
  /// Covers, stamps, titles and the countdown from the counter and the claim time.
  void UdateAttendanceImages();
  /// Stores the present time as the last claim.
  void CoolTimeCalcul();
  void UpdateAttendancePanelText();
  void ResetAttendanceBtnNum() { attendanceBtnNum = 0; }
  /// Holds stageLv at 50 at most.
  void MaxStageSetting();
  /// The one-time item grant by gacha count (swords and costumes of one grade).
  void GiveItem();
  /// Adds 1000 gems.
  void GiveGem();

  /// The gem count above which the game closes (the "gemIntegrityLimit" setting).
  static int GemLimit();

private:
  /// Closes the game when the gem count is above the limit; true if it did.
  bool IntegrityGuard();
  /// Reads the claim time; an unreadable one is replaced by the present time.
  void ReadClaimTime();
  bool guardTripped_ = false;
};

}  // namespace tb
