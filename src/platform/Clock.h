#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tb {

/// A local date and time to the second.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  auto operator<=>(const LocalDateTime&) const = default;
};

/// Local date and time. The system clock by default; a test or scenario can
/// set it, after which it runs on with game time (so a set date still ages).
class Clock {
public:
  LocalDateTime Now() const;
  /// The current time in the game's default text form, "2026-12-23 05:45:01".
  std::string NowText() const { return Format(Now()); }

  /// Fixes the clock at `t` as of game time `gameSeconds`.
  void Set(const LocalDateTime& t, double gameSeconds);
  /// Tells the clock how much game time has run (the frame loop calls it).
  void SetGameTime(double gameSeconds) { gameSeconds_ = gameSeconds; }
  bool IsSet() const { return fixed_.has_value(); }

  static std::string Format(const LocalDateTime& t);
  /// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS"; nullopt if malformed.
  static std::optional<LocalDateTime> Parse(std::string_view text);
  /// Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone).
  static long long ToSeconds(const LocalDateTime& t);
  static LocalDateTime FromSeconds(long long s);

private:
  std::optional<LocalDateTime> fixed_;
  double setAtGameSeconds_ = 0;
  double gameSeconds_ = 0;
};

}  // namespace tb
