// The scenario commands a recorded play is written in: frames counted from
// the start, pointers at screen pixels, typed text, keys and the window's
// close, each given to the game as the window gives it.
#include <charconv>
#include <cmath>

#include "app/Recording.h"
#include "app/ScenarioCommands.h"
#include "engine/Screen.h"

namespace tb {

namespace {

bool ParseFloat(const std::string& s, float& v) {
  // Read as a float, not through a double: the pixel a recording wrote is the float the window met.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

int ScenarioCommands::At(R& r, const L& l) {
  long long frame = 0;
  const long long now = r.game_.frames();
  if (l.args.size() != 1 || !ParseInt(l.args[0], frame) || frame < 0 || frame - now > kMaxFrames)
    return r.Fail(2, "at takes a frame count from the start (at most " + std::to_string(kMaxFrames) +
                         " frames ahead)");
  if (frame < now)
    return r.Fail(2, "at: frame " + l.args[0] + " has passed (the game has run " + std::to_string(now) + " frames)");
  if (frame > now && !r.game_.running())
    return r.Fail(1, "at: the game quit after frame " + std::to_string(now) + ", before frame " + l.args[0]);
  r.Frames(frame - now);
  if (r.game_.frames() < frame)
    return r.Fail(1, "at: the game quit after frame " + std::to_string(r.game_.frames()) + ", before frame " +
                         l.args[0]);
  return -1;
}

int ScenarioCommands::PointerAt(R& r, const L& l) {
  long long id = 0;
  float x = 0, y = 0;
  if (l.args.size() != 4 || (l.args[0] != "down" && l.args[0] != "up") || !ParseInt(l.args[1], id) ||
      !ParseFloat(l.args[2], x) || !ParseFloat(l.args[3], y))
    return r.Fail(2, "pointer takes down or up, the pointer's id and X Y in screen pixels");
  const Vec2 at = Screen::ToLayout({x, y});
  if (l.args[0] == "down")
    r.input_.Press(id, at);
  else
    r.input_.Release(id, at);
  return -1;
}

int ScenarioCommands::Text(R& r, const L& l) {
  std::string text;
  if (l.rest.empty() || !Recorder::Unescape(l.rest, text))
    return r.Fail(2, "text takes the typed text (\\xHH for a space, a backslash or a control byte)");
  r.input_.Type(text);
  return -1;
}

int ScenarioCommands::Key(R& r, const L& l) {
  if (l.args.size() != 1 || (l.args[0] != "back" && l.args[0] != "backspace"))
    return r.Fail(2, "key takes back or backspace");
  if (l.args[0] == "back")
    r.input_.Back();
  else
    r.input_.Backspace();
  return -1;
}

int ScenarioCommands::Close(R& r, const L&) {
  r.PresentNextFrame();  // the close's frame may leave the game running (the exit dialog's answer)
  FrameResult result = r.input_.Close();
  if (r.onFrame_) r.onFrame_(result);
  r.game_.Stop();
  r.Print("quit");
  return -1;
}

int ScenarioCommands::ClipboardText(R& r, const L& l) {
  std::string text;
  if (!Recorder::Unescape(l.rest, text))
    return r.Fail(2, "clipboard takes the clipboard's text (\\xHH for a space, a backslash or a control byte)");
  r.game_.memoryClipboard().SetText(text);
  return -1;
}

int ScenarioCommands::Digest(R& r, const L&) {
  r.Print(StoreDigest());
  return -1;
}

}  // namespace tb
