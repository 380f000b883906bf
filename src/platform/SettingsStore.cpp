#include "platform/SettingsStore.h"

#include <atomic>

namespace tb {

void SettingsStore::Reshape() {
  // One counter for every store: a shape seen on one store never recurs on another.
  static std::atomic<std::uint64_t> shapes{0};
  shape_ = ++shapes;
}

}  // namespace tb
