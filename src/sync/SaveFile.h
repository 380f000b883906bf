#pragma once
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "sync/SaveText.h"

namespace tb {

/// The cloud save text kept in a file: a copy of the progress the player can
/// carry to another machine and bring back. An import of it is the player's
/// own copy coming home, so it writes every value exactly as exported, the
/// gem count too (the cloud load holds gems at 500; a file import does not).
namespace SaveFile {

/// Writes the current cloud save text (and a line break) to `path`, atomically.
bool Export(const std::string& path, std::string& error);

/// The folder of the player's directory that the options panel exports to
/// and imports from.
std::string ExportsDir(const std::string& playerDir);
/// A name in `dir` not yet taken for an export made at `now`:
/// "save-20261223-214501.txt", then "-2", "-3" … within the same second.
std::string NewExportPath(const std::string& dir, const LocalDateTime& now);
/// The newest ".txt" file of `dir` (by modification time, then by name); "" when there is none.
std::string NewestExport(const std::string& dir);

/// Reads a save text as a file or the clipboard holds it (one final line
/// break allowed); false with `error` naming the first fault.
bool ParseText(std::string_view text, SaveText::Values& values, std::string& error);
/// Reads and checks the file at `path`; false with `error` (naming the file) on any fault.
bool ReadFile(const std::string& path, SaveText::Values& values, std::string& error);

/// Writes every stored key to a new backup file in `backupDir` (its name set
/// in `backupPath`), then writes `values` exactly, as one change of the store.
/// No backup, no import: on a failure nothing is written and `error` says why.
bool ImportValues(const SaveText::Values& values, const std::string& backupDir, std::string& backupPath,
                  std::string& error);
/// ReadFile, then ImportValues.
bool Import(const std::string& path, const std::string& backupDir, std::string& backupPath, std::string& error);

/// Every key of the store with its kind and value, as JSON (the backup's content).
std::string StoreDump();
/// Puts back a StoreDump: every key of the dump as it was, and removes the
/// keys it does not hold. False with `error` on a text that is not a dump (nothing written).
bool RestoreDump(const std::string& dump, std::string& error);

}  // namespace SaveFile
}  // namespace tb
