#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tb {

/// What a stored value holds. A read of another kind than the one stored
/// returns the caller's default, as a key/value store of typed values does.
enum class StoredKind { Int, Float, String };

/// The stored-settings store: a persistent map of ints, floats and strings.
/// Every write is durable once the frame it was made in has ended.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  /// Removes one key (the load paths use it to restore a backup exactly).
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key: the developer reset.
  virtual void DeleteAll() = 0;
  /// Forces everything written so far onto the disk.
  virtual void Save() = 0;
  /// The frame boundary; a store that groups writes commits here.
  virtual void EndFrame() {}

  /// Every key held, in no particular order (tools and tests walk them).
  virtual std::vector<std::string> Keys() const = 0;
  /// The kind a key holds; false when absent.
  virtual bool KindOf(std::string_view key, StoredKind& kind) const = 0;
};

}  // namespace tb
