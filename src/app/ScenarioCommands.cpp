// The scenario language's command table, and the commands that act on the
// game's store, clock, random draws and platform rather than on the scene.
#include "app/ScenarioCommands.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <sstream>

#include "platform/SettingsStore.h"
#include "state/Converter.h"
#include "state/NumberText.h"
#include "state/Stored.h"

namespace tb {

// The words of a scenario line become calls on the game here. The runner looks up the first word
// in the table, splits what follows, and calls the row's handler with itself and the line. A
// handler checks its arguments, then acts on the game or hands a reading to Print, which keeps it
// for a later expect. It returns -1 to go on; Fail gives 2 for a line that cannot be carried out
// and 1 for a play that went otherwise, or -1 when interactive. The parsers at the top serve the
// other handlers too.
std::string Trim(std::string_view s) {
  // A carriage return counts as blank, so a line from a CRLF script reads the same. Text that is
  // all blanks leaves b equal to e and gives an empty string.
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// Runs of white space count as one separator, so no word is empty or holds a space. Commands whose
// text may hold spaces read `rest` instead.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// The whole text must be the number: "12x" stops at the x and is refused, though v is already 12
// by then. Callers must not use v after false. A leading plus or blank, and a value too big for
// long long, are refused as well.
bool ParseInt(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// The range is tested after v is written, so "-3" returns false and leaves -3 in v.
bool ParseCount(const std::string& s, long long max, long long& v) { return ParseInt(s, v) && v >= 0 && v <= max; }

bool ParseSeconds(const std::string& s, double& v) {
  return NumberText::Parse(s, v) && std::isfinite(v) && v >= 0 && v <= kMaxAdvanceSeconds;
}

// The four parts are joined with commas and no spaces, so a colour stays one word within a printed
// reading.
std::string ColorText(const Color& c) {
  return NumberText::Shortest(c.r) + "," + NumberText::Shortest(c.g) + "," + NumberText::Shortest(c.b) + "," +
         NumberText::Shortest(c.a);
}

// The table is built on the first call and lives until the program ends, so a row found by name
// may be held by pointer. Help prints the rows in this order.
const std::vector<ScenarioCommand>& ScenarioRunner::Commands() {
  using C = ScenarioCommands;
  // Once the game has quit, RunLine refuses these rows with code 1. The other rows still run,
  // which is what lets restart or load follow a quit.
  constexpr auto S = ScenarioCommand::Scene;
  constexpr auto A = ScenarioCommand::Anything;
  // The bool before the handler keeps " #" as part of the text instead of starting a comment. The
  // one after it has RunLine write the line to a recording before the handler runs. Repeat does
  // not set that one: its inner commands pass through RunLine themselves and would be written
  // twice.
  static const std::vector<ScenarioCommand> table = {
      // Time and input.
      {"advance", "SECONDS", "runs frames for that much game time (whole 1/60 s frames)", S, false, &C::Advance},
      {"frames", "N", "runs N frames", S, false, &C::Frames},
      {"tap", "[X Y]", "a tap on the battle area, or at X Y of the 1080 x 1920 screen, then one frame", S, false, &C::Tap},
      {"press", "OP", "a click aimed at the shown button bound to OP, then one frame", S, false, &C::Pointer, true},
      {"down", "OP", "pointer down aimed at that button, then one frame", S, false, &C::Pointer, true},
      {"up", "OP", "pointer up on that button, then one frame", S, false, &C::Pointer, true},
      {"back", "", "the back key, then one frame", S, false, &C::Back},
      {"type", "NAME TEXT", "types TEXT into the shown input field NAME", S, false, &C::Type, true},
      {"date", "YYYY-MM-DDTHH:MM:SS", "sets the local date and time (then it runs on with game time)", A, false, &C::Date, true},
      {"language", "Korean|English", "the device's system language", A, false, &C::Language, true},
      {"rng", "INT...", "queues the results of the next integer draws", A, false, &C::Rng, true},
      {"ads", "available 0|1", "whether the simulated advert network has a video loaded", A, false, &C::Ads, true},
      {"message", "KIND", "raises the toast of that kind", S, false, &C::Message, true},
      {"restart", "", "builds the scene again on the same store, as a new start does", A, false, &C::Restart, true},
      {"load", "Main|Title", "replaces the scene", A, false, &C::Load, true},
      // Replaying a recorded play (every input as the window gave it).
      {"at", "FRAME", "runs frames until FRAME frames have run since the start", A, false, &C::At},
      {"pointer", "down|up ID X Y", "pointer ID pressed or released at X Y of the screen, for the next frame", S, false, &C::PointerAt},
      {"text", "TEXT", "types TEXT (\\xHH for a space or control byte) into the field last tapped", S, true, &C::Text},
      {"key", "back|backspace", "the back key, or backspace in the field last tapped, for the next frame", S, false, &C::Key},
      {"clipboard", "TEXT", "the clipboard holds TEXT (\\xHH escapes), as the game found it when the play was recorded", A, true, &C::ClipboardText, true},
      {"close", "", "the player closes the window: the game's exit path, within one frame", S, false, &C::Close},
      {"repeat", "N CMD [; CMD...]", "runs the commands, in order, N times", A, false, &C::Repeat},
      // Reading: one line each.
      {"get", "KEY", "prints a stored key as the game reads it", A, false, &C::StoreKey},
      {"raw", "KEY", "prints a stored key exactly as stored, or -", A, false, &C::StoreKey},
      {"has", "KEY", "prints 1 if the store holds the key, else 0", A, false, &C::StoreKey},
      {"view", "NAME", "prints an object's views, place, scale, size and turn", S, false, &C::View},
      {"field", "NAME", "prints a controller's inspected field", S, false, &C::Field},
      {"floating", "", "prints every floating number on screen: text, colour, size, alpha", S, false, &C::Floating},
      {"toast", "", "prints the toast being shown, or -", S, false, &C::Toast},
      {"sounds", "", "prints the sounds played since the last sounds, or -", A, false, &C::Sounds},
      {"cloud", "", "prints what the cloud service was asked: sign-ins, achievements, scores", A, false, &C::Cloud},
      {"convert", "NUMBER", "prints the big-number text of the number", A, false, &C::Convert},
      {"scene", "", "prints the scene in play, or - after the game quit", A, false, &C::SceneName},
      {"digest", "", "prints the number of stored keys and a digest of every key", A, false, &C::Digest},
      {"screenshot", "FILE", "renders the frame to a 1080 x 1920 PNG", S, false, &C::Screenshot},
      // Writing and checking.
      {"set", "KEY VALUE", "writes a stored key (the value is the rest of the line)", A, true, &C::StoreKey, true},
      {"expect", "TEXT", "the last printed line must be TEXT, else the script fails", A, true, &C::Expect},
      {"help", "", "lists the commands", A, false, &C::Help},
  };
  return table;
}

// PrintHelp writes past Print, so the last reading is unchanged and an expect after help still
// compares with it.
int ScenarioCommands::Help(R& r, const L&) {
  r.PrintHelp();
  return -1;
}

// The text must match exactly, with a line break written as \n, as Print shows it. Nothing is
// printed on a match, so several expects in a row test the same reading.
int ScenarioCommands::Expect(R& r, const L& l) {
  // A view line may be expected without the fields added to it later (place, scale, size, turn, maximum).
  if (r.last_ == l.rest || (!r.lastClassic_.empty() && r.lastClassic_ == l.rest)) return -1;
  std::ostringstream m;
  m << "expected \"" << l.rest << "\"\n  actual \"" << r.last_ << "\"";
  return r.Fail(1, m.str());
}

// All the commands are checked before the first one runs, so a malformed repeat changes nothing.
// For "3 back; frames 2", n is 3, the list is "back" and "frames 2", and six lines run.
int ScenarioCommands::Repeat(R& r, const L& l) {
  // repeat N CMD [; CMD …]: the commands, in order, N times.
  long long n = 0;
  const std::string& rest = l.rest;
  // The rest is already trimmed, so a count with no command after it has no blank and fails here,
  // before substr is reached.
  std::size_t sp = rest.find_first_of(" \t");
  if (sp == std::string::npos || !ParseCount(rest.substr(0, sp), kMaxRepeat, n))
    return r.Fail(2, "repeat takes a count and one or more commands separated by ; (a count of at most " +
                         std::to_string(kMaxRepeat) + ")");
  std::string body = rest.substr(sp + 1);
  std::vector<std::string> commands;
  for (std::size_t from = 0;;) {
    // Each semicolon splits, even one inside a value, so a set within a repeat cannot store one.
    std::size_t semi = body.find(';', from);
    std::string c = Trim(body.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
    // An empty piece, as a closing semicolon leaves, is refused. A nested repeat would multiply
    // the counts past kMaxRepeat and lose its own semicolons to this split.
    if (c.empty() || c.rfind("repeat", 0) == 0 || c.rfind("expect", 0) == 0)
      return r.Fail(2, "repeat: each command must be a plain command (no repeat or expect)");
    commands.push_back(c);
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  // Each command gets RunLine's full checks, so a scene command fails if an earlier pass quit the
  // game. The first code of 0 or more ends all passes; a count of 0 runs nothing.
  for (long long i = 0; i < n; ++i)
    for (const auto& c : commands)
      if (int code = r.RunLine(c); code >= 0) return code;
  return -1;
}

int ScenarioCommands::Load(R& r, const L& l) {
  std::string error;
  if (l.args.size() != 1) return r.Fail(2, "load takes a scene name (Main or Title)");
  // Pointers held on the old scene must be dropped before it is replaced. They are dropped even if
  // the load then fails.
  r.input_.Reset();
  if (!r.game_.LoadScene(l.args[0], error)) return r.Fail(2, "load: " + error);
  return -1;
}

int ScenarioCommands::SceneName(R& r, const L&) {
  r.Print(r.game_.sceneName().empty() ? "-" : r.game_.sceneName());
  return -1;
}

int ScenarioCommands::Restart(R& r, const L&) {
  std::string error;
  // As in Load, held pointers are let go before the scene they belong to is torn down.
  r.input_.Reset();
  if (!r.game_.Restart(error)) return r.Fail(2, "restart: " + error);
  return -1;
}

int ScenarioCommands::Convert(R& r, const L& l) {
  double v = 0;
  if (l.args.size() != 1 || !NumberText::Parse(l.args[0], v)) return r.Fail(2, "convert takes one number");
  r.Print(Converter::Convert(v));
  return -1;
}

// Only the integers are checked here. Whether a value fits its draw shows when the draw happens,
// so RunLine may report it on a later line.
int ScenarioCommands::Rng(R& r, const L& l) {
  if (l.args.empty()) return r.Fail(2, "rng takes one or more integers");
  std::vector<int> values;
  for (const auto& a : l.args) {
    long long v = 0;
    // The limits are tested before the cast: 3000000000 parses as a long long but would not
    // survive as an int.
    if (!ParseInt(a, v) || v < INT32_MIN || v > INT32_MAX) return r.Fail(2, "rng: \"" + a + "\" is not an integer");
    values.push_back(static_cast<int>(v));
  }
  for (int v : values) r.game_.random().Queue(v);  // a bad line queues nothing
  return -1;
}

int ScenarioCommands::Date(R& r, const L& l) {
  // A wrong number of words and an unreadable date both end as an empty optional, so one message
  // serves both.
  auto t = l.args.size() == 1 ? Clock::Parse(l.args[0]) : std::nullopt;
  if (!t) return r.Fail(2, "date takes YYYY-MM-DDTHH:MM:SS");
  // The date is set together with the game time reached so far, the point from which it runs on.
  r.game_.clock().Set(*t, r.game_.totalSeconds());
  return -1;
}

int ScenarioCommands::Language(R& r, const L& l) {
  if (l.args.size() != 1 || (l.args[0] != "Korean" && l.args[0] != "English"))
    return r.Fail(2, "language takes Korean or English (the device's system language)");
  r.game_.device().SetSystemLanguage(l.args[0]);
  return -1;
}

namespace {

/// A stored value exactly as the store holds it (a double's text as written).
std::string RawText(const SettingsStore& store, const std::string& key) {
  // KindOf's result is not looked at, since StoreKey asks HasKey first. The braces still give kind
  // a definite value.
  StoredKind kind{};
  store.KindOf(key, kind);
  switch (kind) {
    case StoredKind::Int: return std::to_string(store.GetInt(key));
    case StoredKind::Float: return NumberText::Shortest(store.GetFloat(key));
    case StoredKind::String: return store.GetString(key);
  }
  return {};
}

}  // namespace

// Serves get, has, raw and set, told apart by the command word.
int ScenarioCommands::StoreKey(R& r, const L& l) {
  const std::string& command = l.command;
  const std::string& rest = l.rest;
  // For set the key ends at the first blank and the rest is the value, so "K 1 2" gives key K and
  // value "1 2". The others need exactly one word; anything else leaves the key empty and fails
  // below.
  std::string key = command == "set" ? rest.substr(0, rest.find_first_of(" \t")) : (l.args.size() == 1 ? l.args[0] : "");
  if (key.empty()) return r.Fail(2, command + " takes a key");
  // Even has and raw refuse a key the game does not know, so a misspelt key is an error rather
  // than a "0" or "-".
  const KeyInfo* info = FindKey(key);
  if (!info) return r.Fail(2, command + ": the game stores no key \"" + key + "\"");
  SettingsStore& store = r.game_.store();
  if (command == "get") r.Print(StoredValue::Inspect(*info));
  if (command == "has") r.Print(store.HasKey(key) ? "1" : "0");
  // HasKey is asked first so that a missing key prints "-" while a stored empty string prints an
  // empty line.
  if (command == "raw") r.Print(store.HasKey(key) ? RawText(store, key) : "-");
  if (command == "set") {
    // With no value after the key the sizes are equal, and Assign is given an empty text to accept
    // or refuse.
    std::string value = key.size() < rest.size() ? Trim(rest.substr(key.size())) : "";
    std::string error;
    if (!StoredValue::Assign(*info, value, error)) return r.Fail(2, "set: " + error);
  }
  return -1;
}

int ScenarioCommands::Ads(R& r, const L& l) {
  // Whether the simulated advert network has a rewarded video loaded (a video's outcome is
  // played out with its close button, or by letting its five seconds run).
  if (l.args.size() != 2 || l.args[0] != "available" || (l.args[1] != "0" && l.args[1] != "1"))
    return r.Fail(2, "ads takes: available 0|1");
  r.game_.ads().SetVideoLoaded(l.args[1] == "1");
  return -1;
}

int ScenarioCommands::Sounds(R& r, const L&) {
  // Drain empties the list, so a second sounds with no frame between prints "-".
  std::vector<std::string> played = r.game_.sounds().Drain();
  std::string text;
  for (const auto& s : played) text += (text.empty() ? "" : " ") + s;
  r.Print(text.empty() ? "-" : text);
  return -1;
}

int ScenarioCommands::Cloud(R& r, const L&) {
  // calls=… reports=ID:PROGRESS,… scores=BOARD:SCORE,… boards=… each in order, - when none.
  const LocalCloudService& cloud = r.game_.cloud();
  // An empty list becomes "-", so each name= in the line is followed by something.
  auto list = [](const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
    return out.empty() ? std::string("-") : out;
  };
  std::vector<std::string> reports, scores;
  for (const auto& rep : cloud.reports()) reports.push_back(rep.achievementId + ":" + NumberText::Shortest(rep.progress));
  for (const auto& s : cloud.scores()) scores.push_back(s.leaderboardId + ":" + std::to_string(s.score));
  // Nothing is cleared by reading, unlike sounds, so a repeated cloud prints the earlier entries
  // again. With one report of 50 for ID a and nothing else, the line is "calls=- reports=a:50
  // scores=- boards=-".
  r.Print("calls=" + list(cloud.calls()) + " reports=" + list(reports) + " scores=" + list(scores) +
          " boards=" + list(cloud.leaderboardsShown()));
  return -1;
}

}  // namespace tb
