#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace tb {

/// A text view: what a label shows.
struct TextView {
  std::string text;
  Color color;
  int fontSize = 40;
  bool bold = false;
  enum class Align { Left, Center, Right } align = Align::Center;
  float outline = 0;  ///< A dark rim this wide (screen units) keeps the text readable on any background.
  /// Above 0: when the text does not fit its box at fontSize, it is drawn at
  /// the largest size down to this one that fits (prices, button captions).
  int minFontSize = 0;
};

/// A picture view: a sprite by resource name, tinted, optionally filled
/// (a bar's fill amount 0..1, drawn from the left).
struct PictureView {
  std::string sprite;
  Color color;
  float fillAmount = 1.f;
};

/// A slider: a value between min and max (the boss clock's bar, gauges).
struct SliderView {
  float minValue = 0.f, maxValue = 1.f, value = 0.f;
};

/// A button: operations by name ("UIManager.BossBtn") for click, pointer
/// down and pointer up. Any may be empty.
struct ButtonView {
  std::string onClick, onDown, onUp;
  bool interactable = true;
};

/// A text input field: what the player typed.
struct InputView {
  std::string text;
};

/// A scene object: a named node with a transform, optional views and
/// children. Children are owned; a parent pointer allows walking up.
class SceneObject {
public:
  explicit SceneObject(std::string name) : name_(std::move(name)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  /// Shown by itself (the object's own switch).
  bool shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  /// Shown and every ancestor shown: what the player can see and press.
  bool ShownInHierarchy() const;

  Vec2 localPosition;   ///< Centre relative to the parent's centre, y up.
  Vec2 size{0, 0};      ///< Width and height of the rectangle (for layout and hit tests).
  Vec2 scale{1, 1};
  float rotationZ = 0;  ///< Degrees, counter-clockwise.

  std::optional<TextView> text;
  std::optional<PictureView> picture;
  std::optional<SliderView> slider;
  std::optional<ButtonView> button;
  std::optional<InputView> input;

  SceneObject& AddChild(std::string name);
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  /// Removes and returns a child (nullptr if it is not ours).
  std::unique_ptr<SceneObject> RemoveChild(SceneObject* child);
  /// Destroys every child `doomed` picks, in one pass.
  void RemoveChildrenIf(const std::function<bool(const SceneObject&)>& doomed);
  /// A deep copy (the copy of a template) without a parent, with the layout file it came from.
  std::unique_ptr<SceneObject> Clone() const;

  /// Changes whenever a child is added to or removed from any object (a name
  /// index of a tree is good while it is unchanged).
  static std::uint64_t TreeEdits() { return treeEdits_; }

  /// The first descendant (depth first, this one included) with `name`.
  SceneObject* Find(std::string_view name);
  /// Position of the centre in screen space, following parents and scales.
  Vec2 WorldPosition() const;

  /// The layout file (or directory) this object came from: set on the objects
  /// a layout file adds, read through the parents. Empty for objects made in code.
  std::string layoutFile;
  const std::string& LayoutFileOf() const;

private:
  inline static std::uint64_t treeEdits_ = 0;
  std::string name_;
  bool shown_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace tb
