/*
 * Takes the language from the first non-empty locale variable, so LC_ALL=en_US wins over
 * LANG=ko_KR.
 */
#include "platform/Device.h"

#include <cstdlib>
#include <string_view>

namespace tb {

std::string Device::LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return std::string_view(v).substr(0, 2) == "ko" ? "Korean" : "English";
  }
  return "English";
}

}  // namespace tb
