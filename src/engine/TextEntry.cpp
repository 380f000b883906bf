#include "engine/TextEntry.h"

#include "engine/Scene.h"

namespace tb {

SceneObject* InputFieldAt(SceneObject& o, Vec2 p) {
  if (!o.shown()) return nullptr;
  // Later children are drawn above earlier ones and above their parent.
  for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
    if (SceneObject* hit = InputFieldAt(**it, p)) return hit;
  if (!o.input) return nullptr;
  const Vec2 c = o.WorldPosition();
  const float hw = o.size.x * o.scale.x / 2, hh = o.size.y * o.scale.y / 2;
  return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh ? &o : nullptr;
}

void TextEntry::Tap(Scene* scene, Vec2 point) {
  scene_ = scene;
  field_ = scene ? InputFieldAt(scene->root(), point) : nullptr;
}

SceneObject* TextEntry::Focused(Scene* current) const {
  // A new scene has new objects: the old field is gone with its scene.
  return field_ && scene_ == current && field_->ShownInHierarchy() ? field_ : nullptr;
}

void TextEntry::Type(Scene* current, std::string_view utf8) {
  SceneObject* f = Focused(current);
  if (f && f->input->text.size() + utf8.size() <= kMaxBytes) f->input->text += utf8;
}

void TextEntry::Backspace(Scene* current) {
  SceneObject* f = Focused(current);
  if (!f) return;
  std::string& t = f->input->text;
  // Drop one whole character: its UTF-8 continuation bytes, then its first byte.
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  if (!t.empty()) t.pop_back();
}

}  // namespace tb
