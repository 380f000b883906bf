/*
 * Defines which stored numbers make up the save text and in what order, and converts between the
 * store, the text and an array of values. BuildLayout makes the one table on first use, and
 * building, parsing, applying and the record order all work from it. Going out, Run reads the
 * store field by field; coming in, Parse checks the whole text into an array and Apply then writes
 * that array, so a faulty text is refused before the store is touched.
 */
#include "sync/SaveText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "state/NumberText.h"
#include "state/Stored.h"

namespace tb {

// The transaction lasts as long as `change`, which ends after writes() returns. Each write that
// belongs to the change must therefore happen inside the call.
void WriteAsOneChange(const std::function<void()>& writes) {
  StoreTransaction change(*Svc().store);
  writes();
}

namespace SaveText {

namespace {

/// The stored key of a player property (a few are spelled differently: ID01 is "id01").
const std::unordered_map<std::string_view, std::string_view>& PlayerKeyOf() {
  static const std::unordered_map<std::string_view, std::string_view> map = [] {
    std::unordered_map<std::string_view, std::string_view> m;
// Each row of the key list becomes one map entry from the property's name to its key. The five
// macros do the same for each kind of row and ignore the default.
#define INT(prop, key, def) m.emplace(#prop, key);
#define FLOAT(prop, key, def) m.emplace(#prop, key);
#define DOUBLE(prop, key, def) m.emplace(#prop, key);
#define TEXT(prop, key, def) m.emplace(#prop, key);
#define TEXT_NOW(prop, key) m.emplace(#prop, key);
#include "state/PlayerKeys.def"
#undef INT
#undef FLOAT
#undef DOUBLE
#undef TEXT
#undef TEXT_NOW
    return m;
  }();
  return map;
}

/// One run of the layout: named properties, or a key family over a span of grades or kinds.
struct Piece {
  std::vector<const char*> names;   ///< Properties in order (player or option).
  bool grades = false;              ///< Every grade family over grades first..last.
  bool accessories = false;         ///< Both accessory families over the eight kinds.
  // Both ends are included: 11 to 13 means three grades.
  int first = 0, last = 0;
};

// The text carries no names, so a value is known by its position alone. Inserting or moving a name
// shifts the meaning of what follows it in texts already exported. A wrong name or total throws
// here, at the first use of the layout.
std::vector<Field> BuildLayout() {
  // The order is the text's: older values first, later additions appended
  // (the grades LL to M and the accessories came after the first layout).
  const std::vector<Piece> pieces = {
      {{"ID", "ID01", "ID02", "ID03", "version138", "cuponApply01", "autoTouchItem", "attack5BuffItem",
        "gold5BuffItem", "RemoveAdsItem", "AllInOneItem", "gold", "gem", "playTime", "monsterKill", "gachaSum",
        "adsSum", "attack", "attackLv", "attackPow", "attackUpgradeCost", "attackUpgradeCostPow", "criticalPower",
        "criticalPowerPow", "criticalPowerLv", "criticalPowerUpgradeCost", "criticalPowerUpgradeCostPow",
        "criticalProbability", "criticalProbabilityLv", "criticalProbabilityUpgradeCost",
        "criticalProbabilityUpgradeCostPow", "superAttack", "superAttackLv", "superCriticalPower",
        "superCriticalPowerLv", "superCriticalProbability", "superCriticalProbabilityLv", "stageLv", "currentStage",
        "achieveAttackLv", "achieveCriticalPowerLv", "achieveCriticalProbability", "achieveSuperAttackLv",
        "achieveSuperCriticalPowerLv", "achieveSuperCriticalProbability", "achieveMonsterKill", "achieveGachaSum",
        "achieveAdsSum", "achievePlayTime", "currentSword", "currentCostume"}},
      {{}, true, false, 1, 10},
      {{"cuponApply02", "cuponApply03", "version", "gemItemCheck"}},
      {{}, true, false, 11, 13},
      {{}, false, true, 1, 8},
      {{"gemAdsCheck", "attendanceDay", "isHitEffect"}},
  };
  std::vector<Field> layout;
  auto add = [&](const std::string& property) {
    auto it = PlayerKeyOf().find(property);
    // A property outside the player map is taken to be its own key. Grade and accessory keys come
    // through here in the same way.
    std::string key = it != PlayerKeyOf().end() ? std::string(it->second) : property;
    const KeyInfo* info = FindKey(key);
    if (!info || (info->kind != KeyKind::Int && info->kind != KeyKind::Double))
      throw std::logic_error("the save layout names " + property + ", which is no int or double key");
    layout.push_back(Field{property, info});
  };
  for (const Piece& p : pieces) {
    for (const char* n : p.names) add(n);
    // The family is the outer loop, so all the grades of one family stand together before the next
    // family begins.
    if (p.grades)
      for (std::string_view family : kGradeFamilies)
        for (int g = p.first; g <= p.last; ++g) add(GradeKey(family, g));
    if (p.accessories)
      for (std::string_view family : kAccessoryFamilies)
        for (int k = p.first; k <= p.last; ++k) add(AccessoryKey(family, k));
  }
  // The pieces add up as 51 names, 60 grade values, 4 names, 18 grade values, 16 accessory values
  // and 3 names, which is 152.
  if (layout.size() != kFieldCount) throw std::logic_error("the save layout holds " + std::to_string(layout.size()) + " values");
  return layout;
}

/// Case-insensitive order of property names, as the server record lists its members.
bool NameBefore(const std::string& a, const std::string& b) {
  // The bytes are taken as unsigned char because tolower is undefined for negative values other
  // than EOF.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

int OwnerRank(KeyOwner o) { return o == KeyOwner::Player ? 0 : o == KeyOwner::Item ? 1 : 2; }

void AppendValue(std::string& out, const Field& f) {
  if (f.isInt())
    out += std::to_string(StoredValue::ReadInt(f.info->key, static_cast<int>(f.info->numberDefault)));
  else
    NumberText::AppendGeneral(out, StoredValue::ReadDouble(f.info->key, f.info->numberDefault));
}

// Covers first up to but not including last, with a "/" between values and none at either end.
// Joining the two runs with one more gives 48 + 1 + 102 = 151 separators, as Parse expects for 152
// values.
std::string Run(int first, int last) {
  std::string out;
  const auto& layout = Layout();
  for (int i = first; i < last; ++i) {
    if (i > first) out += '/';
    AppendValue(out, layout[i]);
  }
  return out;
}

}  // namespace

// Built once and then left unchanged. RecordOrder keeps pointers into this vector and positions
// are computed from them, so it must not be copied, grown or reordered.
const std::vector<Field>& Layout() {
  static const std::vector<Field> layout = BuildLayout();
  return layout;
}

const std::vector<const Field*>& RecordOrder() {
  static const std::vector<const Field*> order = [] {
    std::vector<const Field*> v;
    for (const Field& f : Layout()) v.push_back(&f);
    // Player keys come first, then item keys, then the rest, each group by name. The stable sort
    // leaves names that differ only in case in text order.
    std::stable_sort(v.begin(), v.end(), [](const Field* a, const Field* b) {
      int ra = OwnerRank(a->info->owner), rb = OwnerRank(b->info->owner);
      if (ra != rb) return ra < rb;
      return NameBefore(a->property, b->property);
    });
    return v;
  }();
  return order;
}

int PositionOf(std::string_view property) {
  const auto& layout = Layout();
  for (int i = 0; i < kFieldCount; ++i)
    if (layout[i].property == property) return i;
  return -1;
}

std::string PlayerRun() { return Run(0, kPlayerRunCount); }
std::string ItemRun() { return Run(kPlayerRunCount, kFieldCount); }
std::string Build() { return PlayerRun() + "/" + ItemRun(); }

// For an int the whole piece must be used up: "12a" stops at the "a", "2147483648" is out of
// range, and an empty piece, a leading space or a plus sign is refused too.
bool ParseField(const Field& field, std::string_view text, double& out) {
  if (field.isInt()) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
  }
  return NumberText::Parse(text, out);
}

bool Parse(std::string_view text, Values& out, std::string& error) {
  const auto& layout = Layout();
  // Separators plus one, so an empty text counts as one value. Checking this first means the loop
  // below finds a piece for each field.
  size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '/')) + 1;
  if (count != kFieldCount) {
    error = "the text holds " + std::to_string(count) + " values, not " + std::to_string(kFieldCount);
    return false;
  }
  size_t start = 0;
  for (int i = 0; i < kFieldCount; ++i) {
    size_t end = text.find('/', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    // Values land in `out` as they are read, so a fault at value 20 leaves 0 to 19 already
    // replaced. Callers use `out` only after a true result.
    if (!ParseField(layout[i], piece, out[i])) {
      std::string shown(piece.substr(0, 40));
      error = "value " + std::to_string(i) + " (" + layout[i].property + ") is not " +
              (layout[i].isInt() ? "a whole number in range" : "a number") + ": \"" + shown + "\"";
      return false;
    }
    // Steps over the "/". After the last piece this lies past the end of the text, but the loop is
    // over by then.
    start = end + 1;
  }
  return true;
}

void Apply(const Values& values, GemRule gems) {
  const auto& layout = Layout();
  WriteAsOneChange([&] {
    for (int i = 0; i < kFieldCount; ++i) {
      const Field& f = layout[i];
      double v = values[i];
      // With Cap a gem count of 700 is written as 500 and one of 300 stays. With AsReceived 700
      // stays 700.
      if (i == kGemPosition && gems == GemRule::Cap && v > kGemCap) v = kGemCap;
      // The cast needs a value inside the int range, which Parse and SaveRecord::FromJson have
      // checked for int fields. Values from elsewhere must keep to it as well.
      if (f.isInt())
        StoredValue::WriteInt(f.info->key, static_cast<int>(v));
      else
        StoredValue::WriteDouble(f.info->key, v);
    }
  });
}

Values Current() {
  Values v{};
  const auto& layout = Layout();
  // A double holds each 32-bit int exactly, so int fields lose nothing here.
  for (int i = 0; i < kFieldCount; ++i) v[i] = StoredValue::ReadNumber(*layout[i].info);
  return v;
}

}  // namespace SaveText
}  // namespace tb
