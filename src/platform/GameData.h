#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"

namespace tb {

/// One record of the game data: a type name and named fields.
///
/// The accessors never fail: a missing or mistyped field reads as "", 0 or
/// Color{0,0,0,0} and is logged once per record and field. Numbers: Float
/// takes any JSON number; Int only a whole JSON number within int range.
/// Colours are objects {"r","g","b","a"} with channels 0..1.
class GameRecord {
public:
  GameRecord() = default;
  explicit GameRecord(nlohmann::json fields) : fields_(std::move(fields)) {}
  GameRecord(std::string key, nlohmann::json fields) : key_(std::move(key)), fields_(std::move(fields)) {}

  const std::string& Key() const { return key_; }
  /// The record's JSON object as read (null for the placeholder of an absent record).
  const nlohmann::json& Fields() const { return fields_; }
  std::string Type() const;
  bool Has(std::string_view field) const;
  std::string String(std::string_view field) const;
  float Float(std::string_view field) const;
  int Int(std::string_view field) const;
  Color ColorField(std::string_view field) const;

private:
  /// The field's value, or nullptr (logged once with `expected`) when it is absent.
  const nlohmann::json* Field(std::string_view field, std::string_view expected) const;
  /// Logs once that `field` holds something other than `expected`.
  void LogBad(std::string_view field, std::string_view problem) const;

  std::string key_;        ///< The record's key ("Sword3"), for log lines.
  nlohmann::json fields_;  ///< The record's JSON object; null for the placeholder of an absent record.
};

/// The game-data records ("Sword0" … "Upgrade10"), read once at start from
/// data/gamedata.json. A missing record or field is a load error, found at
/// start rather than in play.
class GameData {
public:
  /// Reads and checks the file; on failure `error` says what and where, and
  /// the records in force are unchanged.
  bool Load(const std::string& path, std::string& error);
  /// Reads and checks `text`; `origin` names it in error messages.
  bool LoadFromText(std::string_view text, std::string_view origin, std::string& error);
  /// Checks that every record the game reads is present with every field it
  /// reads, of the right kind. Load runs it; false with every problem in `error`.
  bool Validate(std::string& error) const;

  /// The record for `key`; nullptr when absent.
  const GameRecord* Find(std::string_view key) const;
  /// The record for `key`; an empty record (all fields zero) when absent, logged once.
  const GameRecord& Get(std::string_view key) const;
  /// Every record key, sorted.
  std::vector<std::string> Keys() const;

private:
  using Records = std::map<std::string, GameRecord, std::less<>>;
  static bool ValidateRecords(const Records& records, std::string& error);

  Records records_;  ///< Records by key.
};

}  // namespace tb
