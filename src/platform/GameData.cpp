/*
 * Loads the game's records from JSON, checks them against a fixed schema, and hands out typed
 * field values. Load reads the file and passes its text to LoadFromText, which builds a separate
 * set of records and installs it only once ValidateRecords accepts it. Later reads go through Find
 * or Get to a GameRecord, whose accessors use the same converters as the validation. A failed read
 * gives a zero value and a log line that appears once per record and field.
 */
#include "platform/GameData.h"


#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace tb {

namespace {

using nlohmann::json;

/// Logs `text` once per `tag`; quiet when no log is set (unit tests).
void LogOnce(const std::string& tag, const std::string& text) {
  if (Svc().log) Svc().log->Once(tag, text);
}

/// What a field must hold.
enum class Kind { Text, Float, Int, Colour };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Text: return "a text";
    case Kind::Float: return "a number";
    case Kind::Int: return "a whole number";
    case Kind::Colour: return "a colour {r,g,b,a} with channels 0..1";
  }
  return "?";
}

bool AsFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range is checked before narrowing, because converting a double beyond float's range is
  // undefined: 1e39 is refused, as FLT_MAX is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

bool AsInt(const json& v, int& out) {
  // The library counts unsigned numbers as integers too, so they are tested first, in their own
  // width: 3000000000 is refused because int ends at 2147483647. A number written as 5.0 is stored
  // as floating point and fails both tests.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(s);
    return true;
  }
  return false;
}

bool AsColour(const json& v, Color& out) {
  if (!v.is_object()) return false;
  // Channels are gathered in a local, so `out` is untouched when a later one is missing or out of
  // range. All four are required: {"r":1,"g":1,"b":1} is refused for want of "a".
  Color c;
  float* channels[] = {&c.r, &c.g, &c.b, &c.a};
  const char* names[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    const auto it = v.find(names[i]);
    if (it == v.end() || !AsFloat(*it, *channels[i]) || *channels[i] < 0.0f || *channels[i] > 1.0f) return false;
  }
  out = c;
  return true;
}

// Runs the accessors' own converters and discards the results, so a field accepted at load will
// also read without complaint in play.
bool Fits(const json& v, Kind kind) {
  float f;
  int i;
  Color c;
  switch (kind) {
    case Kind::Text: return v.is_string();
    case Kind::Float: return AsFloat(v, f);
    case Kind::Int: return AsInt(v, i);
    case Kind::Colour: return AsColour(v, c);
  }
  return false;
}

struct FieldShape {
  const char* name;
  Kind kind;
};

/// Records "<prefix>0" … "<prefix><count - 1>", all of `type`, with `fields`.
struct RecordShape {
  const char* prefix;
  int count;
  const char* type;
  std::vector<FieldShape> fields;
};

/// Every record the item record reads at start, and the fields it reads from each.
const std::vector<RecordShape>& Schema() {
  // A count of 14 covers Sword0 to Sword13. Raising a count or adding a field makes data without
  // it fail to load, so the data file must change along with this table. Records not listed here
  // are kept but not checked.
  static const std::vector<RecordShape> schema = {
      {"Sword", 14, "basicitem",
       {{"Name", Kind::Text}, {"Info", Kind::Text}, {"Grade", Kind::Text},
        {"itemThumnailColor", Kind::Colour}, {"ItemTextGradeColor", Kind::Colour},
        {"Attack", Kind::Float}, {"swordLvUpPow", Kind::Float}}},
      {"Armor", 14, "basicitem",
       {{"Name", Kind::Text}, {"Info", Kind::Text}, {"Grade", Kind::Text}, {"Gold", Kind::Float},
        {"AttackSpeed", Kind::Float}, {"AttackSpeed_show", Kind::Float},
        {"costumeGemToGoldBuff", Kind::Int}, {"costumeLvUpPow", Kind::Float}}},
      {"Accessory", 8, "basicitem", {{"Name", Kind::Text}, {"Info", Kind::Text}}},
      {"Upgrade", 11, "upgrade",
       {{"itemThumnailColor", Kind::Colour}, {"upgradeFontColor", Kind::Colour},
        {"LvUpCostPow", Kind::Int}, {"Attack", Kind::Int}, {"Gold", Kind::Float}}},
  };
  return schema;
}

/// The placeholder handed out for an absent record.
const GameRecord& EmptyRecord() {
  static const GameRecord empty;
  return empty;
}

}  // namespace

// ---- GameRecord ----

void GameRecord::LogBad(std::string_view field, std::string_view problem) const {
  // The placeholder of an absent record stays quiet: the lookup was logged already.
  if (fields_.is_null()) return;
  const std::string f(field);
  // The tag joins record and field, as in "GameData.Sword3.Attack", so repeated reads of one bad
  // field log once while another field still gets its own line.
  LogOnce("GameData." + key_ + "." + f,
          "Game data: record \"" + key_ + "\" field \"" + f + "\" " + std::string(problem));
}

// The result points into fields_, so it lasts only as long as this record. `expected` serves the
// log text alone; checking the kind is left to the caller.
const nlohmann::json* GameRecord::Field(std::string_view field, std::string_view expected) const {
  if (fields_.is_object()) {
    const auto it = fields_.find(field);
    if (it != fields_.end()) return &*it;
  }
  LogBad(field, "is missing (expected " + std::string(expected) + ")");
  return nullptr;
}

std::string GameRecord::Type() const { return String("type"); }

// Unlike the accessors, this logs nothing when the field is absent, so it suits a field that may
// be left out.
bool GameRecord::Has(std::string_view field) const {
  return fields_.is_object() && fields_.find(field) != fields_.end();
}

std::string GameRecord::String(std::string_view field) const {
  const json* v = Field(field, KindName(Kind::Text));
  if (!v) return {};
  if (!v->is_string()) {
    LogBad(field, std::string("is not ") + KindName(Kind::Text));
    return {};
  }
  return v->get<std::string>();
}

float GameRecord::Float(std::string_view field) const {
  const json* v = Field(field, KindName(Kind::Float));
  float out = 0;
  // A null `v` was already logged by Field, so only a value of the wrong kind is reported here,
  // and an absent field falls through to the zero in `out`.
  if (v && !AsFloat(*v, out)) {
    LogBad(field, std::string("is not ") + KindName(Kind::Float));
    return 0;
  }
  return out;
}

int GameRecord::Int(std::string_view field) const {
  const json* v = Field(field, KindName(Kind::Int));
  int out = 0;
  if (v && !AsInt(*v, out)) {
    LogBad(field, std::string("is not ") + KindName(Kind::Int));
    return 0;
  }
  return out;
}

Color GameRecord::ColorField(std::string_view field) const {
  const json* v = Field(field, KindName(Kind::Colour));
  Color out{0, 0, 0, 0};
  if (v && !AsColour(*v, out)) {
    LogBad(field, std::string("is not ") + KindName(Kind::Colour));
    return Color{0, 0, 0, 0};
  }
  return out;
}

// ---- GameData ----

bool GameData::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (!ReadTextFile(path, text, why)) {
    error = "game data: " + why;
    return false;
  }
  return LoadFromText(text, path, error);
}

bool GameData::LoadFromText(std::string_view text, std::string_view origin, std::string& error) {
  const std::string where = "game data " + std::string(origin) + ": ";
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    error = where + "parse error at byte " + std::to_string(e.byte) + ": " + e.what();
    return false;
  } catch (const json::exception& e) {
    // A number beyond the range of a double ("1e400") is no parse error to the reader.
    error = where + "cannot be read: " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = where + "the top level must be an object of records by key, not " + doc.type_name();
    return false;
  }
  Records records;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_object()) {
      error = where + "record \"" + it.key() + "\" is " + it.value().type_name() + ", not an object";
      return false;
    }
    // The value can be moved out because `doc` is local and this entry is not read again.
    records.emplace(it.key(), GameRecord(it.key(), std::move(it.value())));
  }
  std::string problems;
  if (!ValidateRecords(records, problems)) {
    error = where + problems;
    return false;
  }
  // Reached only after every check has passed, which keeps the old records in force on failure.
  // Replacing the map destroys those old records, so pointers and references obtained earlier from
  // Find or Get must not be used after a reload.
  records_ = std::move(records);
  return true;
}

bool GameData::Validate(std::string& error) const { return ValidateRecords(records_, error); }

// Gathers all problems, joined by "; ", instead of stopping at the first. An empty set therefore
// reports 14 + 14 + 8 + 11 = 47 missing records. `error` is left alone on success.
bool GameData::ValidateRecords(const Records& records, std::string& error) {
  std::string problems;
  auto note = [&problems](const std::string& text) {
    if (!problems.empty()) problems += "; ";
    problems += text;
  };
  for (const RecordShape& shape : Schema()) {
    for (int i = 0; i < shape.count; ++i) {
      const std::string key = shape.prefix + std::to_string(i);
      const auto it = records.find(key);
      if (it == records.end()) {
        note("record \"" + key + "\" is missing");
        // A missing record is noted once, not again for each of its fields.
        continue;
      }
      const json& fields = it->second.Fields();
      const auto type = fields.find("type");
      if (type == fields.end() || !type->is_string() || type->get<std::string>() != shape.type) {
        // A wrong type does not end the record's checks; its fields are still examined.
        note(key + ": field \"type\" must be \"" + shape.type + "\"");
      }
      for (const FieldShape& field : shape.fields) {
        const auto value = fields.find(field.name);
        if (value == fields.end()) {
          note(key + ": field \"" + field.name + "\" is missing");
        } else if (!Fits(*value, field.kind)) {
          note(key + ": field \"" + field.name + "\" must be " + KindName(field.kind));
        }
      }
    }
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  return true;
}

const GameRecord* GameData::Find(std::string_view key) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  const auto it = records_.find(key);
  return it == records_.end() ? nullptr : &it->second;
}

const GameRecord& GameData::Get(std::string_view key) const {
  if (const GameRecord* rec = Find(key)) return *rec;
  LogOnce("GameData.record." + std::string(key), "Game data: record \"" + std::string(key) + "\" is missing");
  // All absent keys share this one record. Its null fields make every accessor return a zero value
  // and keep LogBad silent.
  return EmptyRecord();
}

std::vector<std::string> GameData::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(records_.size());
  // The map orders keys as text, so "Sword10" comes before "Sword2".
  for (const auto& entry : records_) keys.push_back(entry.first);
  return keys;
}

}  // namespace tb
