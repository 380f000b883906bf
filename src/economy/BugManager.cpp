/*
 * Runs a ten-day attendance calendar from two stored values, a counter that grows by 100 per claim
 * and the text of the last claim time, and checks the gem count and stage numbers. The day and the
 * elapsed seconds are worked out again at each redraw, at start and then on updates while the
 * panel is in view. A claim changes the counter and the time, and the next redraw moves the covers
 * and stamps to match. The gem check comes first in both Start and Update, and once it trips
 * neither does any further work.
 */
#include "economy/BugManager.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "engine/ViewBinding.h"
#include "engine/SceneControllers.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/OptionManager.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"
#include "state/Stored.h"
#include "sync/CloudSaveLoadManager.h"

namespace tb {

namespace {

constexpr int kGemGrant = 1000;
constexpr const char* kGemLimitKey = "gemIntegrityLimit";

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

// Uses the same Clock::ToSeconds scale as attendance::ReadStoredTime, so the two can be subtracted
// to give elapsed seconds.
long long NowSeconds() { return Clock::ToSeconds(Svc().clock->Now()); }


}  // namespace

// Grades: 1 D, 2 C, 3 B, 4 A, 5 AA, 6 AAA, 7 S, 8 SS, 9 SSS, 10 L.
const std::array<BugManager::GrantBand, 22> BugManager::kGrantBands = {{
    {1, 1, 1},     {10, 2, 1},    {100, 3, 1},   {200, 3, 2},   {400, 4, 1},   {600, 4, 2},
    {800, 5, 1},   {1000, 5, 2},  {2000, 6, 1},  {3000, 6, 2},  {4000, 7, 1},  {5000, 7, 2},
    {6000, 8, 1},  {7000, 8, 2},  {8000, 9, 1},  {9000, 9, 2},  {10000, 10, 1}, {12000, 10, 2},
    {14000, 10, 3}, {16000, 10, 4}, {18000, 10, 5}, {20000, 10, 6},
}};

// Keeps the last band whose start is reached, so kGrantBands must stay in ascending order. A sum
// of 2500 passes 1, 10 and so on up to 2000 and yields grade 6, one copy; a sum of 0 passes none
// and yields null.
const BugManager::GrantBand* BugManager::GrantFor(double gachaSum) {
  const GrantBand* found = nullptr;
  for (const GrantBand& b : kGrantBands)
    if (gachaSum >= b.from) found = &b;
  return found;
}

Instance<BugManager> BugManager::bugManager{"BugManager"};

BugManager::BugManager() = default;

BugManager::~BugManager() = default;

void BugManager::Awake() {
  Scene& s = scene();
  AttendanceCheckPanel = &s.Get("AttendanceCheckPanel");
  // The calendar's repeated rows are numbered by day, 1 to 10.
  static constexpr ViewName<DayRow> kDayViews[] = {
      {"DayText{i}", &DayRow::DayText},      {"RemianTimeText{i}", &DayRow::RemianTimeText},
      {"DayCover{i}", &DayRow::GrayImage},   {"DayStamp{i}", &DayRow::CheckImage},
      {"DayReward{i}", &DayRow::RewardText}, {"DayStampText{i}", &DayRow::StampText}};
  BindRows(s, *AttendanceCheckPanel, kDayViews, days, 1);
  RibbonText = &s.Get("AttendanceRibbonText");
  AttendanceInfoText = &s.Get("AttendanceInfoText");

  TB_OPERATION(BugManager, AttendanceRewardBtn);
  TB_OPERATION(BugManager, AttandaceCheckPanelOnOff);
  TB_OPERATION(BugManager, GiveGem);
  s.RegisterInt("BugManager.AttendanceRewardBtn", [this](int day) { AttendanceRewardBtnFor(day); });
  s.RegisterField("BugManager.ts", [this] { return std::to_string(ts); });
  s.RegisterField("BugManager.attendanceBtnNum", [this] { return std::to_string(attendanceBtnNum); });
}

void BugManager::Start() {
  if (IntegrityGuard()) return;
  MaxStageSetting();
  AttendanceCalcul();
  UdateAttendanceImages();
  attendanceBtnNum = 0;
  // Needs the day AttendanceCalcul has just derived: the calendar opens by itself up to day 10 and
  // stays closed at 11, when all are claimed.
  AttendanceCheckPanel->SetShown(DataCtrl::dataCtrl->attendanceDay <= attendance::kDays);
  UpdateAttendancePanelText();
}

void BugManager::Update() {
  if (IntegrityGuard()) return;
  if (!AttendanceCheckPanel->ShownInHierarchy()) return;
  UdateAttendanceImages();
  UpdateAttendancePanelText();
}

int BugManager::GemLimit() {
  // A limit of 0 or less, or one that is not a number, leaves the built-in one.
  // Asked every frame by the guard: the key's slot is found once while the store's keys stay the same.
  static StoredValue::Binding limitSlot;
  if (!StoredValue::Has(kGemLimitKey, limitSlot)) return kDefaultGemLimit;
  const int limit = Svc().store->GetInt(kGemLimitKey, kDefaultGemLimit);
  return limit > 0 ? limit : kDefaultGemLimit;
}

bool BugManager::IntegrityGuard() {
  // The latch keeps the log line and the quit request to one each, even if further frames run
  // before the game closes.
  if (guardTripped_) return true;
  const int gem = DataCtrl::dataCtrl->gem;
  // A count exactly at the limit still passes.
  if (gem <= GemLimit()) return false;
  guardTripped_ = true;
  LogLine("integrity guard: " + std::to_string(gem) + " gems is above the limit of " + std::to_string(GemLimit()) +
          "; closing the game");
  Svc().device->Quit();
  return true;
}

void BugManager::MaxStageSetting() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  if (d.stageLv > kMaxStage) d.stageLv = kMaxStage;
  // The stage in play is one of the fifty as well: a damaged store's 0 or 999
  // would name no stage and field a monster without hit points.
  const int current = d.currentStage;
  const int held = std::clamp(current, 1, kMaxStage);
  if (held != current) {
    LogLine("stored currentStage " + std::to_string(current) + " is outside 1.." + std::to_string(kMaxStage) +
            "; playing stage " + std::to_string(held));
    d.currentStage = held;
  }
}

void BugManager::AttendanceCalcul() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  // Integer division drops the lowest two digits: a counter of 342 gives 342 / 100 + 1 = day 4.
  d.attendanceDay = attendance::DayFromCounter(OptionManager::cuponApply01);
}

void BugManager::ReadClaimTime() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const std::string stored = d.attendanceRemainTime;
  std::optional<long long> t = attendance::ReadStoredTime(stored);
  if (!t) {
    // Counting from now can only make the wait longer, never open a day early.
    Svc().log->Once("attendance-time", "attendance: the claim time \"" + stored +
                                           "\" cannot be read; counting the day from now");
    t = NowSeconds();
  }
  remainTime = *t;
  // Writing the time back matters after an unreadable text: the next redraw then reads this moment
  // instead of taking a new "now", so the wait runs down rather than restarting each frame.
  d.attendanceRemainTime = attendance::StoredTime(remainTime);
  ts = NowSeconds() - remainTime;
}

// The day and the elapsed time are refreshed first because every row's cover depends on both. The
// loop gives each row its plain look, and the waiting day's row is then overwritten. With a
// counter of 200 and 5400 seconds elapsed, days 1 and 2 are stamped, and day 3 stays covered and
// shows 22:30.
void BugManager::UdateAttendanceImages() {
  AttendanceCalcul();
  ReadClaimTime();
  const int next = DataCtrl::dataCtrl->attendanceDay;
  for (int d = 0; d < attendance::kDays; ++d) {
    const int day = d + 1;
    DayRow& row = days[d];
    SetText(row.DayText, Loc("DayText", {std::to_string(day)}));
    SetText(row.RemianTimeText, "");
    SetText(row.RewardText, Loc("attendanceReward", {NumberText::Pattern(attendance::Reward(day), "{0:#,###0}")}));
    row.GrayImage->SetShown(!attendance::Claimable(day, next, ts));
    row.CheckImage->SetShown(day < next);
    if (day < next) SetText(row.StampText, Loc("attendanceClaimed"));
  }
  // Day 1 is claimable at once, so it never counts down.
  if (ts < attendance::kWaitSeconds && next > 1 && next <= attendance::kDays) {
    DayRow& row = days[next - 1];
    SetText(row.RemianTimeText, Loc("attendanceDay") + attendance::CountdownText(attendance::CountdownFor(ts)));
    SetText(row.RewardText, "");  // the countdown takes the reward's place
  }
}

void BugManager::UpdateAttendancePanelText() {
  SetText(RibbonText, Loc("AttendanceRibbonText"));
  SetText(AttendanceInfoText, Loc("AttendanceInfoText"));
}

void BugManager::AttendanceRewardBtnFor(int day) {
  // A covered day's button cannot be reached; a press that names it anyway claims nothing.
  if (day < 1 || day > attendance::kDays || days[day - 1].GrayImage->shown()) return;
  AttendanceRewardBtn();
}

void BugManager::AttendanceRewardBtn() {
  if (attendanceBtnNum == 1) return;
  attendanceBtnNum = 1;
  scene().scheduler().Invoke(this, "ResetAttendanceBtnNum", attendance::kClaimGuardSeconds,
                             [this] { ResetAttendanceBtnNum(); });
  DataCtrl& d = *DataCtrl::dataCtrl;
  AttendanceCalcul();
  // Read before the counter moves, so the payment is for the day being claimed: a counter of 200
  // means day 3, pays 300 gems and becomes 300, which makes day 4 next. Adding 100 leaves the
  // counter's lowest two digits untouched.
  const int day = d.attendanceDay;
  d.gem = d.gem + attendance::Reward(day);
  OptionManager::cuponApply01 = OptionManager::cuponApply01 + 100;
  d.attendanceDay = day + 1;
  CoolTimeCalcul();
  MessageManager::Show(toast::kAttendancePaid);
  // The save is requested last, when the gems, the counter and the claim time all hold their new
  // values.
  CloudSaveLoadManager::AutoSaveIfPresent();
}

// Changes only the stored text; remainTime and ts keep their old values until ReadClaimTime next
// runs.
void BugManager::CoolTimeCalcul() { DataCtrl::dataCtrl->attendanceRemainTime = attendance::StoredTime(NowSeconds()); }

// Nothing is redrawn here. Update skips a panel out of view, so the first update after opening
// brings its rows up to date.
void BugManager::AttandaceCheckPanelOnOff() {
  AudioManager& audio = *AudioManager::audioManager;
  if (AttendanceCheckPanel->shown()) {
    AttendanceCheckPanel->SetShown(false);
    audio.PanelOffEffectPlay();
  } else {
    AttendanceCheckPanel->SetShown(true);
    audio.PanelOnEffectPlay();
  }
}

// The band's grade indexes the four arrays directly, so each needs an entry for grade 10. Copies
// add to those already held, while the check entries are simply set to 1.
void BugManager::GiveItem() {
  const GrantBand* band = GrantFor(DataCtrl::dataCtrl->gachaSum);
  if (!band) return;
  ItemData& items = *ItemData::itemData;
  items.swordSum[band->grade] += band->copies;
  items.costumeSum[band->grade] += band->copies;
  items.swordCheck[band->grade] = 1;
  items.costumeCheck[band->grade] = 1;
}

void BugManager::GiveGem() { DataCtrl::dataCtrl->gem = DataCtrl::dataCtrl->gem + kGemGrant; }

TB_SCENE_CONTROLLER("Main", 130, BugManager, bugManager)  // the highest stage is clamped before anything reads it

}  // namespace tb
