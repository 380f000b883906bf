#pragma once
#include <string>

namespace tb {

/// Reads a whole file into `text`. False with `why` when it cannot: "cannot
/// open PATH: reason" (missing, no permission) or "cannot read PATH: reason"
/// (a directory in its place, an I/O error). Never throws.
bool ReadTextFile(const std::string& path, std::string& text, std::string& why);

}  // namespace tb
