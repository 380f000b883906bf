// The game-data loader: any text is the records or a clear error, never a crash.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tb::GameData gameData;
  std::string error;
  if (!gameData.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error) &&
      error.empty())
    __builtin_trap();  // a refusal says why
  return 0;
}
