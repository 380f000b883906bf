#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tb {

/// What a stored value holds. A read of another kind than the one stored
/// returns the caller's default, as a key/value store of typed values does.
enum class StoredKind { Int, Float, String };

/// A stored value in a store's memory; the alternative's index is its
/// StoredKind. A text is also kept read as a number once asked for (stored
/// doubles are texts, read every frame): a write clears that.
struct StoreSlot : std::variant<int, float, std::string> {
  using Value = std::variant<int, float, std::string>;
  using Value::Value;
  StoreSlot(Value v) : Value(std::move(v)) {}  // NOLINT: a slot is made from the value it holds
  StoreSlot& operator=(Value v) {
    Value::operator=(std::move(v));
    numberRead = NumberRead::No;
    return *this;
  }
  enum class NumberRead : std::uint8_t { No, Number, NotNumber };
  mutable NumberRead numberRead = NumberRead::No;  ///< Whether `number` holds the text read as a number.
  mutable double number = 0;                       ///< The text as a number, once read.
};

/// The stored-settings store: a persistent map of ints, floats and strings.
///
/// Writes are grouped: every write of a frame (between BeginFrame and
/// EndFrame) and every write inside a StoreTransaction reaches the disk as
/// one transaction at the end of the frame or of the outermost transaction,
/// so the disk always holds the state at the end of some whole group. A
/// write outside both is a group of its own. Reads see every write at once.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  /// True with the key's text in `out` (empty if it holds another kind) when
  /// the store has the key: one lookup for HasKey and GetString, and `out`
  /// keeps its storage (stored doubles read through here every frame).
  virtual bool ReadString(std::string_view key, std::string& out) const {
    if (!HasKey(key)) return false;
    out = GetString(key);
    return true;
  }

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  /// Removes one key (the load paths use it to restore a backup exactly).
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key: the developer reset.
  virtual void DeleteAll() = 0;
  /// Forces everything written so far onto the disk (inside a group: once it ends).
  virtual void Save() = 0;
  /// A frame begins: its writes are held until EndFrame.
  virtual void BeginFrame() {}
  /// The frame boundary: the frame's writes commit here.
  virtual void EndFrame() {}
  /// Lets whole frames wait and commit together, at most one commit per
  /// `minInterval` of wall time (GroupedFrames, for runs that play frames back
  /// to back); zero, the default, commits at the end of every frame. Setting
  /// it to zero commits what waits.
  virtual void GroupFrames(std::chrono::nanoseconds /*minInterval*/) {}
  /// Housekeeping that no frame should pay for (a WAL checkpoint); the front
  /// ends call it between frames.
  virtual void Idle() {}
  /// True while writes are not reaching the disk (a full disk): the game warns
  /// the player, and the store retries every frame.
  virtual bool SavingFails() const { return false; }

  /// Every key held, in no particular order (tools and tests walk them).
  virtual std::vector<std::string> Keys() const = 0;
  /// The kind a key holds; false when absent.
  virtual bool KindOf(std::string_view key, StoredKind& kind) const = 0;

  /// Changes whenever a key is added or removed; 0 for a store that keeps no
  /// slots. Drawn from one counter for every store, so no two stores ever
  /// share a value: a stored property that found its slot under this shape
  /// may read it again without looking the key up.
  std::uint64_t Shape() const { return shape_; }
  /// The slot holding `key` (nullptr when absent) of a store whose Shape() is
  /// not 0; it stays valid while Shape() is unchanged.
  virtual const StoreSlot* Slot(std::string_view) const { return nullptr; }

protected:
  /// A key was added or removed (and at construction, by a store that keeps slots).
  void Reshape();

  friend class StoreTransaction;
  /// A StoreTransaction opens and closes a group; groups nest.
  virtual void BeginGroup() {}
  /// False when the outermost group's commit did not reach the disk.
  virtual bool EndGroup() { return true; }

private:
  std::uint64_t shape_ = 0;
};

/// One transaction for a block of writes: every write made while the object
/// lives commits together when it goes (or at Commit()), all or nothing.
/// Inside a frame, or inside another StoreTransaction, the block joins that
/// group instead and commits with it.
///
///   { StoreTransaction tx(*Svc().store); for (auto& [k, v] : values) Apply(k, v); }
class StoreTransaction {
public:
  explicit StoreTransaction(SettingsStore& store) : store_(&store) { store_->BeginGroup(); }
  ~StoreTransaction() { Commit(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  /// Ends the block now. False if its writes did not reach the disk (they
  /// stay in the store and are retried with the next group, and the store
  /// reports SavingFails()). Joined to an open frame or group, true.
  bool Commit() {
    if (!store_) return ok_;
    ok_ = store_->EndGroup();
    store_ = nullptr;
    return ok_;
  }

private:
  SettingsStore* store_;
  bool ok_ = true;
};

/// A run of frames played back to back headless (a script's `advance`): while
/// it lasts the store commits at most as often as a window showing 60 frames a
/// second would, each commit holding the writes of every whole frame since the
/// last one; when it goes, everything waiting is committed. So a fast-forward
/// commits a few dozen times a wall second instead of once per frame, a kill
/// loses at most the last 1/60 s of wall time (as in the window), and no
/// frame is ever split. Reads see every write at once either way.
class GroupedFrames {
public:
  static constexpr std::chrono::nanoseconds kMinCommitInterval{1'000'000'000 / 60};
  explicit GroupedFrames(SettingsStore& store) : store_(store) { store_.GroupFrames(kMinCommitInterval); }
  ~GroupedFrames() { store_.GroupFrames(std::chrono::nanoseconds{0}); }
  GroupedFrames(const GroupedFrames&) = delete;
  GroupedFrames& operator=(const GroupedFrames&) = delete;

private:
  SettingsStore& store_;
};

}  // namespace tb
