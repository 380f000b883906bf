#include "state/Stored.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "state/NumberText.h"

namespace tb {
namespace StoredValue {

namespace {
SettingsStore& Store() { return *Svc().store; }
}  // namespace

bool Has(std::string_view key) { return Store().HasKey(key); }

int ReadInt(std::string_view key, int def) { return Store().GetInt(key, def); }
void WriteInt(std::string_view key, int v) { Store().SetInt(key, v); }
void WriteFloat(std::string_view key, float v) { Store().SetFloat(key, v); }

namespace {
/// Logs once per key that its stored text cannot be an amount; the text stays as it is.
void NoteUnreadable(std::string_view key, const std::string& text, double def) {
  if (Svc().log)
    Svc().log->Once("bad-number:" + std::string(key), "stored " + std::string(key) + " holds \"" + text +
                                                          "\", which is not a number; reading " +
                                                          NumberText::General(def));
}

/// A bound slot's double: its text parsed once per write. `key` (a view or a
/// C string) is only measured for the log.
template <class Key>
double SlotDouble(const StoreSlot* slot, Key key, double def) {
  if (!slot) return def;
  const std::string* text = std::get_if<std::string>(slot);
  if (slot->numberRead == StoreSlot::NumberRead::No) {
    double v = def;
    const bool number = text && NumberText::Parse(*text, v) && std::isfinite(v);
    slot->number = v;
    slot->numberRead = number ? StoreSlot::NumberRead::Number : StoreSlot::NumberRead::NotNumber;
  }
  if (slot->numberRead == StoreSlot::NumberRead::Number) return slot->number;
  NoteUnreadable(std::string_view(key), text ? *text : std::string(), def);
  return def;
}
}  // namespace

float ReadFloat(std::string_view key, float def) {
  const float v = Store().GetFloat(key, def);
  if (std::isfinite(v)) return v;
  // No amount of the game is endless or undefined: NaN and ±infinity read as
  // the key's default, as text that does not parse does.
  NoteUnreadable(key, NumberText::Shortest(v), def);
  return def;
}

double ReadDouble(std::string_view key, double def) {
  SettingsStore& s = Store();
  if (s.Shape() != 0) return SlotDouble(s.Slot(key), key, def);  // the slot keeps the text's number
  thread_local std::string text;  // read every frame: keeps its storage
  if (!s.ReadString(key, text)) return def;
  double v = def;
  if (!NumberText::Parse(text, v) || !std::isfinite(v)) {
    NoteUnreadable(key, text, def);
    return def;
  }
  return v;
}

void WriteDouble(std::string_view key, double v) { Store().SetString(key, NumberText::General(v)); }

double AsStored(double v) {
  double back = v;
  NumberText::Parse(NumberText::General(v), back);
  return back;
}

std::string ReadText(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
void WriteText(std::string_view key, std::string_view v) { Store().SetString(key, v); }

std::string ReadTextOrNow(std::string_view key) {
  SettingsStore& s = Store();
  if (s.HasKey(key)) return s.GetString(key);
  return Svc().clock ? Svc().clock->NowText() : std::string();
}

namespace {
/// Points `b` at the slot of `key`, looking it up again only when the store's
/// keys changed; false for a store that keeps no slots (read it by key).
/// `key` is a view or a C string: a bound read never measures it.
template <class Key>
bool Bound(const SettingsStore& s, Key key, Binding& b) {
  const std::uint64_t shape = s.Shape();
  if (shape == 0) return false;
  if (b.shape != shape) {
    b.slot = s.Slot(std::string_view(key));
    b.shape = shape;
  }
  return true;
}

template <class T>
const T* BoundValue(const char* key, Binding& b, bool& bound) {
  bound = Bound(Store(), key, b);
  return bound && b.slot ? std::get_if<T>(b.slot) : nullptr;
}

}  // namespace

bool Has(const char* key, Binding& b) {
  if (!Bound(Store(), key, b)) return Has(key);
  return b.slot != nullptr;
}

int ReadInt(const char* key, int def, Binding& b) {
  bool bound = false;
  const int* v = BoundValue<int>(key, b, bound);
  if (!bound) return ReadInt(key, def);
  return v ? *v : def;
}

float ReadFloat(const char* key, float def, Binding& b) {
  bool bound = false;
  const float* v = BoundValue<float>(key, b, bound);
  if (!bound) return ReadFloat(key, def);
  if (!v) return def;
  if (std::isfinite(*v)) return *v;
  NoteUnreadable(key, NumberText::Shortest(*v), def);
  return def;
}

double ReadDouble(const char* key, double def, Binding& b) {
  if (!Bound(Store(), key, b)) return ReadDouble(key, def);
  return SlotDouble(b.slot, key, def);
}

std::string ReadText(const char* key, std::string_view def, Binding& b) {
  bool bound = false;
  const std::string* v = BoundValue<std::string>(key, b, bound);
  if (!bound) return ReadText(key, def);
  return v ? *v : std::string(def);
}

std::string ReadTextOrNow(const char* key, Binding& b) {
  bool bound = false;
  const std::string* v = BoundValue<std::string>(key, b, bound);
  if (!bound) return ReadTextOrNow(key);
  if (b.slot) return v ? *v : std::string();
  return Svc().clock ? Svc().clock->NowText() : std::string();
}

double ReadNumber(const KeyInfo& info) {
  Binding once;
  return ReadNumber(info, once);
}

double ReadNumber(const KeyInfo& info, Binding& b) {
  switch (info.kind) {
    case KeyKind::Int: return ReadInt(info.key.c_str(), static_cast<int>(info.numberDefault), b);
    case KeyKind::Float: return ReadFloat(info.key.c_str(), static_cast<float>(info.numberDefault), b);
    case KeyKind::Double: return ReadDouble(info.key.c_str(), info.numberDefault, b);
    case KeyKind::Text:
    case KeyKind::TextNow: break;
  }
  return 0;
}

std::string Inspect(const KeyInfo& info) {
  switch (info.kind) {
    case KeyKind::Int: return std::to_string(ReadInt(info.key, static_cast<int>(info.numberDefault)));
    case KeyKind::Float: return NumberText::Shortest(ReadFloat(info.key, static_cast<float>(info.numberDefault)));
    case KeyKind::Double: return NumberText::Shortest(ReadDouble(info.key, info.numberDefault));
    case KeyKind::Text: return ReadText(info.key, info.textDefault);
    case KeyKind::TextNow: return ReadTextOrNow(info.key);
  }
  return {};
}

bool Assign(const KeyInfo& info, std::string_view text, std::string& error) {
  switch (info.kind) {
    case KeyKind::Int: {
      int v = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || p != text.data() + text.size()) {
        error = info.key + " holds an int; \"" + std::string(text) + "\" is not one";
        return false;
      }
      WriteInt(info.key, v);
      return true;
    }
    case KeyKind::Float:
    case KeyKind::Double: {
      double v = 0;
      if (!NumberText::Parse(text, v)) {
        error = info.key + " holds a number; \"" + std::string(text) + "\" is not one";
        return false;
      }
      if (info.kind == KeyKind::Float)
        WriteFloat(info.key, static_cast<float>(v));
      else
        WriteDouble(info.key, v);
      return true;
    }
    case KeyKind::Text:
    case KeyKind::TextNow: WriteText(info.key, text); return true;
  }
  return false;
}

}  // namespace StoredValue

StoredNumber::operator double() const {
  if (!info_) return 0;
  return StoredValue::ReadNumber(*info_, binding_);
}

StoredNumber& StoredNumber::operator=(double v) {
  if (!info_) return *this;
  if (info_->kind == KeyKind::Double) {
    StoredValue::WriteDouble(info_->key, v);
  } else {
    // An int count cannot hold more than the int range; keep the nearest value it can.
    double t = std::trunc(v);
    int i = std::isnan(t) ? 0 : t >= static_cast<double>(INT_MAX) ? INT_MAX : t <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(t);
    StoredValue::WriteInt(info_->key, i);
  }
  return *this;
}

}  // namespace tb
