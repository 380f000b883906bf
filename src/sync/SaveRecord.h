#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "sync/SaveText.h"

namespace tb::SaveRecord {

/// The game server's save record: one member per value of the cloud save
/// text, "_" + the property's name, "_result" first, in the record's order.
nlohmann::ordered_json ToJson(const SaveText::Values& values, int result);
/// Reads all 152 members of a record body; false with `error` when one is
/// missing or is not a number of its kind (an int member must be a whole
/// number inside the int range). Nothing is written.
bool FromJson(const nlohmann::json& body, SaveText::Values& out, std::string& error);

}  // namespace tb::SaveRecord
