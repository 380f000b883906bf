#include "engine/Layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tb {
namespace Layout {

namespace {

using nlohmann::json;

struct Reader {
  std::string error;

  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  bool Members(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (const auto& [k, v] : j.items()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) return Fail(where, "unknown member \"" + k + "\"");
    }
    return true;
  }

  bool ReadVec(const json& j, const std::string& where, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return Fail(where, "expected [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }

  bool ReadColor(const json& j, const std::string& where, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Fail(where, "expected [r, g, b] or [r, g, b, a]");
    for (const auto& c : j)
      if (!c.is_number()) return Fail(where, "colour channels must be numbers");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    return true;
  }

  template <class T>
  bool Read(const json& j, const char* key, const std::string& where, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    try {
      out = it->template get<T>();
    } catch (const json::exception&) {
      return Fail(where + "." + key, "wrong type");
    }
    return true;
  }

  /// Reads the `index`-th object of a children list at `path` under `parent`.
  bool Object(const json& j, SceneObject& parent, const std::string& path, std::size_t index) {
    // An object is named by its path of names; one without a name by its place in the list.
    const std::string place = path + "/children[" + std::to_string(index) + "]";
    if (!j.is_object()) return Fail(place, "expected an object");
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) return Fail(place, "every object needs a name");
    std::string where = path + "/" + n->get<std::string>();
    if (!Members(j, where, {"name", "pos", "size", "scale", "rotation", "shown", "text", "picture", "slider", "button",
                            "input", "children"}))
      return false;
    SceneObject& o = parent.AddChild(n->get<std::string>());
    if (j.contains("pos") && !ReadVec(j["pos"], where + ".pos", o.localPosition)) return false;
    if (j.contains("size") && !ReadVec(j["size"], where + ".size", o.size)) return false;
    if (j.contains("scale") && !ReadVec(j["scale"], where + ".scale", o.scale)) return false;
    if (!Read(j, "rotation", where, o.rotationZ)) return false;
    bool shown = true;
    if (!Read(j, "shown", where, shown)) return false;
    o.SetShown(shown);

    if (auto t = j.find("text"); t != j.end()) {
      if (!Members(*t, where + ".text", {"text", "color", "fontSize", "bold", "align", "outline", "minFontSize"}))
        return false;
      TextView v;
      std::string align = "center";
      if (!Read(*t, "text", where + ".text", v.text) || !Read(*t, "fontSize", where + ".text", v.fontSize) ||
          !Read(*t, "bold", where + ".text", v.bold) || !Read(*t, "align", where + ".text", align) ||
          !Read(*t, "outline", where + ".text", v.outline) || !Read(*t, "minFontSize", where + ".text", v.minFontSize))
        return false;
      if (t->contains("color") && !ReadColor((*t)["color"], where + ".text.color", v.color)) return false;
      if (align == "left") v.align = TextView::Align::Left;
      else if (align == "right") v.align = TextView::Align::Right;
      else if (align != "center") return Fail(where + ".text.align", "left, center or right");
      o.text = v;
    }
    if (auto p = j.find("picture"); p != j.end()) {
      if (!Members(*p, where + ".picture", {"sprite", "color", "fill"})) return false;
      PictureView v;
      if (!Read(*p, "sprite", where + ".picture", v.sprite) || !Read(*p, "fill", where + ".picture", v.fillAmount))
        return false;
      if (p->contains("color") && !ReadColor((*p)["color"], where + ".picture.color", v.color)) return false;
      o.picture = v;
    }
    if (auto s = j.find("slider"); s != j.end()) {
      if (!Members(*s, where + ".slider", {"min", "max", "value"})) return false;
      SliderView v;
      if (!Read(*s, "min", where + ".slider", v.minValue) || !Read(*s, "max", where + ".slider", v.maxValue) ||
          !Read(*s, "value", where + ".slider", v.value))
        return false;
      o.slider = v;
    }
    if (auto b = j.find("button"); b != j.end()) {
      if (!Members(*b, where + ".button", {"click", "down", "up", "interactable"})) return false;
      ButtonView v;
      if (!Read(*b, "click", where + ".button", v.onClick) || !Read(*b, "down", where + ".button", v.onDown) ||
          !Read(*b, "up", where + ".button", v.onUp) || !Read(*b, "interactable", where + ".button", v.interactable))
        return false;
      o.button = v;
    }
    if (auto in = j.find("input"); in != j.end()) {
      if (!Members(*in, where + ".input", {"text"})) return false;
      InputView v;
      if (!Read(*in, "text", where + ".input", v.text)) return false;
      o.input = v;
    }
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) return Fail(where + ".children", "expected an array");
      for (std::size_t i = 0; i < c->size(); ++i)
        if (!Object((*c)[i], o, where, i)) return false;
    }
    return true;
  }
};

}  // namespace

bool LoadTextInto(const std::string& text, SceneObject& parent, std::string& error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    error = std::string("layout is not valid JSON: ") + e.what();
    return false;
  }
  Reader r;
  const json* list = &j;
  SceneObject* into = &parent;
  if (j.is_object()) {
    if (!r.Members(j, "layout", {"name", "parent", "children"}) || !j.contains("children")) {
      error = r.error.empty() ? "layout: expected a \"children\" array" : r.error;
      return false;
    }
    // A layout may add its objects under an object an earlier layout made.
    if (auto p = j.find("parent"); p != j.end()) {
      if (!p->is_string()) {
        error = "layout: \"parent\" must name an object";
        return false;
      }
      into = parent.Find(p->get<std::string>());
      if (!into) {
        error = "layout: no object named \"" + p->get<std::string>() + "\" to add to";
        return false;
      }
    }
    list = &j["children"];
  }
  if (!list->is_array()) {
    error = "layout: expected an array of objects";
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    if (!r.Object((*list)[i], *into, "", i)) {
      error = "layout " + r.error;
      return false;
    }
  return true;
}

bool LoadDirectoryInto(const std::string& dir, SceneObject& parent, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  if (ec) {
    error = "cannot list layouts in " + dir + ": " + ec.message();
    return false;
  }
  if (files.empty()) {
    error = "no layouts in " + dir;
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (!LoadInto(f, parent, error)) return false;
  return true;
}

bool LoadInto(const std::string& path, SceneObject& parent, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read layout " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!LoadTextInto(ss.str(), parent, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace Layout
}  // namespace tb
