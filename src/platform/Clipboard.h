#pragma once
#include <string>

namespace tb {

/// The system clipboard's text: an exported save is also put there, and the
/// import offers what is there. The window installs the system's; headless
/// runs keep this one, which holds the text in memory so a test or a script
/// can read back what the game put there and place a text for it to find.
class Clipboard {
public:
  virtual ~Clipboard() = default;
  /// Replaces the clipboard's text; false when the system refused it.
  virtual bool SetText(const std::string& text) {
    text_ = text;
    return true;
  }
  /// The clipboard's text ("" when it holds none).
  virtual std::string GetText() { return text_; }

private:
  std::string text_;
};

}  // namespace tb
