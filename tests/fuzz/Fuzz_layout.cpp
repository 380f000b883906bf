// The layout reader: any text is a layout or a clear error, never a crash.
#include <cstdint>
#include <string>

#include "engine/Layout.h"
#include "engine/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tb::SceneObject root("Root");
  root.AddChild("Canvas");
  std::string error;
  if (!tb::Layout::LoadTextInto(text, root, error) && error.empty()) __builtin_trap();  // a refusal says why
  return 0;
}
