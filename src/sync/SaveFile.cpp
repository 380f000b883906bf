/*
 * Moves the save text between the records and files on disk, and keeps JSON backups of the whole
 * settings store. Import reads and parses a file completely, writes a backup of the store, and
 * only then applies the values, so a failure in an earlier step leaves the records as they were.
 * RestoreDump takes back what StoreDump produced and checks each entry before the first write.
 * Errors are returned as text through the error parameter.
 */
#include "sync/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "sync/SaveText.h"

namespace tb::SaveFile {

namespace {

/// The text of a file without its final line break.
std::string_view WithoutLineEnd(std::string_view text) {
  // The line feed goes first, which exposes a carriage return before it, so "\r\n" is removed
  // whole. Just one line break is taken; a second one stays in the text.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// StoreDump indexes this table with the numeric value of StoredKind, so the order must match that
// enum. RestoreDump compares against the same three words.
constexpr const char* kKindNames[] = {"int", "float", "string"};

}  // namespace

bool Export(const std::string& path, std::string& error) {
  return WriteFileAtomically(path, SaveText::Build() + "\n", error);
}

std::string StoreDump() {
  SettingsStore& s = *Svc().store;
  std::vector<std::string> keys = s.Keys();
  // Sorting, together with the insertion order that ordered_json keeps, makes equal stores give
  // equal dumps.
  std::sort(keys.begin(), keys.end());
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const std::string& k : keys) {
    StoredKind kind{};
    if (!s.KindOf(k, kind)) continue;
    nlohmann::ordered_json row;
    row["kind"] = kKindNames[static_cast<int>(kind)];
    if (kind == StoredKind::Int)
      row["value"] = s.GetInt(k);
    else if (kind == StoredKind::Float)
      row["value"] = s.GetFloat(k);
    else
      row["value"] = s.GetString(k);
    out[k] = row;
  }
  return out.dump(1) + "\n";
}

bool RestoreDump(const std::string& dump, std::string& error) {
  // With exceptions turned off, malformed input yields a discarded value, which is not an object
  // and so fails the next test.
  nlohmann::json in = nlohmann::json::parse(dump, nullptr, false);
  if (!in.is_object()) {
    error = "the backup is not a JSON object";
    return false;
  }
  for (const auto& [k, row] : in.items()) {
    const auto kind = row.is_object() ? row.find("kind") : row.end();
    const auto value = row.is_object() ? row.find("value") : row.end();
    bool ok = kind != row.end() && value != row.end() && kind->is_string();
    if (ok) {
      const std::string name = kind->get<std::string>();
      // The type is tested before the number is read, and an int must fit 32 bits: 2147483648 is
      // refused, not wrapped. A float entry may also be written as a whole number.
      ok = (name == "int" && value->is_number_integer() && value->get<long long>() >= INT32_MIN &&
            value->get<long long>() <= INT32_MAX) ||
           (name == "float" && value->is_number()) || (name == "string" && value->is_string());
    }
    if (!ok) {
      error = "the backup's entry " + k + " is not a kind and a value";
      return false;
    }
  }
  SettingsStore& s = *Svc().store;
  StoreTransaction change(s);
  // Keys the backup does not hold are deleted, so entries added since the dump do not survive the
  // restore.
  for (const std::string& k : s.Keys())
    if (!in.contains(k)) s.DeleteKey(k);
  for (const auto& [k, row] : in.items()) {
    const std::string kind = row["kind"].get<std::string>();
    if (kind == "int")
      s.SetInt(k, row["value"].get<int>());
    else if (kind == "float")
      s.SetFloat(k, row["value"].get<float>());
    else
      s.SetString(k, row["value"].get<std::string>());
  }
  return true;
}

std::string ExportsDir(const std::string& playerDir) { return playerDir + "/exports"; }

std::string NewExportPath(const std::string& dir, const LocalDateTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  const std::string base = dir + "/save-" + stamp;
  std::string candidate = base + ".txt";
  std::error_code ec;
  // Two exports within the same second share a base name, so the second gets "-2" before ".txt"
  // and the third "-3".
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n) + ".txt";
  return candidate;
}

std::string NewestExport(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string newest;
  fs::file_time_type newestTime{};
  // A missing directory sets ec, the loop never runs and the result is an empty string.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    const fs::file_time_type t = it->last_write_time(ec);
    if (ec) continue;
    const std::string name = it->path().string();
    // Equal write times are settled by the greater path, so the choice does not depend on the
    // order in which the directory lists its files.
    if (newest.empty() || t > newestTime || (t == newestTime && name > newest)) {
      newest = name;
      newestTime = t;
    }
  }
  return newest;
}

bool ParseText(std::string_view text, SaveText::Values& values, std::string& error) {
  return SaveText::Parse(WithoutLineEnd(text), values, error);
}

bool ReadFile(const std::string& path, SaveText::Values& values, std::string& error) {
  std::string text;
  bool missing = false;
  if (!ReadWholeFile(path, text, missing, error)) return false;
  if (missing) {
    error = "there is no file " + path;
    return false;
  }
  std::string why;
  if (!ParseText(text, values, why)) {
    error = path + " is not a save text: " + why;
    return false;
  }
  return true;
}

bool ImportValues(const SaveText::Values& values, const std::string& backupDir, std::string& backupPath,
                  std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(backupDir, ec);
  std::string stamp = Svc().clock ? Svc().clock->NowText() : std::string("backup");
  // Spaces and colons are replaced because the stamp becomes part of a file name, and Windows does
  // not allow a colon there.
  std::replace(stamp.begin(), stamp.end(), ' ', '_');
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  std::string candidate = backupDir + "/store-" + stamp + ".json";
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
    candidate = backupDir + "/store-" + stamp + "-" + std::to_string(n) + ".json";
  // The backup must be on disk before Apply overwrites the records; if it cannot be written, the
  // import stops here and backupPath stays untouched.
  if (!WriteFileAtomically(candidate, StoreDump(), error)) {
    error = "no backup could be written, so nothing was imported: " + error;
    return false;
  }
  backupPath = candidate;
  // The player's own copy: every value as it left, more than 500 gems included.
  SaveText::Apply(values, SaveText::GemRule::AsReceived);
  return true;
}

bool Import(const std::string& path, const std::string& backupDir, std::string& backupPath, std::string& error) {
  SaveText::Values values;
  // The && stops at a failed read, so no backup is made for a file that cannot be imported.
  return ReadFile(path, values, error) && ImportValues(values, backupDir, backupPath, error);
}

}  // namespace tb::SaveFile
