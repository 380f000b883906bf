// The localisation tables: any text is a table or a clear error, never a
// crash; a loaded table answers every lookup and fills arguments.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tb::Localization loc;
  std::string error;
  if (!loc.LoadFromText(text, "fuzz", error)) {
    if (error.empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  // Every cell's text as a key and as a pattern.
  const std::string whole(text);
  for (std::size_t from = 0; from < whole.size() && from < 4096;) {
    std::size_t end = whole.find_first_of("\t\n", from);
    if (end == std::string::npos) end = whole.size();
    const std::string cell = whole.substr(from, end - from);
    (void)loc.Get(cell, {"1", "2"});
    (void)tb::Localization::FormatArgs(cell, {"a", "b", "c"});
    from = end + 1;
  }
  return 0;
}
