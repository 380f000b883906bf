#pragma once
#include <SDL.h>

#include <string>

#include "platform/Clipboard.h"

namespace tb {

/// The desktop's clipboard through SDL (needs SDL's video subsystem, which
/// the window holds while it is installed).
class SdlClipboard : public Clipboard {
public:
  bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
  std::string GetText() override {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
};

}  // namespace tb
