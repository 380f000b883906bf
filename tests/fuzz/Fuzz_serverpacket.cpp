// The game-server client's handling of what the server sends: any text is
// acted on or skipped, never a crash; the records change only by a whole
// save record, and then every one of its 152 values is what was sent.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "state/NumberText.h"
#include "sync/AsNetClient.h"
#include "sync/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tb::MemorySettingsStore store;
  tb::Svc().store = &store;
  {
    // No host: a request the text provokes is queued, never sent anywhere.
    tb::AsNetClient client("", 0);
    client.PacketProcess(text);
    if (!client.bIsLoadingDone_SaveData) {
      if (!store.Keys().empty()) std::abort();  // nothing written without a whole record
    } else {
      const auto sent = nlohmann::json::parse(text)["body"];
      tb::SaveText::Values values{};
      std::string error;
      if (!tb::SaveRecord::FromJson(sent, values, error)) std::abort();
      const auto now = tb::SaveText::Current();
      for (int i = 0; i < tb::SaveText::kFieldCount; ++i) {
        // Ints as sent; doubles as their 15-significant-digit text.
        const bool same = tb::SaveText::Layout()[i].isInt()
                              ? now[i] == values[i]
                              : tb::NumberText::General(now[i]) == tb::NumberText::General(values[i]);
        if (!same) std::abort();
      }
    }
  }
  tb::Svc().store = nullptr;
  return 0;
}
