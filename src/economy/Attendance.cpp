#include "economy/Attendance.h"

#include <cmath>
#include <cstdio>

#include "platform/Clock.h"

namespace tb::attendance {

int DayFromCounter(int counter) { return counter / 100 + 1; }

bool Claimable(int day, int nextDay, long long elapsed) {
  if (day != nextDay || nextDay > kDays) return false;
  return day == 1 || elapsed >= kWaitSeconds;
}

Countdown CountdownFor(long long elapsed) {
  // Hours left below the full day and the minutes past them, both rounded
  // down: "23:00" right at the claim, "23:29" half an hour and a minute later,
  // "00:00" in the last minute. A clock set back shows more than a day.
  const double hours = std::floor(static_cast<double>(elapsed) / 3600.0);
  const double minutesLeft = 1440.0 - static_cast<double>(elapsed) / 60.0;
  double minutes = std::floor(std::fmod(minutesLeft, 60.0));
  if (minutes < 0) minutes += 60;
  Countdown c;
  c.hours = static_cast<int>(std::max(0.0, 23.0 - hours));
  c.minutes = static_cast<int>(std::max(0.0, minutes));
  return c;
}

std::string CountdownText(const Countdown& c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", c.hours, c.minutes);
  return buf;
}

std::string StoredTime(long long secondsSinceEpoch) { return Clock::Format(Clock::FromSeconds(secondsSinceEpoch)); }

std::optional<long long> ReadStoredTime(std::string_view text) {
  std::optional<LocalDateTime> t = Clock::Parse(text);
  if (!t) return std::nullopt;
  return Clock::ToSeconds(*t);
}

}  // namespace tb::attendance
