// The cloud save text's load step: any text is either all 152 values,
// written, or refused with a reason and nothing written; what was written
// builds a text that reads back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "state/NumberText.h"
#include "sync/SaveText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tb::MemorySettingsStore store;
  tb::Svc().store = &store;
  tb::SaveText::Values values{};
  std::string error;
  if (!tb::SaveText::Parse(text, values, error)) {
    if (error.empty()) std::abort();          // a refusal says why
    if (!store.Keys().empty()) std::abort();  // and wrote nothing
    tb::Svc().store = nullptr;
    return 0;
  }
  tb::SaveText::Apply(values, tb::SaveText::GemRule::Cap);
  const std::string built = tb::SaveText::Build();
  tb::SaveText::Values again{};
  if (!tb::SaveText::Parse(built, again, error)) std::abort();  // the game reads what it writes
  for (int i = 0; i < tb::SaveText::kFieldCount; ++i) {
    double expected = values[i];
    if (i == tb::SaveText::kGemPosition && expected > tb::SaveText::kGemCap) expected = tb::SaveText::kGemCap;
    // Ints come back exactly; doubles as their 15-significant-digit text.
    const bool same = tb::SaveText::Layout()[i].isInt()
                          ? again[i] == expected
                          : tb::NumberText::General(again[i]) == tb::NumberText::General(expected);
    if (!same) std::abort();
  }
  tb::Svc().store = nullptr;
  return 0;
}
