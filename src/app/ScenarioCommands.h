#pragma once
// The scenario commands' handlers and the parsing they share (the runner's
// own files only).
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioRunner.h"
#include "engine/Color.h"

namespace tb {

/// Bounds no real scenario comes near (a day of game time, 100,000 repeats):
/// a mistyped or hostile number is a bad line, not a run that never ends.
inline constexpr double kMaxAdvanceSeconds = 86400;
inline constexpr long long kMaxFrames = 86400LL * 60;
inline constexpr long long kMaxRepeat = 100000;

std::string Trim(std::string_view s);
std::vector<std::string> Words(const std::string& s);
bool ParseInt(const std::string& s, long long& v);
/// A whole count from 0 to `max`.
bool ParseCount(const std::string& s, long long max, long long& v);
/// Seconds of game time: finite, from 0 to kMaxAdvanceSeconds.
bool ParseSeconds(const std::string& s, double& v);
std::string ColorText(const Color& c);

/// The handlers, one per command; friends of the runner.
struct ScenarioCommands {
  using R = ScenarioRunner;
  using L = ScenarioLine;
  // Checking, flow and the help.
  static int Expect(R& r, const L& l);
  static int Repeat(R& r, const L& l);
  static int Help(R& r, const L& l);
  // The game and its platform.
  static int Load(R& r, const L& l);
  static int SceneName(R& r, const L& l);
  static int Restart(R& r, const L& l);
  static int Convert(R& r, const L& l);
  static int Rng(R& r, const L& l);
  static int Date(R& r, const L& l);
  static int Language(R& r, const L& l);
  static int StoreKey(R& r, const L& l);  ///< get, has, raw, set
  static int Ads(R& r, const L& l);
  static int Sounds(R& r, const L& l);
  static int Cloud(R& r, const L& l);
  // The scene in play.
  static int Advance(R& r, const L& l);
  static int Frames(R& r, const L& l);
  static int Tap(R& r, const L& l);
  static int Pointer(R& r, const L& l);  ///< press, down, up
  static int Back(R& r, const L& l);
  static int Type(R& r, const L& l);
  static int View(R& r, const L& l);
  static int Field(R& r, const L& l);
  static int Floating(R& r, const L& l);
  static int Toast(R& r, const L& l);
  static int Message(R& r, const L& l);
  static int Screenshot(R& r, const L& l);
  // Replaying a recorded play.
  static int At(R& r, const L& l);
  static int PointerAt(R& r, const L& l);
  static int Text(R& r, const L& l);
  static int Key(R& r, const L& l);
  static int Close(R& r, const L& l);
  static int ClipboardText(R& r, const L& l);
  static int Digest(R& r, const L& l);
};

}  // namespace tb
