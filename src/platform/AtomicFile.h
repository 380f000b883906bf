#pragma once
#include <string>
#include <string_view>

namespace tb {

/// Replaces the file at `path` with `bytes` so that a crash at any moment
/// leaves either the old content or the new, never a part: the bytes go to a
/// temporary file beside it, are synced, and the temporary file is renamed
/// over the old one (and the directory synced). False with `error` on any
/// failure; the old file is then untouched and no temporary file remains.
/// With `sync` false nothing is synced: a crash may then lose the new content
/// (or leave an empty file), for runs whose files need not outlive them.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error, bool sync = true);

/// The whole content of `path`; false with `error` when it cannot be read.
/// `missing` is set (and true returned, with empty `out`) when there is no file.
bool ReadWholeFile(const std::string& path, std::string& out, bool& missing, std::string& error);

}  // namespace tb
