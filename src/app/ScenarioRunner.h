#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PlayerInput.h"

namespace tb {

/// One command line of a scenario, split: the command, the rest of the line
/// (trailing ` #` comment removed unless the command takes the rest as
/// written) and the rest's words.
struct ScenarioLine {
  std::string command;
  std::string rest;
  std::vector<std::string> args;
};

class ScenarioRunner;

/// A scenario command: its name, its arguments and help line as `help`
/// prints them, and what it does. Handlers return -1 to go on, else the exit code.
struct ScenarioCommand {
  const char* name;
  const char* args;  ///< "KEY VALUE", "" for none.
  const char* help;
  enum Needs { Anything, Scene } needs = Anything;  ///< Scene: refused once the game has quit.
  bool restAsWritten = false;  ///< The rest of the line is taken whole (" #" is no comment).
  int (*run)(ScenarioRunner& runner, const ScenarioLine& line) = nullptr;
  /// A recording writes the line down as it stands (an input that is not a pointer's, key's or close).
  bool recorded = false;
};

/// Runs a scenario: one command a line, `#` starts a comment (see
/// docs/SCENARIOS.md). Reads print one line each to `out`; `expect` checks
/// the last printed line.
///
/// Exit codes: 0 every expectation held; 1 an expectation failed (or a
/// command could not act, such as pressing a hidden or covered button); 2 a
/// bad line (unknown command, key, button or field, a malformed argument, a
/// queued random value that does not fit the draw it meets), or the game
/// could not start.
class ScenarioRunner {
public:
  ScenarioRunner(Game& game, std::ostream& out, std::ostream& err) : game_(game), out_(out), err_(err) {}

  /// Runs every line of `in`; `source` names it in messages (file name or
  /// "-"), whose first `linesBefore` lines were read already (a recording's header).
  int Run(std::istream& in, const std::string& source, int linesBefore = 0);
  /// Runs one line; returns -1 to go on, else the exit code.
  int RunLine(const std::string& line);
  /// Interactive use: a failed expectation or bad line is reported but does not stop.
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  /// Prints the command list (`help`; the console shows it on start).
  void PrintHelp();

  /// Renders the scene's current frame to a PNG; false with `error` set on failure.
  using ScreenshotFn = std::function<bool(Scene& scene, const std::string& file, std::string& error)>;
  /// The front end installs this when a renderer is built in (`screenshot FILE`).
  void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
  /// Hears every frame's result (the console opens nothing, but says which links the game asked for).
  void SetFrameListener(std::function<void(const FrameResult&)> fn) { onFrame_ = std::move(fn); }

  /// Every frame presents (the game's presentation-only work runs on every
  /// frame, as in the window) instead of only the last frame of each run of
  /// frames, before anything reads, inputs or draws: the outputs must be the same.
  void SetPresentEveryFrame(bool every) { presentEveryFrame_ = every; }

  /// Writes down every input the script gives the game, as a recording (null: none).
  void SetRecorder(Recorder* recorder) { input_.SetRecorder(recorder); }

  /// Every command, in the order `help` lists them.
  static const std::vector<ScenarioCommand>& Commands();

private:
  friend struct ScenarioCommands;

  int Fail(int code, const std::string& message);
  void Print(const std::string& line);
  /// A view line: `full` is printed; `expect` also accepts `classic`, the line without the fields added later.
  void PrintView(const std::string& classic, const std::string& full);
  /// Runs frames, stopping the scene if the game quits. Only the last of them
  /// presents (unless every frame does): everything that reads the game,
  /// draws it or gives it input comes after a run of frames.
  void Frames(long long n);
  /// Makes the frame that runs next a presented one (for the frame of a close).
  void PresentNextFrame();
  /// press / down / up: the event aimed at the centre of the shown button bound to `operation`.
  int Input(const std::string& command, const std::string& operation);
  /// A whole tap (press and release) of the script's pointer at a layout point.
  int TapAt(Vec2 layoutPoint);

  Game& game_;
  std::ostream& out_;
  std::ostream& err_;
  std::string source_;
  int lineNo_ = 0;
  std::string last_;
  std::string lastClassic_;  ///< The last view line without its appended fields ("" after other readings).
  bool interactive_ = false;
  bool presentEveryFrame_ = false;
  ScreenshotFn screenshot_;
  std::function<void(const FrameResult&)> onFrame_;
  PlayerInput input_{game_};  ///< The script's pointer and keys, through the same hit test as the window's.
};

}  // namespace tb
