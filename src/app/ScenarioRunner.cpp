#include "app/ScenarioRunner.h"

#include <istream>
#include <ostream>
#include <string_view>

#include "app/Recording.h"
#include "app/ScenarioCommands.h"
#include "engine/Screen.h"
#include "state/NumberText.h"

namespace tb {

namespace {

const ScenarioCommand* FindCommand(std::string_view name) {
  for (const ScenarioCommand& c : ScenarioRunner::Commands())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

int ScenarioRunner::Fail(int code, const std::string& message) {
  err_ << source_ << ":" << lineNo_ << ": " << message << "\n";
  return interactive_ ? -1 : code;
}

namespace {

/// A reading is one line: a line break inside a text shows as \n.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

}  // namespace

void ScenarioRunner::Print(const std::string& text) {
  const std::string line = OneLine(text);
  out_ << line << "\n";
  out_.flush();
  last_ = line;
  lastClassic_.clear();
}

void ScenarioRunner::PrintView(const std::string& classic, const std::string& full) {
  Print(full);
  lastClassic_ = OneLine(classic);
}

void ScenarioRunner::PrintHelp() {
  for (const ScenarioCommand& c : Commands()) {
    std::string usage = std::string(c.name) + (*c.args ? std::string(" ") + c.args : std::string());
    if (usage.size() < 26) usage.resize(26, ' ');
    out_ << usage << " " << c.help << "\n";
  }
  out_.flush();
}

void ScenarioRunner::PresentNextFrame() {
  if (Scene* scene = game_.scene()) {
    scene->SetPresentEveryFrame(presentEveryFrame_);
    scene->PresentNextFrame();
  }
}

void ScenarioRunner::Frames(long long n) {
  if (!game_.running()) return;
  // Frames back to back commit as often as a window's would; all of them are
  // on disk before the next command reads, compares, restarts or ends.
  GroupedFrames grouped(game_.store());
  for (long long i = 0; i < n && game_.running(); ++i) {
    // Asked for on every frame: a frame may bring a new scene, which presents every frame until told.
    if (Scene* scene = game_.scene()) {
      scene->SetPresentEveryFrame(presentEveryFrame_);
      if (i + 1 == n) scene->PresentNextFrame();
    }
    const FrameResult& r = game_.RunFrame();
    if (onFrame_) onFrame_(r);
    if (r.sceneChanged) input_.Reset();  // a pointer held on the old scene is gone with it
    if (r.quit) {
      game_.Stop();
      Print("quit");
    }
  }
}

int ScenarioRunner::Input(const std::string& command, const std::string& operation) {
  Scene& scene = *game_.scene();
  if (scene.ButtonsFor(operation).empty()) return Fail(2, command + ": no button is bound to " + operation);
  TapInput::Aim aim = TapInput::AimAt(scene.root(), operation);
  if (!aim.button) return Fail(1, command + ": the button bound to " + operation + " is not shown");
  InputEvent::Kind kind = command == "press" ? InputEvent::Kind::Click
                          : command == "down" ? InputEvent::Kind::PointerDown
                                              : InputEvent::Kind::PointerUp;
  if (!aim.onScreen) return Fail(1, command + ": the button bound to " + operation + " lies off the screen");
  // A pointer lifted goes to the button it pressed, whatever lies over it now (as in the window).
  if (kind == InputEvent::Kind::PointerUp || aim.reached()) {
    scene.input().Push({kind, operation, aim.point});
    Frames(1);  // input arrives with the next frame, as it does on a device
    return -1;
  }
  // Something lies over the button: the finger lands on that, as a player's would, and the script is told.
  TapInput::SendAt(kind, aim.point, scene.root(), scene.input());
  Frames(1);
  const Vec2 at = Screen::FromLayout(aim.point);
  return Fail(1, command + ": the button bound to " + operation + " is covered by " +
                     (aim.top ? aim.top->name() : std::string("nothing")) + " at " + NumberText::Shortest(at.x) + " " +
                     NumberText::Shortest(at.y));
}

int ScenarioRunner::TapAt(Vec2 layoutPoint) {
  input_.Tap(TapInput::kScript, layoutPoint);
  Frames(1);
  return -1;
}

int ScenarioRunner::Run(std::istream& in, const std::string& source, int linesBefore) {
  source_ = source;
  lineNo_ = linesBefore;
  for (std::string line; std::getline(in, line);) {
    ++lineNo_;
    // An editor's UTF-8 byte-order mark before the first command is no part of it.
    if (lineNo_ == 1 && linesBefore == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    int code = RunLine(line);
    if (code >= 0) return code;
  }
  return 0;
}

int ScenarioRunner::RunLine(const std::string& raw) {
  std::string text = Trim(raw);
  if (text.empty() || text[0] == '#') return -1;
  ScenarioLine line;
  std::size_t space = text.find_first_of(" \t");
  line.command = text.substr(0, space);
  line.rest = space == std::string::npos ? "" : Trim(text.substr(space));
  const ScenarioCommand* command = FindCommand(line.command);
  if (!command) return Fail(2, "unknown command \"" + line.command + "\" (help lists the commands)");
  // A command that takes the rest of the line as written keeps " #"; elsewhere it starts a comment.
  if (!command->restAsWritten) {
    std::size_t hash = line.rest.find(" #");
    if (line.rest.rfind("#", 0) == 0) hash = 0;
    if (hash != std::string::npos) line.rest = Trim(line.rest.substr(0, hash));
  }
  line.args = Words(line.rest);
  if (command->needs == ScenarioCommand::Scene && !game_.running())
    return Fail(1, line.command + ": the game has quit (use restart)");

  game_.random().TakeRangeFault();  // only what this line's draws meet counts against it
  if (command->recorded && input_.recorder())
    input_.recorder()->Input(game_.frames(), line.command + (line.rest.empty() ? "" : " " + line.rest));
  int code = command->run(*this, line);
  if (code >= 0) return code;
  // A queued value that the draw could not give was not used: the script meant another draw.
  if (auto fault = game_.random().TakeRangeFault())
    return Fail(2, "rng: the queued " + std::to_string(fault->value) + " does not fit the draw it met (" +
                       std::to_string(fault->minInclusive) + " to " + std::to_string(fault->maxExclusive - 1) + ")");
  return -1;
}

}  // namespace tb
