/*
 * Writes a play down as a text script and sets a game up to play it again. The header holds what
 * the run starts from, such as the seed, date, language and stored keys; input lines follow under
 * the frame count they were given at, and Finish ends with the store's values and digest as
 * expectations. StartRecorded takes its snapshot before the scene is loaded, and StartReplay
 * restores it at the same point, because a scene may write to the store as it starts.
 * Recorder::Open has to come before StartRecorded, which writes the header.
 */
#include "app/Recording.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "state/KeyTable.h"
#include "state/Stored.h"
#include "sync/SaveFile.h"

namespace tb {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kOpening = "#!recording ";
constexpr std::string_view kProgram = "tapblade ";

/// The date as the `date` command takes it.
std::string DateWord(const LocalDateTime& t) {
  // Position 10 is the separator right after the ten characters of YYYY-MM-DD; a T there keeps the
  // date one word.
  std::string text = Clock::Format(t);
  text[10] = 'T';
  return text;
}

/// The keys a maintainer reads first when a replay drifts.
constexpr const char* kEndKeys[] = {"gold", "gem", "currentStage", "stageLv", "monsterKill"};

}  // namespace

bool RecordingHeader::Opens(const std::string& text) {
  std::string_view t(text);
  if (t.substr(0, kBom.size()) == kBom) t.remove_prefix(kBom.size());
  return t.substr(0, kOpening.size()) == kOpening;
}

// Reads the leading #! lines into the fields. On success `lines` is the number of header lines; on
// failure it is the line at fault, which also opens the error text. Fields read before a failure
// keep their new values.
bool RecordingHeader::Parse(const std::string& text, int& lines, std::string& error) {
  std::istringstream in(text);
  std::set<std::string> seen;
  lines = 0;
  auto fail = [&](const std::string& message) {
    error = std::to_string(lines) + ": " + message;
    return false;
  };
  for (std::string line; in.peek() == '#' || (lines == 0 && in.peek() == kBom[0]);) {
    std::getline(in, line);
    if (lines == 0 && line.rfind(kBom, 0) == 0) line.erase(0, kBom.size());
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#!", 0) != 0) break;  // the header is over: a comment is the body's
    ++lines;
    const std::size_t space = line.find(' ');
    // For "#!seed 42" the space is at 6, so the key is the 4 characters from position 2, "seed",
    // and the value is "42". Without a space the value is empty.
    const std::string key = line.substr(2, space == std::string::npos ? std::string::npos : space - 2);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (lines == 1 && key != "recording") return fail("a recording opens with #!recording tapblade VERSION");
    if (!seen.insert(key).second) return fail("#!" + key + " is given twice");
    if (key == "recording") {
      if (value.rfind(kProgram, 0) != 0 || value.size() == kProgram.size())
        return fail("#!recording takes tapblade and the version that recorded it");
      version = value.substr(kProgram.size());
    } else if (key == "seed") {
      // The number must use up the whole value: "42x" parses as 42 but stops before the x and is
      // refused, as is a number too large for the field.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (value.empty() || ec != std::errc() || p != value.data() + value.size())
        return fail("#!seed takes a whole number from 0 to 18446744073709551615");
    } else if (key == "date") {
      // The first T must stand at position 10, so a date written with a space is refused before
      // Clock::Parse sees it.
      auto t = value.find('T') == 10 ? Clock::Parse(value) : std::nullopt;
      if (!t) return fail("#!date takes YYYY-MM-DDTHH:MM:SS");
      date = *t;
    } else if (key == "language") {
      if (value != "Korean" && value != "English") return fail("#!language takes Korean or English");
      language = value;
    } else if (key == "scene") {
      if (value != "Main" && value != "Title") return fail("#!scene takes Main or Title");
      scene = value;
    } else if (key == "dev") {
      if (value != "0" && value != "1") return fail("#!dev takes 0 or 1");
      dev = value == "1";
    } else if (key == "store") {
      // accept comes first because parse throws on malformed text; the short circuit keeps it from
      // being reached then.
      if (!nlohmann::json::accept(value) || !nlohmann::json::parse(value).is_object())
        return fail("#!store takes the stored keys as one JSON object on the line");
      store = value;
      // Kept so that StartReplay can name this line if the store cannot be restored.
      storeLine = lines;
    } else {
      return fail("unknown recording line #!" + key);
    }
  }
  for (const char* required : {"recording", "seed", "date", "language", "store"})
    if (!seen.count(required)) {
      ++lines;
      return fail(std::string("the recording's header lacks #!") + required);
    }
  return true;
}

std::string RecordingHeader::Text() const {
  std::ostringstream out;
  // The recording line goes first because Parse insists on it. The closing comment starts with #
  // but not #!, which is where Parse ends the header.
  out << kOpening << kProgram << version << "\n#!seed " << seed << "\n#!date " << DateWord(date)
      << "\n#!language " << language << "\n#!scene " << scene << "\n#!dev " << (dev ? 1 : 0) << "\n#!store " << store
      << "\n# A recorded play: 'tapblade script FILE' plays it again headless (docs/SCENARIOS.md).\n";
  return out.str();
}

bool Recorder::Open(const std::string& file, std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + file;
    return false;
  }
  file_ = file;
  return true;
}

void Recorder::WriteHeader(const RecordingHeader& header) { out_ << header.Text() << std::flush; }

void Recorder::Input(long long framesRun, const std::string& line) {
  if (finished_) return;
  // A clipboard read is given one frame less than the count, so it can fall behind an input
  // already written; it then goes under that later frame.
  framesRun = std::max(framesRun, at_);  // a recording never goes back in time
  // Inputs at the same frame share one "at" line: two events at frame 120 give "at 120" once, then
  // both lines.
  if (framesRun != at_) out_ << "at " << framesRun << "\n";
  at_ = framesRun;
  // Each line at once: a game killed mid-play leaves a recording that replays up to there.
  out_ << line << "\n" << std::flush;
  // Only the first failure is logged. failed_ is never cleared here, so Finish reports it even if
  // it happened long before the end.
  if (!out_ && !failed_) {
    failed_ = true;
    LogLine("recording: cannot write " + file_ + " (the disk is full?); the play goes on, unrecorded");
  }
}

void Recorder::FollowWallClock(Game& game) {
  const LocalDateTime wall = Clock{}.Now();  // a clock never set reads the system's
  const long long drift = Clock::ToSeconds(wall) - Clock::ToSeconds(game.clock().Now());
  // A difference of one second is let pass, as two clocks read in whole seconds may tick at
  // different moments. From two seconds on, either way, the game clock is set to the wall clock
  // and the change is recorded for the replay.
  if (std::llabs(drift) < 2) return;
  game.clock().Set(wall, game.totalSeconds());
  Input(game.frames(), "date " + DateWord(wall));
}

bool Recorder::Finish(Game& game) {
  // A second call writes nothing and repeats the first outcome.
  if (finished_ || !out_.is_open()) return !failed_;
  // Frames run after the last input count too: the replay has to reach the same frame before its
  // store is compared.
  if (game.frames() != at_) out_ << "at " << game.frames() << "\n";
  out_ << "# The store as the recorded play left it: a replay that drifts fails here.\n";
  for (const char* key : kEndKeys)
    if (const KeyInfo* info = FindKey(key)) out_ << "get " << key << "\nexpect " << StoredValue::Inspect(*info) << "\n";
  out_ << "digest\nexpect " << StoreDigest() << "\n" << std::flush;
  out_.close();
  finished_ = true;
  // Looked at after close, since the last buffered bytes may fail to be written only then.
  failed_ = failed_ || !out_;
  return !failed_;
}

std::string Recorder::Escaped(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The bytes are taken as unsigned so that those of UTF-8 letters, 0x80 and up, pass through
  // unchanged; as negative chars they would fall under the 0x20 test. A newline, 0x0a, becomes
  // \x0a, and a backslash is escaped too, so that Unescape can tell it from an escape.
  for (unsigned char c : bytes) {
    if (c <= 0x20 || c == '\\' || c == 0x7F) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Appends the decoded bytes to `out` without clearing it, and on a broken escape returns false
// with what was decoded so far left there. Hex digits of either case are read.
bool Recorder::Unescape(std::string_view in, std::string& out) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 3 >= in.size() || in[i + 1] != 'x' || hex(in[i + 2]) < 0 || hex(in[i + 3]) < 0) return false;
    out += static_cast<char>(hex(in[i + 2]) * 16 + hex(in[i + 3]));
    // With the loop's own step this passes the four characters of one escape.
    i += 3;
  }
  return true;
}

// The game gets a plain pointer to a wrapper the recorder owns, so the recorder must live for as
// long as the game may read this clipboard.
void Recorder::WatchClipboard(Game& game, Clipboard& clipboard) {
  clipboard_ = std::make_unique<WatchedClipboard>(*this, game, clipboard);
  game.SetClipboard(clipboard_.get());
}

std::string Recorder::WatchedClipboard::GetText() {
  // The frame count is raised before the scene runs, so a read during frame N sees N, and N - 1 is
  // the point just before it.
  std::string text = inner_.GetText();
  // Read during frame N: the replay must find it there before that frame runs. (A script's
  // press runs its own frame, so its read is written after it; but a script's clipboard is the
  // game's own, which the replay fills alike. The window's inputs never run a frame.)
  recorder_.Input(game_.frames() - 1, "clipboard " + Escaped(text));
  return text;
}

// Boils the store dump down to a key count and a 64-bit FNV-1a hash. The hash covers the dump's
// exact bytes, so a change in how it is formatted changes the digest even when the values are
// equal.
std::string StoreDigest() {
  const std::string dump = SaveFile::StoreDump();
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : dump) {
    h ^= c;
    h *= 1099511628211ull;
  }
  nlohmann::json keys = nlohmann::json::parse(dump);
  // Sixteen hex digits, zero-padded, and the terminating null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return "keys=" + std::to_string(keys.size()) + " fnv1a64=" + hex;
}

bool StartRecorded(Game& game, GameOptions options, Recorder& recorder, std::string& error) {
  const std::string first = options.firstScene.empty() ? "Main" : options.firstScene;
  // Start must not build the scene: its controllers could change the store or draw random numbers
  // before the header is taken.
  options.buildScene = false;
  if (!game.Start(options, error)) return false;
  RecordingHeader header;
  header.version = TAPBLADE_VERSION;
  header.seed = game.random().seed();
  header.date = Clock{}.Now();
  // Parse accepts only these two languages, so any other is recorded as Korean, and the device is
  // set to match below so that the play runs in the language the replay will use.
  header.language = game.device().SystemLanguage() == "English" ? "English" : "Korean";
  header.scene = first;
  header.dev = game.options().dev;
  // Parsed and dumped again without indentation, which puts the object on one line as the header
  // needs.
  header.store = nlohmann::json::parse(SaveFile::StoreDump()).dump();
  // The game clock runs on from the start date with game time, so the replay's dates are the play's.
  game.clock().Set(header.date, game.totalSeconds());
  game.device().SetSystemLanguage(header.language);
  recorder.WriteHeader(header);
  recorder.WatchClipboard(game, game.memoryClipboard());
  return game.LoadScene(first, error);
}

bool StartReplay(Game& game, GameOptions options, const RecordingHeader& header, std::string& error) {
  options.buildScene = false;
  options.seed = header.seed;
  options.seeded = true;
  options.systemLanguage = header.language;
  options.dev = header.dev;
  if (!game.Start(options, error)) return false;
  // Keys already there would mix with the recorded ones and make the replay drift.
  if (!game.store().Keys().empty()) {
    error = "a replay starts from the store it recorded, and the store in " + game.options().dataDir + " holds " +
            std::to_string(game.store().Keys().size()) + " keys: replay into an empty data directory";
    return false;
  }
  if (!SaveFile::RestoreDump(header.store, error)) {
    error = "line " + std::to_string(header.storeLine) + ": #!store: " + error;
    return false;
  }
  game.clock().Set(header.date, game.totalSeconds());
  return game.LoadScene(header.scene, error);
}

}  // namespace tb
