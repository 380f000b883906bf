#include "state/KeyTable.h"

#include <unordered_map>

#include "state/GameShape.h"

namespace tb {

std::string GradeKey(std::string_view family, int grade) { return std::string(family) + kGradeSuffix[grade]; }

std::string AccessoryKey(std::string_view family, int kind) { return std::string(family) + kAccessoryName[kind - 1]; }

namespace {

std::vector<KeyInfo> BuildTable() {
  std::vector<KeyInfo> t;
  auto add = [&](std::string key, KeyKind kind, double number, std::string text, KeyOwner owner) {
    t.push_back(KeyInfo{std::move(key), kind, number, std::move(text), owner});
  };

#define INT(prop, key, def) add(key, KeyKind::Int, def, "", KeyOwner::Player);
#define FLOAT(prop, key, def) add(key, KeyKind::Float, static_cast<double>(def), "", KeyOwner::Player);
#define DOUBLE(prop, key, def) add(key, KeyKind::Double, def, "", KeyOwner::Player);
#define TEXT(prop, key, def) add(key, KeyKind::Text, 0, def, KeyOwner::Player);
#define TEXT_NOW(prop, key) add(key, KeyKind::TextNow, 0, "", KeyOwner::Player);
#include "state/PlayerKeys.def"
#undef INT
#undef FLOAT
#undef DOUBLE
#undef TEXT
#undef TEXT_NOW

  // The item record: the equipped grades, then each family over grades 1 to 13, then each kind.
  add("currentSword", KeyKind::Int, 0, "", KeyOwner::Item);
  add("currentCostume", KeyKind::Int, 0, "", KeyOwner::Item);
  for (std::string_view family : kGradeFamilies) {
    bool isSum = family.ends_with("Sum");
    bool isLv = family.ends_with("Lv");
    for (int g = 1; g <= 13; ++g) {
      // The two lowest grades are farmed in numbers beyond the int range, so their counts are doubles.
      KeyKind kind = isSum && g <= 2 ? KeyKind::Double : KeyKind::Int;
      add(GradeKey(family, g), kind, isLv ? 1 : 0, "", KeyOwner::Item);
    }
  }
  for (std::string_view family : kAccessoryFamilies)
    for (int k = 1; k <= shape::kAccessoryKinds; ++k) add(AccessoryKey(family, k), KeyKind::Int, 0, "", KeyOwner::Item);

  for (const char* flag : kOptionFlags) add(flag, KeyKind::Int, 0, "", KeyOwner::Option);
  add("LANGUAGE_KEY", KeyKind::Text, 0, "", KeyOwner::Setting);
  add("Notation", KeyKind::Int, 0, "", KeyOwner::Setting);
  add("versionCheckUrl", KeyKind::Text, 0, "", KeyOwner::Setting);  // the store page the title checks; none: no check
  // The support gem code's player and the ids written after it paid ("1234-5678-9012"); unset: it pays nobody.
  add("supportCodeIds", KeyKind::Text, 0, "", KeyOwner::Setting);
  add("supportCodeNewIds", KeyKind::Text, 0, "", KeyOwner::Setting);
  // The store's app-details link the review button opens with the package id; empty: nothing opens.
  add("storePageUrl", KeyKind::Text, 0, "https://play.google.com/store/apps/details", KeyOwner::Setting);
  // Above this many gems the game closes: no player earns that many.
  add("gemIntegrityLimit", KeyKind::Int, 100000000, "", KeyOwner::Setting);
  add("dragonHighDamage", KeyKind::Double, 0, "", KeyOwner::Player);
  return t;
}

}  // namespace

const std::vector<KeyInfo>& KeyTable() {
  static const std::vector<KeyInfo> table = BuildTable();
  return table;
}

const KeyInfo* FindKey(std::string_view key) {
  static const std::unordered_map<std::string_view, const KeyInfo*> index = [] {
    std::unordered_map<std::string_view, const KeyInfo*> m;
    for (const auto& k : KeyTable()) m.emplace(k.key, &k);
    return m;
  }();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace tb
