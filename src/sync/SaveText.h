#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/KeyTable.h"

namespace tb {

/// The cloud save text: 152 numbers joined by "/", the player run (49
/// values) then the item run (103), each value the current value of one
/// stored property. The same 152 values travel as named members of the game
/// server's save record. Building and applying need the store only, not a scene.
namespace SaveText {

inline constexpr int kFieldCount = 152;
inline constexpr int kPlayerRunCount = 49;

/// One value of the text: the property's name (the server record's member
/// is "_" + name) and its row of the key table (key and kind).
struct Field {
  std::string property;
  const KeyInfo* info;
  bool isInt() const { return info->kind == KeyKind::Int; }
};

/// The 152 values in text order.
const std::vector<Field>& Layout();
/// The same values in the server record's member order.
const std::vector<const Field*>& RecordOrder();

/// The player run ("/"-joined positions 0 to 48) and the item run (49 to 151) from the store.
std::string PlayerRun();
std::string ItemRun();
/// PlayerRun() + "/" + ItemRun().
std::string Build();

/// 152 values read from a text or a record, in text order; ints are whole
/// numbers inside the int range.
using Values = std::array<double, kFieldCount>;

/// Reads a whole text; false with `error` naming the first fault (a count
/// other than 152, or a field that is not a number of its kind). Nothing is written.
bool Parse(std::string_view text, Values& out, std::string& error);
/// Reads a value of `field`'s kind; false when `text` is not one.
bool ParseField(const Field& field, std::string_view text, double& out);

/// The position of `property` in the text ("gold" is 11); -1 when the text has no such value.
int PositionOf(std::string_view property);

/// How a load writes: the cloud load holds the gem count at kGemCap; the
/// server record and the player's own file import write it as received.
enum class GemRule { Cap, AsReceived };
inline constexpr int kGemCap = 500;
/// Gem position in the text.
inline constexpr int kGemPosition = 12;

/// Writes all 152 values, as one change of the store.
void Apply(const Values& values, GemRule gems);

/// The current 152 values (what Build writes, as numbers).
Values Current();

}  // namespace SaveText

/// Runs `writes` as one transaction of the store: a kill part-way leaves the
/// store as it was before or after, never between.
void WriteAsOneChange(const std::function<void()>& writes);

}  // namespace tb
