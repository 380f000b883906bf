#pragma once
#include <string>

namespace tb {

/// The cloud save text kept in a file of the player's choosing: a copy of
/// the progress the player can carry to another machine and bring back.
namespace SaveFile {

/// Writes the current cloud save text (and a line break) to `path`, atomically.
bool Export(const std::string& path, std::string& error);

/// Reads `path` and checks the whole text first; then writes every stored
/// key to a backup file in `backupDir` (whose name is set in `backupPath`)
/// and applies the text as the cloud load does (gems held at 500). On any
/// fault nothing is written and `error` says why.
bool Import(const std::string& path, const std::string& backupDir, std::string& backupPath, std::string& error);

/// Every key of the store with its kind and value, as JSON (the backup's content).
std::string StoreDump();
/// Puts back a StoreDump: every key of the dump as it was, and removes the
/// keys it does not hold. False with `error` on a text that is not a dump (nothing written).
bool RestoreDump(const std::string& dump, std::string& error);

}  // namespace SaveFile
}  // namespace tb
