#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tb::attendance {

/// Ten daily visits; the visit of day d pays d × 100 gems.
inline constexpr int kDays = 10;
inline constexpr int kGemsPerDay = 100;
/// Each day after the first waits this long after the previous claim.
inline constexpr long long kWaitSeconds = 86400;
/// Seconds a claim blocks a second press.
inline constexpr double kClaimGuardSeconds = 5;

/// The day to claim next (1 to 10, 11 once all are claimed), from the counter
/// that adds 100 per claimed day on top of the option flags' lowest two digits.
int DayFromCounter(int counter);
inline int Reward(int day) { return day * kGemsPerDay; }

/// Whether `day`'s grey cover is lifted: it is the next day to claim, and it is
/// day 1 or a whole day has passed since the last claim (`elapsed` seconds,
/// negative when the clock was set back).
bool Claimable(int day, int nextDay, long long elapsed);

/// The countdown to the next day, `elapsed` seconds after the last claim:
/// hours and minutes as shown ("23" and "00" at the claim itself).
struct Countdown {
  int hours = 0, minutes = 0;
};
Countdown CountdownFor(long long elapsed);
/// "hh:mm" of a countdown.
std::string CountdownText(const Countdown& c);

/// The claim time as stored: one fixed form whatever the device's language
/// or region ("2026-12-23 10:00:00").
std::string StoredTime(long long secondsSinceEpoch);
/// The stored claim time read back; nullopt for a text that is not that form.
std::optional<long long> ReadStoredTime(std::string_view text);

}  // namespace tb::attendance
