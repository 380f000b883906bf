/*
 * Converts between calendar date-times and a plain count of seconds, and tells the time either
 * from the system or from a fixed start that advances with game time. Set stores that start with
 * the game time it belongs to, and Now adds the game time run since, going through ToSeconds and
 * FromSeconds. Parse uses the same round trip to refuse dates that do not exist.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace tb {

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (Howard Hinnant's algorithm).
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, so a leap day comes last:
  // 2024-02-29 is worked out in year 2023, and March 1 has day-of-year 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

LocalDateTime Clock::Now() const {
  if (fixed_) {
    // The cast drops the fraction, so the small addend keeps a difference like 2.9999999999 from
    // losing a whole second.
    long long s = ToSeconds(*fixed_) + static_cast<long long>(gameSeconds_ - setAtGameSeconds_ + 1e-9);
    return FromSeconds(s);
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::Set(const LocalDateTime& t, double gameSeconds) {
  fixed_ = t;
  setAtGameSeconds_ = gameSeconds;
  gameSeconds_ = gameSeconds;
}

std::string Clock::Format(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::optional<LocalDateTime> Clock::Parse(std::string_view text) {
  LocalDateTime t;
  char sep = 0;
  std::string s(text);
  int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                      &t.second);
  // %c accepts any character, so the separator is checked separately.
  if (n != 7 || (sep != ' ' && sep != 'T')) return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  // Reject dates such as 02-30 that the calendar does not have.
  if (FromSeconds(ToSeconds(t)) != t) return std::nullopt;
  return t;
}

long long Clock::ToSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

LocalDateTime Clock::FromSeconds(long long s) {
  // Division must round down before 1970: -1 gives day -1 and remainder 86399, which is 1969-12-31
  // 23:59:59.
  long long days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  long long rem = s - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

}  // namespace tb
