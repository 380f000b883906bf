/*
 * Turns the save values into a JSON record and back. Both directions walk RecordOrder for the
 * members and find each value's place in text order from the field's address inside Layout().
 */
#include "sync/SaveRecord.h"

#include <climits>
#include <cmath>

namespace tb::SaveRecord {

namespace {
/// The index of a field in text order.
int PositionOf(const SaveText::Field* f) { return static_cast<int>(f - SaveText::Layout().data()); }
}  // namespace

nlohmann::ordered_json ToJson(const SaveText::Values& values, int result) {
  nlohmann::ordered_json body;
  body["_result"] = result;
  for (const SaveText::Field* f : SaveText::RecordOrder()) {
    double v = values[PositionOf(f)];
    if (f->isInt())
      body["_" + f->property] = static_cast<int>(v);
    else
      body["_" + f->property] = v;
  }
  return body;
}

bool FromJson(const nlohmann::json& body, SaveText::Values& out, std::string& error) {
  if (!body.is_object()) {
    error = "the record is not an object";
    return false;
  }
  for (const SaveText::Field* f : SaveText::RecordOrder()) {
    const std::string member = "_" + f->property;
    auto it = body.find(member);
    if (it == body.end()) {
      error = "the record has no " + member;
      return false;
    }
    double v = 0;
    // This test also holds for unsigned numbers. Those are read as uint64, because one above the
    // int64 maximum would come out negative otherwise.
    if (it->is_number_integer()) {
      v = it->is_number_unsigned() ? static_cast<double>(it->get<std::uint64_t>()) : static_cast<double>(it->get<std::int64_t>());
    } else if (it->is_number_float()) {
      v = it->get<double>();
    } else {
      error = member + " is not a number";
      return false;
    }
    // Judged by value and not by JSON type: 3.0 passes for an int, while 3.5 and 2147483648 are
    // refused.
    if (f->isInt() && !(std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX)) {
      error = member + " is not a whole number in the int range";
      return false;
    }
    // Filled member by member, so after a false result `out` may hold a mix of new and old values.
    out[PositionOf(f)] = v;
  }
  return true;
}

}  // namespace tb::SaveRecord
