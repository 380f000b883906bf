#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/Screen.h"
#include "platform/SettingsStore.h"
#include "state/Converter.h"
#include "state/NumberText.h"
#include "state/Stored.h"

namespace tb {

namespace {

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

bool ParseInt(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Bounds no real scenario comes near (a day of game time, 100,000 repeats):
// a mistyped or hostile number is a bad line, not a run that never ends.
constexpr double kMaxAdvanceSeconds = 86400;
constexpr long long kMaxFrames = 86400LL * 60;
constexpr long long kMaxRepeat = 100000;

/// A whole count from 0 to `max`.
bool ParseCount(const std::string& s, long long max, long long& v) { return ParseInt(s, v) && v >= 0 && v <= max; }

/// Seconds of game time: finite, from 0 to kMaxAdvanceSeconds.
bool ParseSeconds(const std::string& s, double& v) {
  return NumberText::Parse(s, v) && std::isfinite(v) && v >= 0 && v <= kMaxAdvanceSeconds;
}

std::string ColorText(const Color& c) {
  return NumberText::Shortest(c.r) + "," + NumberText::Shortest(c.g) + "," + NumberText::Shortest(c.b) + "," +
         NumberText::Shortest(c.a);
}

/// A stored value exactly as the store holds it (a double's text as written).
std::string RawText(const SettingsStore& store, const std::string& key) {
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

int ScenarioRunner::Fail(int code, const std::string& message) {
  err_ << source_ << ":" << lineNo_ << ": " << message << "\n";
  return interactive_ ? -1 : code;
}

void ScenarioRunner::Print(const std::string& text) {
  // A reading is one line: a line break inside a text shows as \n.
  std::string line;
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  out_ << line << "\n";
  out_.flush();
  last_ = line;
}

bool ScenarioRunner::NeedScene() { return game_.running(); }

void ScenarioRunner::Frames(long long n) {
  for (long long i = 0; i < n && game_.running(); ++i) {
    FrameResult r = game_.RunFrame();
    if (onFrame_) onFrame_(r);
    if (r.sceneChanged) taps_.Reset();  // a pointer held on the old scene is gone with it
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
  taps_.Tap(TapInput::kScript, layoutPoint, game_.scene()->root(), game_.scene()->input());
  Frames(1);
  return -1;
}

std::string ScenarioRunner::ViewLine(const SceneObject& o) const {
  std::string line = std::string("shown=") + (o.ShownInHierarchy() ? "1" : "0");
  if (o.input) line += " input=" + o.input->text;
  if (o.text) line += " text=" + o.text->text + " color=" + ColorText(o.text->color);
  if (o.picture) {
    line += " sprite=" + o.picture->sprite;
    if (!o.text) line += " color=" + ColorText(o.picture->color);
    line += " fill=" + NumberText::Shortest(o.picture->fillAmount);
  }
  if (o.slider) line += " value=" + NumberText::Shortest(o.slider->value);
  return line;
}

int ScenarioRunner::Run(std::istream& in, const std::string& source) {
  source_ = source;
  lineNo_ = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo_;
    // An editor's UTF-8 byte-order mark before the first command is no part of it.
    if (lineNo_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    int code = RunLine(line);
    if (code >= 0) return code;
  }
  return 0;
}

int ScenarioRunner::RunLine(const std::string& raw) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return -1;
  std::size_t space = line.find_first_of(" \t");
  std::string command = line.substr(0, space);
  std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
  // `expect` and `set` take the rest of the line as written; elsewhere " #" starts a comment.
  if (command != "expect" && command != "set") {
    std::size_t hash = rest.find(" #");
    if (rest.rfind("#", 0) == 0) hash = 0;
    if (hash != std::string::npos) rest = Trim(rest.substr(0, hash));
  }
  std::vector<std::string> args = Words(rest);

  if (command == "expect") {
    if (last_ != rest) {
      std::ostringstream m;
      m << "expected \"" << rest << "\"\n  actual \"" << last_ << "\"";
      return Fail(1, m.str());
    }
    return -1;
  }
  if (command == "repeat") {
    // repeat N CMD [; CMD …]: the commands, in order, N times.
    long long n = 0;
    std::size_t sp = rest.find_first_of(" \t");
    if (sp == std::string::npos || !ParseCount(rest.substr(0, sp), kMaxRepeat, n))
      return Fail(2, "repeat takes a count and one or more commands separated by ; (a count of at most " +
                         std::to_string(kMaxRepeat) + ")");
    std::vector<std::string> commands;
    std::string body = rest.substr(sp + 1);
    for (std::size_t from = 0;;) {
      std::size_t semi = body.find(';', from);
      std::string c = Trim(body.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
      if (c.empty() || c.rfind("repeat", 0) == 0 || c.rfind("expect", 0) == 0)
        return Fail(2, "repeat: each command must be a plain command (no repeat or expect)");
      commands.push_back(c);
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
    for (long long i = 0; i < n; ++i)
      for (const auto& c : commands)
        if (int code = RunLine(c); code >= 0) return code;
    return -1;
  }
  if (command == "load") {
    std::string error;
    if (args.size() != 1) return Fail(2, "load takes a scene name (Main or Title)");
    if (!game_.LoadScene(args[0], error)) return Fail(2, "load: " + error);
    return -1;
  }
  if (command == "scene") {
    Print(game_.sceneName().empty() ? "-" : game_.sceneName());
    return -1;
  }
  if (command == "restart") {
    std::string error;
    if (!game_.Restart(error)) return Fail(2, "restart: " + error);
    return -1;
  }
  if (command == "convert") {
    double v = 0;
    if (args.size() != 1 || !NumberText::Parse(args[0], v)) return Fail(2, "convert takes one number");
    Print(Converter::Convert(v));
    return -1;
  }
  if (command == "rng") {
    if (args.empty()) return Fail(2, "rng takes one or more integers");
    for (const auto& a : args) {
      long long v = 0;
      if (!ParseInt(a, v) || v < INT32_MIN || v > INT32_MAX) return Fail(2, "rng: \"" + a + "\" is not an integer");
      game_.random().Queue(static_cast<int>(v));
    }
    return -1;
  }
  if (command == "date") {
    auto t = args.size() == 1 ? Clock::Parse(args[0]) : std::nullopt;
    if (!t) return Fail(2, "date takes YYYY-MM-DDTHH:MM:SS");
    game_.clock().Set(*t, game_.totalSeconds());
    return -1;
  }
  if (command == "language") {
    if (args.size() != 1 || (args[0] != "Korean" && args[0] != "English"))
      return Fail(2, "language takes Korean or English (the device's system language)");
    game_.device().SetSystemLanguage(args[0]);
    return -1;
  }
  if (command == "get" || command == "has" || command == "set" || command == "raw") {
    std::string key = command == "set" ? rest.substr(0, rest.find_first_of(" \t")) : (args.size() == 1 ? args[0] : "");
    if (key.empty()) return Fail(2, command + " takes a key");
    const KeyInfo* info = FindKey(key);
    if (!info) return Fail(2, command + ": the game stores no key \"" + key + "\"");
    if (command == "get") Print(StoredValue::Inspect(*info));
    if (command == "has") Print(game_.store().HasKey(key) ? "1" : "0");
    if (command == "raw") Print(game_.store().HasKey(key) ? RawText(game_.store(), key) : "-");
    if (command == "set") {
      std::string value = key.size() < rest.size() ? Trim(rest.substr(key.size())) : "";
      std::string error;
      if (!StoredValue::Assign(*info, value, error)) return Fail(2, "set: " + error);
    }
    return -1;
  }
  if (command == "ads") {
    // Whether the simulated advert network has a rewarded video loaded (a video's outcome is
    // played out with its close button, or by letting its five seconds run).
    if (args.size() != 2 || args[0] != "available" || (args[1] != "0" && args[1] != "1"))
      return Fail(2, "ads takes: available 0|1");
    game_.ads().SetVideoLoaded(args[1] == "1");
    return -1;
  }
  if (command == "sounds") {
    std::vector<std::string> played = game_.sounds().Drain();
    std::string text;
    for (const auto& s : played) text += (text.empty() ? "" : " ") + s;
    Print(text.empty() ? "-" : text);
    return -1;
  }

  // Everything below acts on the running scene.
  static const char* const kSceneCommands[] = {"advance", "frames", "tap", "press", "down", "up", "back", "view", "field", "toast", "screenshot", "type"};
  bool known = false;
  for (const char* c : kSceneCommands) known = known || command == c;
  if (!known) return Fail(2, "unknown command \"" + command + "\"");
  if (!NeedScene()) return Fail(1, command + ": the game has quit (use restart)");
  Scene& scene = *game_.scene();

  if (command == "advance") {
    double s = 0;
    if (args.size() != 1 || !ParseSeconds(args[0], s))
      return Fail(2, "advance takes seconds >= 0 (at most " + NumberText::Shortest(kMaxAdvanceSeconds) + ")");
    Frames(std::llround(s * Scene::kFramesPerSecond));
    return -1;
  }
  if (command == "frames") {
    long long n = 0;
    if (args.size() != 1 || !ParseCount(args[0], kMaxFrames, n))
      return Fail(2, "frames takes a count >= 0 (at most " + std::to_string(kMaxFrames) + ")");
    Frames(n);
    return -1;
  }
  if (command == "tap") {
    // tap: the battle area's centre; tap X Y: any point of the screen (pixels from its top-left corner).
    if (args.empty()) {
      const char* battle = "ClickScreen.ScreenClick";
      if (scene.ButtonsFor(battle).empty()) return Fail(2, std::string("tap: no button is bound to ") + battle);
      TapInput::Aim aim = TapInput::AimAt(scene.root(), battle);
      if (!aim.button) return Fail(1, std::string("tap: the button bound to ") + battle + " is not shown");
      return TapAt(aim.point);
    }
    double x = 0, y = 0;
    if (args.size() != 2 || !NumberText::Parse(args[0], x) || !NumberText::Parse(args[1], y))
      return Fail(2, "tap takes nothing (the battle area) or X Y on the 1080 x 1920 screen");
    if (!(x >= 0 && x <= Screen::kWidth && y >= 0 && y <= Screen::kHeight))
      return Fail(2, "tap: " + args[0] + " " + args[1] + " is off the 1080 x 1920 screen");
    return TapAt(Screen::ToLayout({static_cast<float>(x), static_cast<float>(y)}));
  }
  if (command == "press" || command == "down" || command == "up") {
    if (args.size() != 1) return Fail(2, command + " takes an operation name");
    return Input(command, args[0]);
  }
  if (command == "back") {
    scene.input().Push({InputEvent::Kind::Back, "", {}});
    Frames(1);
    return -1;
  }
  if (command == "type") {
    // type NAME TEXT: the player types TEXT into the shown input field NAME (replacing what was there).
    std::size_t sp = rest.find_first_of(" \t");
    const std::string name = rest.substr(0, sp);
    if (name.empty()) return Fail(2, "type takes an input field's name and the text");
    SceneObject* o = scene.Find(name);
    if (!o || !o->input) return Fail(2, "type: no input field named " + name);
    if (!o->ShownInHierarchy()) return Fail(1, "type: the input field " + name + " is not shown");
    o->input->text = sp == std::string::npos ? "" : Trim(rest.substr(sp));
    return -1;
  }
  if (command == "view") {
    if (args.size() != 1) return Fail(2, "view takes an object name");
    SceneObject* o = scene.Find(args[0]);
    if (!o) return Fail(2, "view: no object named " + args[0]);
    Print(ViewLine(*o));
    return -1;
  }
  if (command == "field") {
    std::string value;
    if (args.size() != 1) return Fail(2, "field takes a name");
    if (!scene.ReadField(args[0], value)) return Fail(2, "field: nothing registers " + args[0]);
    Print(value);
    return -1;
  }
  if (command == "screenshot") {
    if (args.size() != 1) return Fail(2, "screenshot takes a file name");
    if (!screenshot_) return Fail(2, "screenshot: this build has no renderer");
    std::string error;
    if (!screenshot_(scene, args[0], error)) return Fail(1, "screenshot: " + error);
    return -1;
  }
  if (command == "toast") {
    std::string value;
    Print(scene.ReadField("MessageManager.toast", value) ? value : "-");
    return -1;
  }
  return Fail(2, "unknown command \"" + command + "\"");
}

}  // namespace tb
