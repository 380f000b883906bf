/*
 * Holds each value as a typed slot in a hash map, with the setters going through Put and the typed
 * getters checking the slot's kind before reading. Callers may keep a pointer from Slot() for as
 * long as Shape() is unchanged, so whatever adds or removes a key must call Reshape, while
 * overwriting a value must not move its slot.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/SettingsStore.h"

namespace tb {

/// A store that lives only in memory: for unit tests and tools that must not
/// touch the disk.
class MemorySettingsStore : public SettingsStore {
public:
  using Value = StoreSlot::Value;

  // Gives even an empty store a shape other than 0, the value that stands for a store without
  // slots.
  MemorySettingsStore() { Reshape(); }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int defaultValue = 0) const override { return Get<int>(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override { return Get<float>(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
    return std::get<std::string>(it->second);
  }
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  void DeleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The erased slot's address is now dangling; the new shape tells holders to look their key up
    // again.
    Reshape();
  }
  void DeleteAll() override {
    values_.clear();
    Reshape();
  }
  void Save() override {}
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  bool KindOf(std::string_view key, StoredKind& kind) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    // Relies on the variant listing int, float and string in the same order as StoredKind.
    kind = static_cast<StoredKind>(it->second.index());
    return true;
  }
  const StoreSlot* Slot(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

private:
  template <class T>
  T Get(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    // Kinds are not converted: GetInt on a key holding the float 2.0 returns the default.
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return defaultValue;
    return std::get<T>(it->second);
  }
  // Overwriting assigns into the existing slot, so its address and the shape stay, even if the
  // kind changes. The slot's assignment also discards the cached number of an earlier text.
  void Put(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(v));
      Reshape();
    } else
      it->second = std::move(v);
  }

  /// Hashed by a view of the key: every read of a stored property is one lookup.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  // Growing the map rehashes but does not move its elements, which keeps slot pointers valid when
  // other keys are added.
  std::unordered_map<std::string, StoreSlot, KeyHash, std::equal_to<>> values_;
};

}  // namespace tb
