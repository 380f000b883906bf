// The scenario commands that act on the scene in play: time, pointers and
// keys, and the readings of its views, fields, floating numbers and toast.
#include <cmath>

#include "app/ScenarioCommands.h"
#include "battle/FloatingText.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "shell/MessageManager.h"
#include "state/NumberText.h"

namespace tb {

namespace {

// No space follows the comma, so a pair stays one word of the line.
std::string Pair(float a, float b) { return NumberText::Shortest(a) + "," + NumberText::Shortest(b); }

/// What `view` printed before the object's place was added: the views it has.
std::string ClassicViewLine(const SceneObject& o) {
  // `expect` accepts this line on its own, so its fields, their order and their spelling have to
  // stay as they are; a new field belongs in PlaceFields.
  std::string line = std::string("shown=") + (o.ShownInHierarchy() ? "1" : "0");
  if (o.input) line += " input=" + o.input->text;
  if (o.text) line += " text=" + o.text->text + " color=" + ColorText(o.text->color);
  if (o.picture) {
    line += " sprite=" + o.picture->sprite;
    // A text's colour takes precedence: the picture's is printed only without a text, so the line
    // never holds two color= fields.
    if (!o.text) line += " color=" + ColorText(o.picture->color);
    line += " fill=" + NumberText::Shortest(o.picture->fillAmount);
  }
  if (o.slider) line += " value=" + NumberText::Shortest(o.slider->value);
  return line;
}

/// The appended fields: the layout's own position, scale, size and turn,
/// where the centre lies on the screen (`tap` pixels), and a bar's maximum.
std::string PlaceFields(const SceneObject& o) {
  // The world position, unlike localPosition, includes the parents' transforms. In screen pixels
  // it can be handed to `tap X Y`, which converts back with Screen::ToLayout.
  const Vec2 at = Screen::FromLayout(WorldTransform::Of(o).position);
  // The centre is rounded to a tenth of a pixel: 512.34 becomes 5123.4, then 5123, then 512.3.
  std::string line = " pos=" + Pair(o.localPosition.x, o.localPosition.y) + " scale=" + Pair(o.scale.x, o.scale.y) +
                     " size=" + Pair(o.size.x, o.size.y) + " rot=" + NumberText::Shortest(o.rotationZ) +
                     " at=" + Pair(std::round(at.x * 10) / 10, std::round(at.y * 10) / 10);
  if (o.slider) line += " max=" + NumberText::Shortest(o.slider->maxValue);
  return line;
}

}  // namespace

int ScenarioCommands::Advance(R& r, const L& l) {
  double s = 0;
  if (l.args.size() != 1 || !ParseSeconds(l.args[0], s))
    return r.Fail(2, "advance takes seconds >= 0 (at most " + NumberText::Shortest(kMaxAdvanceSeconds) + ")");
  // Rounds to the nearest whole frame, so a time under half a frame runs none; at 60 frames a
  // second, 0.12 would give 7.2 and run 7.
  r.Frames(std::llround(s * Scene::kFramesPerSecond));
  return -1;
}

int ScenarioCommands::Frames(R& r, const L& l) {
  long long n = 0;
  if (l.args.size() != 1 || !ParseCount(l.args[0], kMaxFrames, n))
    return r.Fail(2, "frames takes a count >= 0 (at most " + std::to_string(kMaxFrames) + ")");
  r.Frames(n);
  return -1;
}

int ScenarioCommands::Tap(R& r, const L& l) {
  // tap: the battle area's centre; tap X Y: any point of the screen (pixels from its top-left corner).
  Scene& scene = *r.game_.scene();
  if (l.args.empty()) {
    const char* battle = "ClickScreen.ScreenClick";
    // An operation without a button makes the line itself wrong (2), while a bound button that is
    // not shown is an action that failed (1).
    if (scene.ButtonsFor(battle).empty()) return r.Fail(2, std::string("tap: no button is bound to ") + battle);
    TapInput::Aim aim = TapInput::AimAt(scene.root(), battle);
    if (!aim.button) return r.Fail(1, std::string("tap: the button bound to ") + battle + " is not shown");
    return r.TapAt(aim.point);
  }
  double x = 0, y = 0;
  if (l.args.size() != 2 || !NumberText::Parse(l.args[0], x) || !NumberText::Parse(l.args[1], y))
    return r.Fail(2, "tap takes nothing (the battle area) or X Y on the 1080 x 1920 screen");
  // Written as a negated range so that NaN is refused too, since each comparison with it is false.
  // Both edges of the screen count as on it.
  if (!(x >= 0 && x <= Screen::kWidth && y >= 0 && y <= Screen::kHeight))
    return r.Fail(2, "tap: " + l.args[0] + " " + l.args[1] + " is off the 1080 x 1920 screen");
  return r.TapAt(Screen::ToLayout({static_cast<float>(x), static_cast<float>(y)}));
}

int ScenarioCommands::Pointer(R& r, const L& l) {
  if (l.args.size() != 1) return r.Fail(2, l.command + " takes an operation name");
  // One handler serves several pointer commands; the command word passed along tells Input which
  // event to make.
  return r.Input(l.command, l.args[0]);
}

int ScenarioCommands::Back(R& r, const L&) {
  r.input_.Back();
  // The key gets a frame of its own, so the next line reads the scene after the game has had a
  // chance to respond.
  r.Frames(1);
  return -1;
}

int ScenarioCommands::Type(R& r, const L& l) {
  // type NAME TEXT: the player types TEXT into the shown input field NAME (replacing what was there).
  std::size_t sp = l.rest.find_first_of(" \t");
  // Without a blank, `sp` is npos and the whole rest is the name.
  const std::string name = l.rest.substr(0, sp);
  if (name.empty()) return r.Fail(2, "type takes an input field's name and the text");
  SceneObject* o = r.game_.scene()->Find(name);
  if (!o || !o->input) return r.Fail(2, "type: no input field named " + name);
  if (!o->ShownInHierarchy()) return r.Fail(1, "type: the input field " + name + " is not shown");
  // A name alone clears the field. The text is set directly, with no key events and no frame run,
  // so per-frame code can notice it only once a later command runs frames.
  o->input->text = sp == std::string::npos ? "" : Trim(l.rest.substr(sp));
  return -1;
}

int ScenarioCommands::View(R& r, const L& l) {
  if (l.args.size() != 1) return r.Fail(2, "view takes an object name");
  SceneObject* o = r.game_.scene()->Find(l.args[0]);
  if (!o) return r.Fail(2, "view: no object named " + l.args[0]);
  const std::string classic = ClassicViewLine(*o);
  // The full line starts with the classic one; both are passed on because `expect` may match
  // either.
  r.PrintView(classic, classic + PlaceFields(*o));
  return -1;
}

int ScenarioCommands::Field(R& r, const L& l) {
  std::string value;
  if (l.args.size() != 1) return r.Fail(2, "field takes a name");
  if (!r.game_.scene()->ReadField(l.args[0], value)) return r.Fail(2, "field: nothing registers " + l.args[0]);
  r.Print(value);
  return -1;
}

int ScenarioCommands::Floating(R& r, const L&) {
  // NAME text=… color=r,g,b,a size=N alpha=A for each live number, oldest first, " | " between; - when none.
  std::string line;
  for (const FloatingTextMove* m : r.game_.scene()->ControllersOf<FloatingTextMove>()) {
    const SceneObject* o = m->gameObject();
    // A mover without an object or a text is skipped before the separator is added, so no empty
    // entry appears.
    if (!o || !o->text) continue;
    const TextView& t = *o->text;
    if (!line.empty()) line += " | ";
    line += o->name() + " text=" + t.text + " color=" + ColorText(t.color) + " size=" + std::to_string(t.fontSize) +
            " alpha=" + NumberText::Shortest(t.color.a);
  }
  r.Print(line.empty() ? "-" : line);
  return -1;
}

int ScenarioCommands::Toast(R& r, const L&) {
  std::string value;
  // ReadField fills `value` before the choice is made. The dash means that the field could not be
  // read; an empty toast that was read prints as an empty line.
  r.Print(r.game_.scene()->ReadField("MessageManager.toast", value) ? value : "-");
  return -1;
}

int ScenarioCommands::Message(R& r, const L& l) {
  long long kind = 0;
  // The range is checked on the wide value before the cast; otherwise 4294967297 could wrap to 1
  // and pass as that kind.
  if (l.args.size() != 1 || !ParseInt(l.args[0], kind) || kind < INT32_MIN || kind > INT32_MAX ||
      !MessageManager::KnowsKind(static_cast<int>(kind)))
    return r.Fail(2, "message takes a toast kind the message box knows");
  // The kind is valid here, so a scene without the box is a failed action (1), not a bad line.
  if (!MessageManager::messageManager) return r.Fail(1, "message: this scene has no message box");
  MessageManager::Show(static_cast<int>(kind));
  return -1;
}

int ScenarioCommands::Screenshot(R& r, const L& l) {
  if (l.args.size() != 1) return r.Fail(2, "screenshot takes a file name");
  // Calling an empty std::function would throw, so a missing renderer is reported first.
  if (!r.screenshot_) return r.Fail(2, "screenshot: this build has no renderer");
  std::string error;
  if (!r.screenshot_(*r.game_.scene(), l.args[0], error)) return r.Fail(1, "screenshot: " + error);
  return -1;
}

}  // namespace tb
