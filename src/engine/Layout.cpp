#include "engine/Layout.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/TextFile.h"

namespace tb {
namespace Layout {

namespace {

using nlohmann::json;
using namespace std::string_view_literals;

/// Where in a layout something is: a path and a part of it ("/Panel/Title" and
/// ".text"), joined only when an error names it (a layout has thousands of
/// members, and almost none of them is ever wrong).
struct At {
  const std::string& path;
  const char* part = "";
  std::string str() const { return path + part; }
};

struct Reader {
  static constexpr int kMaxDepth = 64;        ///< Levels of objects in one layout; ours use under ten.
  static constexpr int kMaxFontSize = 1000;  ///< Layout units; the screen is 1920 tall.
  static constexpr int kMaxRepeat = 1000;    ///< Copies of one template; a list of stages has 50.
  static constexpr int kMaxObjects = 100000;  ///< Objects one file may make; the game's largest has a few hundred.
  int objects = 0;
  std::string error;
  std::string file;  ///< Marked on the objects the file adds at its top level.

  /// A row of a repeat being read: what it writes into every text of its
  /// template. Rows of repeats inside repeats stack, the outermost first
  /// (its texts are written first, as if its template had been copied out).
  struct Row {
    int index;
    std::vector<std::pair<std::string, std::string>> names;  ///< "{Name}" and this row's text for it.
    std::string place;                                       ///< The repeat, for errors.
  };
  std::vector<Row> rows;

  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }
  bool Fail(At at, const std::string& what) { return Fail(at.str(), what); }

  bool Members(const json& j, At where, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      bool ok = false;
      for (std::string_view a : allowed) ok = ok || k == a;
      if (!ok) return Fail(where, "unknown member \"" + k + "\"");
    }
    return true;
  }

  /// A JSON number that a float holds (a double beyond float range would be
  /// undefined to convert).
  static bool AsFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
  }

  bool ReadVec(const json& j, At where, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !AsFloat(j[0], out.x) || !AsFloat(j[1], out.y))
      return Fail(where, "expected [x, y]");
    return true;
  }

  bool ReadColor(const json& j, At where, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Fail(where, "expected [r, g, b] or [r, g, b, a]");
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!AsFloat(j[i], c[i])) return Fail(where, "colour channels must be numbers");
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }

  /// A text of the layout as the rows being read write it.
  bool Text(const std::string& in, std::string& out) {
    out = in;
    for (const Row& row : rows) {
      if (out.find("{i") != std::string::npos) {
        std::string written;
        if (!Substitute(out, row.index, row.place, written)) return false;
        out = std::move(written);
      }
      if (!row.names.empty() && out.find('{') != std::string::npos) SubstituteNames(out, row.names);
    }
    return true;
  }

  template <class T>
  bool Read(const json& j, std::string_view key, At where, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    const auto failAt = [&] { return where.str() + "." + std::string(key); };
    if constexpr (std::is_same_v<T, float>) {
      if (!AsFloat(*it, out)) return Fail(failAt(), "expected a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!it->is_string()) return Fail(failAt(), "wrong type");
      return Text(it->template get_ref<const std::string&>(), out);
    } else {
      try {
        out = it->template get<T>();
      } catch (const json::exception&) {
        return Fail(failAt(), "wrong type");
      }
    }
    return true;
  }

  /// A font size: a whole number of layout units, 1 to kMaxFontSize.
  bool ReadFontSize(const json& j, At where, int& out) {
    auto it = j.find("fontSize"sv);
    if (it == j.end()) return true;
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > kMaxFontSize)
      return Fail(where.str() + ".fontSize", "expected a whole number from 1 to " + std::to_string(kMaxFontSize));
    out = it->get<int>();
    return true;
  }

  /// Reads the `index`-th object of a children list at `path` under `parent`;
  /// a repeat's row is moved by `rowOffset`.
  bool Object(const json& j, SceneObject& parent, const std::string& path, std::size_t index, int depth = 1,
              const Vec2* rowOffset = nullptr) {
    // An object is named by its path of names; one without a name by its place in the list.
    const auto place = [&] { return path + "/children[" + std::to_string(index) + "]"; };
    // The reader recurses per level: a file nested absurdly deep would run the stack out.
    if (depth > kMaxDepth) return Fail(place(), "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Repeats inside repeats multiply: a bound on the whole file keeps that finite.
    if (++objects > kMaxObjects)
      return Fail(place(), "more than " + std::to_string(kMaxObjects) + " objects in one layout");
    if (!j.is_object()) return Fail(place(), "expected an object");
    auto n = j.find("name"sv);
    std::string name;
    if (n == j.end() || !n->is_string()) return Fail(place(), "every object needs a name");
    if (!Text(n->get_ref<const std::string&>(), name)) return false;
    if (name.empty()) return Fail(place(), "every object needs a name");
    const std::string where = path + "/" + name;
    if (!Members(j, {where}, {"name", "pos", "size", "scale", "rotation", "shown", "text", "picture", "slider",
                              "button", "input", "children"}))
      return false;
    SceneObject& o = parent.AddChild(std::move(name));
    if (path.empty()) o.layoutFile = file;
    if (auto p = j.find("pos"sv); p != j.end() && !ReadVec(*p, {where, ".pos"}, o.localPosition)) return false;
    if (rowOffset) {
      o.localPosition.x += rowOffset->x;
      o.localPosition.y += rowOffset->y;
    }
    if (auto p = j.find("size"sv); p != j.end() && !ReadVec(*p, {where, ".size"}, o.size)) return false;
    if (auto p = j.find("scale"sv); p != j.end() && !ReadVec(*p, {where, ".scale"}, o.scale)) return false;
    if (!Read(j, "rotation", {where}, o.rotationZ)) return false;
    bool shown = true;
    if (!Read(j, "shown", {where}, shown)) return false;
    o.SetShown(shown);

    if (auto t = j.find("text"sv); t != j.end()) {
      const At at{where, ".text"};
      if (!Members(*t, at, {"text", "color", "fontSize", "bold", "align", "outline", "minFontSize"})) return false;
      TextView v;
      std::string align = "center";
      if (!Read(*t, "text", at, v.text) || !ReadFontSize(*t, at, v.fontSize) || !Read(*t, "bold", at, v.bold) ||
          !Read(*t, "align", at, align) || !Read(*t, "outline", at, v.outline) ||
          !Read(*t, "minFontSize", at, v.minFontSize))
        return false;
      if (auto c = t->find("color"sv); c != t->end() && !ReadColor(*c, {where, ".text.color"}, v.color)) return false;
      if (align == "left") v.align = TextView::Align::Left;
      else if (align == "right") v.align = TextView::Align::Right;
      else if (align != "center") return Fail(where + ".text.align", "left, center or right");
      o.text = std::move(v);
    }
    if (auto p = j.find("picture"sv); p != j.end()) {
      const At at{where, ".picture"};
      if (!Members(*p, at, {"sprite", "color", "fill"})) return false;
      PictureView v;
      if (!Read(*p, "sprite", at, v.sprite) || !Read(*p, "fill", at, v.fillAmount)) return false;
      if (auto c = p->find("color"sv); c != p->end() && !ReadColor(*c, {where, ".picture.color"}, v.color)) return false;
      o.picture = std::move(v);
    }
    if (auto s = j.find("slider"sv); s != j.end()) {
      const At at{where, ".slider"};
      if (!Members(*s, at, {"min", "max", "value"})) return false;
      SliderView v;
      if (!Read(*s, "min", at, v.minValue) || !Read(*s, "max", at, v.maxValue) || !Read(*s, "value", at, v.value))
        return false;
      o.slider = v;
    }
    if (auto b = j.find("button"sv); b != j.end()) {
      const At at{where, ".button"};
      if (!Members(*b, at, {"click", "down", "up", "interactable"})) return false;
      ButtonView v;
      if (!Read(*b, "click", at, v.onClick) || !Read(*b, "down", at, v.onDown) || !Read(*b, "up", at, v.onUp) ||
          !Read(*b, "interactable", at, v.interactable))
        return false;
      o.button = std::move(v);
    }
    if (auto in = j.find("input"sv); in != j.end()) {
      const At at{where, ".input"};
      if (!Members(*in, at, {"text"})) return false;
      InputView v;
      if (!Read(*in, "text", at, v.text)) return false;
      o.input = std::move(v);
    }
    if (auto c = j.find("children"sv); c != j.end()) {
      if (!c->is_array()) return Fail(where + ".children", "expected an array");
      if (!Children(*c, o, where, depth + 1)) return false;
    }
    return true;
  }

  /// Reads a children list at `path`: objects, and repeats of a template.
  bool Children(const json& list, SceneObject& parent, const std::string& path, int depth = 1) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& item = list[i];
      if (!(item.is_object() && item.contains("repeat"sv))) {
        if (!Object(item, parent, path, i, depth)) return false;
        continue;
      }
      const std::string place = path + "/children[" + std::to_string(i) + "]";
      if (!Members(item, {place}, {"repeat", "template"})) return false;
      const json& r = item["repeat"];
      const std::string repeatAt = place + ".repeat";
      if (!Members(r, {repeatAt}, {"count", "from", "step", "names"})) return false;
      int count = 0, from = 0;
      if (!r.contains("count"sv) || !r["count"].is_number_integer() || r["count"].get<std::int64_t>() < 1 ||
          r["count"].get<std::int64_t>() > kMaxRepeat)
        return Fail(place + ".repeat.count",
                    "expected a whole number of at least 1 and at most " + std::to_string(kMaxRepeat));
      count = r["count"].get<int>();
      if (r.contains("from"sv) && (!r["from"].is_number_integer() || r["from"].get<std::int64_t>() < -kMaxRepeat ||
                                  r["from"].get<std::int64_t>() > kMaxRepeat))
        return Fail(place + ".repeat.from", "expected a whole number from " + std::to_string(-kMaxRepeat) + " to " +
                                                std::to_string(kMaxRepeat));
      from = r.value("from", 0);
      Vec2 step{0, 0};
      if (r.contains("step"sv) && !ReadVec(r["step"], {repeatAt, ".step"}, step)) return false;
      auto t = item.find("template"sv);
      if (t == item.end() || !t->is_object()) return Fail(place, "a repeat needs a \"template\" object");
      if (depth > kMaxDepth) return Fail(place, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      const json* names = r.contains("names"sv) ? &r["names"] : nullptr;
      if (names && !NamesFit(*names, count, place + ".repeat.names")) return false;
      Vec2 pos{0, 0};
      if (auto p = t->find("pos"sv); p != t->end() && !ReadVec(*p, {place, ".template.pos"}, pos)) return false;
      // The template is read once per row with the row's texts written in as they
      // are read (not copied out and rewritten first); only its place moves.
      for (int k = 0; k < count; ++k) {
        Row row{from + k, {}, place};
        // A repeat inside a template: its names are texts of the outer rows' template too.
        if (names && !NamesOfRow(*names, k, row.names)) return false;
        rows.push_back(std::move(row));
        const Vec2 offset{step.x * k, step.y * k};
        const bool ok = Object(*t, parent, path, i, depth, &offset);
        rows.pop_back();
        if (!ok) return false;
      }
    }
    return true;
  }

  /// A repeat's "names": each an array of one text per row.
  bool NamesFit(const json& names, int count, const std::string& place) {
    if (!names.is_object()) return Fail(place, "expected an object of arrays");
    for (auto it = names.begin(); it != names.end(); ++it) {
      const json& list = it.value();
      if (!list.is_array() || static_cast<int>(list.size()) != count)
        return Fail(place + "." + it.key(), "expected an array of " + std::to_string(count) + " texts, one per row");
      for (const json& v : list)
        if (!v.is_string()) return Fail(place + "." + it.key(), "expected texts");
    }
    return true;
  }

  /// Row k's entry of each of a repeat's "names", as the rows outside it write them.
  bool NamesOfRow(const json& names, int k, std::vector<std::pair<std::string, std::string>>& out) {
    for (auto it = names.begin(); it != names.end(); ++it) {
      std::string value;
      if (!Text(it.value()[k].get_ref<const std::string&>(), value)) return false;
      out.emplace_back("{" + it.key() + "}", std::move(value));
    }
    return true;
  }

  /// Writes row k's entry of each of a repeat's "names" in place of "{Name}"
  /// ("EquipSword{G}" with "G": ["D", "C", …] is "EquipSwordD" in the first row).
  static void SubstituteNames(std::string& text, const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [token, value] : names)
      for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
  }

  /// Writes the row's index into a text of a template: "{i}" is the index,
  /// "{i+1}" (or "{i-2}") an offset from it, and ":0W" pads it with zeros to W
  /// digits ("Monster{i+1:02}" is "Monster07" for row 6).
  bool Substitute(const std::string& in, int index, const std::string& place, std::string& out) {
    std::size_t at = 0;
    while (at < in.size()) {
      const std::size_t open = in.find("{i", at);
      if (open == std::string::npos) break;
      const std::size_t close = in.find('}', open);
      if (close == std::string::npos) return Fail(place, "unclosed \"{i\" in \"" + in + "\"");
      out.append(in, at, open - at);
      if (!Token(in.substr(open + 2, close - open - 2), index, out))
        return Fail(place, "cannot read \"" + in.substr(open, close - open + 1) + "\" in \"" + in + "\"");
      at = close + 1;
    }
    out.append(in, at, std::string::npos);
    return true;
  }

  /// One token's text after "{i" and before "}": "", "+1", "-2", ":02", "+1:02".
  static bool Token(const std::string& t, int index, std::string& out) {
    std::size_t p = 0;
    int value = index;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
      const bool minus = t[p] == '-';
      std::size_t q = ++p;
      while (q < t.size() && std::isdigit(static_cast<unsigned char>(t[q]))) ++q;
      if (q == p || q - p > 6) return false;
      const int offset = std::stoi(t.substr(p, q - p));
      value += minus ? -offset : offset;
      p = q;
    }
    int width = 0;
    if (p < t.size()) {
      if (t[p] != ':' || p + 1 >= t.size() || t[p + 1] != '0') return false;
      std::size_t q = p + 2;
      while (q < t.size() && std::isdigit(static_cast<unsigned char>(t[q]))) ++q;
      if (q != t.size() || q == p + 2 || q - p > 4) return false;
      width = std::stoi(t.substr(p + 2));
    }
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    out += (value < 0 ? "-" : "") + digits;
    return true;
  }
};

}  // namespace

namespace {

bool LoadText(const std::string& text, SceneObject& parent, std::string& error, const std::string& file) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    // Not only parse errors: a number beyond a double's range is out_of_range.
    error = std::string("layout is not valid JSON: ") + e.what();
    return false;
  }
  Reader r;
  r.file = file;
  const json* list = &j;
  SceneObject* into = &parent;
  if (j.is_object()) {
    const std::string top = "layout";
    if (!r.Members(j, {top}, {"name", "parent", "children"}) || !j.contains("children"sv)) {
      error = r.error.empty() ? "layout: expected a \"children\" array" : r.error;
      return false;
    }
    // A layout may add its objects under an object an earlier layout made.
    if (auto p = j.find("parent"sv); p != j.end()) {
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
  if (!r.Children(*list, *into, "")) {
    error = "layout " + r.error;
    return false;
  }
  return true;
}

}  // namespace

bool LoadTextInto(const std::string& text, SceneObject& parent, std::string& error) {
  return LoadText(text, parent, error, "");
}

namespace {

/// A directory's layouts as last read, kept so that a scene built again from
/// unchanged files (every restart) copies the objects instead of reading and
/// checking the files again.
struct ReadDirectory {
  std::string signature;              ///< Every file's path, size, inode and change time.
  std::unique_ptr<SceneObject> root;  ///< What the files made, under a root of its own.
};

std::map<std::string, ReadDirectory>& ReadDirectories() {
  static std::map<std::string, ReadDirectory> read;
  return read;
}

std::mutex& ReadDirectoriesLock() {
  static std::mutex lock;
  return lock;
}

/// Changes when any of the files changes; empty when one cannot be looked at.
std::string Signature(const std::vector<std::string>& files) {
  std::string signature;
  for (const std::string& f : files) {
    struct stat st {};
    if (stat(f.c_str(), &st) != 0) return {};
    signature += f + '\n' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_ino) + ' ' +
                 std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ' ' +
                 std::to_string(st.st_ctim.tv_sec) + '.' + std::to_string(st.st_ctim.tv_nsec) + '\n';
  }
  return signature;
}

}  // namespace

bool LoadDirectoryInto(const std::string& dir, SceneObject& parent, std::string& error, bool keep) {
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
  if (parent.layoutFile.empty()) parent.layoutFile = dir;
  // Kept only for an empty parent: a file's "parent" may name any object already under it.
  const std::string signature = keep && parent.children().empty() ? Signature(files) : std::string();
  if (!signature.empty()) {
    std::lock_guard<std::mutex> hold(ReadDirectoriesLock());
    auto it = ReadDirectories().find(dir);
    if (it != ReadDirectories().end() && it->second.signature == signature) {
      for (const auto& c : it->second.root->children()) parent.AddChild(c->Clone());
      return true;
    }
  }
  for (const auto& f : files)
    if (!LoadInto(f, parent, error)) return false;
  if (!signature.empty()) {
    auto copy = std::make_unique<SceneObject>(parent.name());
    for (const auto& c : parent.children()) copy->AddChild(c->Clone());
    std::lock_guard<std::mutex> hold(ReadDirectoriesLock());
    ReadDirectories()[dir] = {signature, std::move(copy)};
  }
  return true;
}

bool LoadInto(const std::string& path, SceneObject& parent, std::string& error) {
  std::string text, why;
  if (!ReadTextFile(path, text, why)) {
    error = "layout: " + why;
    return false;
  }
  if (!LoadText(text, parent, error, path)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace Layout
}  // namespace tb
