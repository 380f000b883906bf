// The stored-number texts: whatever a store holds, reading it never crashes,
// and a stored amount that reads is a finite number that writes back to a
// text reading the same value (15 significant digits).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "state/NumberText.h"
#include "state/Stored.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  double v = 0;
  if (tb::NumberText::Parse(text, v) && std::isfinite(v)) {
    const std::string written = tb::NumberText::General(v);
    double back = 0;
    if (!tb::NumberText::Parse(written, back)) std::abort();
    if (tb::NumberText::General(back) != written) std::abort();  // the 15-digit text is stable
  }
  static tb::MemorySettingsStore store;
  tb::Svc().store = &store;
  store.SetString("gold", text);
  const double gold = tb::StoredValue::ReadDouble("gold", 0);
  if (!std::isfinite(gold)) std::abort();  // no endless or undefined amount enters play
  for (const char* pattern : {"#,###0", "#,###0.0", "0.00"}) (void)tb::NumberText::Pattern(gold, pattern);
  return 0;
}
