#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "state/KeyTable.h"

namespace tb {

struct StoreSlot;

/// Reads and writes of the store in the game's four storage kinds. A read
/// goes to the store every time; a write goes to the store at once.
namespace StoredValue {
/// Where a stored property last found its key in the store: while the
/// store's keys stay the same (SettingsStore::Shape) a read goes straight to
/// that slot instead of looking the key up, and a stored double's text is
/// parsed once per write instead of once per read.
struct Binding {
  const StoreSlot* slot = nullptr;  ///< The key's slot; nullptr: absent.
  std::uint64_t shape = 0;          ///< The store's shape when `slot` was found; 0: not yet.
};

bool Has(std::string_view key);
bool Has(const char* key, Binding& b);
int ReadInt(std::string_view key, int def);
int ReadInt(const char* key, int def, Binding& b);
void WriteInt(std::string_view key, int v);
float ReadFloat(std::string_view key, float def);
float ReadFloat(const char* key, float def, Binding& b);
void WriteFloat(std::string_view key, float v);
/// A double kept as its 15-significant-digit text; absent → `def`. Text that
/// is not a number, or NaN or ±infinity (never written by the game), reads
/// as `def`, logged once; the stored text is left as it is. Floats alike.
double ReadDouble(std::string_view key, double def);
double ReadDouble(const char* key, double def, Binding& b);
/// Writes the text of `v`; the value read back is `v` rounded to 15 digits.
void WriteDouble(std::string_view key, double v);
/// What `v` reads back as once written as a double (15 significant digits).
double AsStored(double v);
std::string ReadText(std::string_view key, std::string_view def);
std::string ReadText(const char* key, std::string_view def, Binding& b);
void WriteText(std::string_view key, std::string_view v);
/// A text whose absent value is the current local date and time (not written).
std::string ReadTextOrNow(std::string_view key);
std::string ReadTextOrNow(const char* key, Binding& b);

/// A key of the table as the game reads it, in the inspection form:
/// ints in decimal, floats and doubles as their shortest round-trip text.
std::string Inspect(const KeyInfo& info);
/// Writes `text` into the key in its kind; false with `error` if it does not parse.
bool Assign(const KeyInfo& info, std::string_view text, std::string& error);
/// A number read in the key's kind (ints and floats widened).
double ReadNumber(const KeyInfo& info);
double ReadNumber(const KeyInfo& info, Binding& b);
}  // namespace StoredValue

/// A stored property: `Stored<double> gold{"gold", 0};` reads with `gold`
/// and writes with `gold = gold + reward;` (one read, one write).
template <class T>
class Stored;

#define TB_STORED_COMMON(T)                                                  \
  Stored(const Stored&) = delete;                                           \
  Stored& operator=(const Stored& o) { return *this = static_cast<T>(o); } \
  std::string_view key() const { return key_; }                             \
  bool Has() const { return StoredValue::Has(key_, binding_); }

template <>
class Stored<int> {
public:
  constexpr Stored(const char* key, int def) : key_(key), def_(def) {}
  TB_STORED_COMMON(int)
  operator int() const { return StoredValue::ReadInt(key_, def_, binding_); }
  Stored& operator=(int v) {
    StoredValue::WriteInt(key_, v);
    return *this;
  }
  Stored& operator+=(int d) { return *this = static_cast<int>(*this) + d; }
  Stored& operator-=(int d) { return *this = static_cast<int>(*this) - d; }

private:
  const char* key_;
  int def_;
  mutable StoredValue::Binding binding_;
};

template <>
class Stored<float> {
public:
  constexpr Stored(const char* key, float def) : key_(key), def_(def) {}
  TB_STORED_COMMON(float)
  operator float() const { return StoredValue::ReadFloat(key_, def_, binding_); }
  Stored& operator=(float v) {
    StoredValue::WriteFloat(key_, v);
    return *this;
  }
  Stored& operator+=(float d) { return *this = static_cast<float>(*this) + d; }
  Stored& operator-=(float d) { return *this = static_cast<float>(*this) - d; }

private:
  const char* key_;
  float def_;
  mutable StoredValue::Binding binding_;
};

/// A double stored as text.
template <>
class Stored<double> {
public:
  constexpr Stored(const char* key, double def) : key_(key), def_(def) {}
  TB_STORED_COMMON(double)
  operator double() const { return StoredValue::ReadDouble(key_, def_, binding_); }
  Stored& operator=(double v) {
    StoredValue::WriteDouble(key_, v);
    return *this;
  }
  Stored& operator+=(double d) { return *this = static_cast<double>(*this) + d; }
  Stored& operator-=(double d) { return *this = static_cast<double>(*this) - d; }

private:
  const char* key_;
  double def_;
  mutable StoredValue::Binding binding_;
};

template <>
class Stored<std::string> {
public:
  /// `nowDefault`: an absent key reads as the current local date and time.
  constexpr Stored(const char* key, const char* def, bool nowDefault = false)
      : key_(key), def_(def), nowDefault_(nowDefault) {}
  TB_STORED_COMMON(std::string)
  operator std::string() const {
    return nowDefault_ ? StoredValue::ReadTextOrNow(key_, binding_) : StoredValue::ReadText(key_, def_, binding_);
  }
  std::string str() const { return *this; }
  Stored& operator=(std::string_view v) {
    StoredValue::WriteText(key_, v);
    return *this;
  }
  Stored& operator=(const std::string& v) { return *this = std::string_view(v); }
  Stored& operator=(const char* v) { return *this = std::string_view(v); }

private:
  const char* key_;
  const char* def_;
  bool nowDefault_;
  mutable StoredValue::Binding binding_;
};

#undef TB_STORED_COMMON

/// A stored number whose kind is chosen at run time from the key table (the
/// item record's per-grade counts: doubles for the two lowest grades, ints above).
class StoredNumber {
public:
  StoredNumber() = default;
  explicit StoredNumber(const KeyInfo* info) : info_(info) {}
  StoredNumber(const StoredNumber&) = delete;
  StoredNumber& operator=(const StoredNumber& o) { return *this = static_cast<double>(o); }
  void Bind(const KeyInfo* info) {
    info_ = info;
    binding_ = {};
  }

  operator double() const;
  /// Writes in the key's kind; an int key takes the value truncated toward zero
  /// and held inside the int range.
  StoredNumber& operator=(double v);
  StoredNumber& operator+=(double d) { return *this = static_cast<double>(*this) + d; }
  StoredNumber& operator-=(double d) { return *this = static_cast<double>(*this) - d; }
  bool bound() const { return info_ != nullptr; }
  std::string_view key() const { return info_ ? std::string_view(info_->key) : std::string_view(); }

private:
  const KeyInfo* info_ = nullptr;
  mutable StoredValue::Binding binding_;
};

}  // namespace tb
