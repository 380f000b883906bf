#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tb {

/// How a key's value is kept in the store.
enum class KeyKind {
  Int,     ///< a store int
  Float,   ///< a store float
  Double,  ///< a double as its 15-significant-digit text
  Text,    ///< a store string
  TextNow, ///< a store string whose absent value reads as the current local date and time
};

/// Who owns a key (for the save formats and for tools that list them).
enum class KeyOwner { Player, Item, Option, Setting };

/// One stored key: its exact spelling, kind and the value read when absent.
struct KeyInfo {
  std::string key;
  KeyKind kind;
  double numberDefault = 0;  ///< Int, Float (widened), Double.
  std::string textDefault;   ///< Text.
  KeyOwner owner;
};

/// Every stored key of the game, each once: the player record, the item
/// record, the option flags and the settings ("LANGUAGE_KEY", "Notation").
const std::vector<KeyInfo>& KeyTable();
/// The row for `key`; nullptr if the game has no such key.
const KeyInfo* FindKey(std::string_view key);

/// The grade suffixes by grade index; 0 (the basic item) has none.
inline constexpr const char* kGradeSuffix[14] = {"", "D", "C", "B", "A", "AA", "AAA", "S", "SS", "SSS", "L", "LL", "LLL", "M"};
/// The accessory kind names by slot (kind − 1).
inline constexpr const char* kAccessoryName[8] = {"Attack", "Critical", "SuperCritical", "Gold", "GoldSwordReward",
                                                  "GoldSwordTime", "MonsterRespawn", "Farming"};
/// The per-grade key families of the item record.
inline constexpr const char* kGradeFamilies[6] = {"swordSum", "costumeSum", "swordCheck", "costumeCheck", "swordLv", "costumeLv"};
/// The per-kind key families of the item record.
inline constexpr const char* kAccessoryFamilies[2] = {"accessorySum_", "accessoryLv_"};
/// The option flags, stored as ints that read 0 when absent.
inline constexpr const char* kOptionFlags[5] = {"cuponApply01", "cuponApply02", "cuponApply03", "gemItemCheck", "gemAdsCheck"};

/// The key of a per-grade value ("swordSumAA"); grade 1 to 13.
std::string GradeKey(std::string_view family, int grade);
/// The key of a per-kind value ("accessoryLv_Gold"); kind 1 to 8.
std::string AccessoryKey(std::string_view family, int kind);

}  // namespace tb
