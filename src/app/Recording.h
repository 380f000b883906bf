#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <string>

#include "app/Game.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"

namespace tb {

/// What a replay must know before the first frame to play a recorded game
/// again: the version that recorded it, the random draws' seed, the game
/// clock's start, the device's language, the first scene, the developer
/// panel, and every stored key as the play began. A recording opens with it
/// as `#!` lines (see docs/SCENARIOS.md, "Recording and replay").
struct RecordingHeader {
  std::string version;
  std::uint64_t seed = 0;
  LocalDateTime date;
  std::string language;
  std::string scene = "Main";
  bool dev = false;
  std::string store = "{}";  ///< The store at the start: the backup's JSON, on one line.
  int storeLine = 0;         ///< The #!store line's number (for a message about its entries).

  /// True when `text` (a whole scenario file) opens with a recording's header.
  static bool Opens(const std::string& text);
  /// Reads the header off the front of `text`; `lines` is set to the number
  /// of lines it took. False with `error` ("LINE: what is wrong") on a
  /// missing, unknown or malformed line.
  bool Parse(const std::string& text, int& lines, std::string& error);
  /// The header's lines.
  std::string Text() const;
};

/// Writes a play down as a scenario: the header, then each input as the
/// scenario line that replays it, after an `at FRAME` line whenever frames
/// have run since the last input; at the end the frame count and the
/// readings of the store a replay must match.
class Recorder {
public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool Open(const std::string& file, std::string& error);
  void WriteHeader(const RecordingHeader& header);
  /// An input line that reaches the frame after `framesRun` frames.
  void Input(long long framesRun, const std::string& line);
  /// In the window: a game clock that has drifted from the wall clock by 2 s
  /// or more (a slow or stalled machine) is set to it again, and the new date
  /// written down, so that the replay sees the same dates.
  void FollowWallClock(Game& game);
  /// Runs the replay to the last frame, then expects the store's readings
  /// (a few keys a maintainer reads, and the digest of every key). False
  /// when any line could not be written (the recording is incomplete).
  bool Finish(Game& game);
  /// Installs `clipboard` in `game` so that every text the game reads from
  /// it is written down (the clipboard is the world's, not the game's: the
  /// replay is given what the play found there).
  void WatchClipboard(Game& game, Clipboard& clipboard);
  const std::string& file() const { return file_; }

  /// Typed or pasted text as a recording writes it: a backslash, a space and
  /// every control byte as \xHH, so that nothing is trimmed or split.
  static std::string Escaped(std::string_view bytes);
  /// Reads Escaped text back; false when a backslash is not followed by xHH.
  static bool Unescape(std::string_view text, std::string& bytes);

private:
  /// The game's clipboard while a play is recorded: the world's, watched.
  class WatchedClipboard final : public Clipboard {
  public:
    WatchedClipboard(Recorder& recorder, Game& game, Clipboard& inner) : recorder_(recorder), game_(game), inner_(inner) {}
    bool SetText(const std::string& text) override { return inner_.SetText(text); }
    std::string GetText() override;

  private:
    Recorder& recorder_;
    Game& game_;
    Clipboard& inner_;
  };

  std::unique_ptr<WatchedClipboard> clipboard_;
  std::ofstream out_;
  std::string file_;
  long long at_ = 0;
  bool finished_ = false;
  bool failed_ = false;  ///< A line could not be written.
};

/// Starts `game` for a play that is recorded: the store is read before the
/// first scene is built, the game clock set to the wall clock's date, and the
/// header written. False with `error` when the game cannot start.
bool StartRecorded(Game& game, GameOptions options, Recorder& recorder, std::string& error);
/// Starts `game` as a recording's header says, on a store that must be empty
/// (a replay puts back the recorded start). False with `error`.
bool StartReplay(Game& game, GameOptions options, const RecordingHeader& header, std::string& error);

/// The number of stored keys and a 64-bit FNV-1a digest of the store's JSON
/// dump: `keys=N fnv1a64=HEX` (what the `digest` command prints).
std::string StoreDigest();

}  // namespace tb
