/*
 * Parses tab-separated text into rows of one text per language and answers lookups from the column
 * of the chosen language. Load reads a single file or a directory's files, LoadFromText parses
 * each of them, and a success ends in Adopt, which alone replaces the table; a failure returns
 * earlier, so the old table stays. Get picks a cell and passes it through FormatArgs. Until
 * something is loaded there are no languages, so SetLanguage returns false and Get gives back the
 * key. Loads and language switches raise one static edition counter shared by all tables.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace tb {

namespace {

/// Logs `text` once per `tag`; quiet when no log is set (unit tests).
void LogOnce(const std::string& tag, const std::string& text) {
  if (Svc().log) Svc().log->Once(tag, text);
}

// Bytes outside A to Z pass unchanged, so the bytes of a multi-byte UTF-8 character are not
// disturbed.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// Splits one line at its tabs (an empty cell is kept).
std::vector<std::string_view> SplitCells(std::string_view line) {
  // A line with n tabs gives n + 1 cells: "a\t\tb" gives "a", "" and "b". The cells are views into
  // the caller's text and must not outlive it.
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

/// Turns the written "\n", "\t" and "\\" of a cell into a line break, a tab
/// and a backslash; any other backslash stays as written.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    // A backslash that ends the cell has no partner and is copied as it is. Both characters of a
    // pair are consumed together, so two backslashes followed by an n give one backslash and the
    // letter n, not a line break.
    if (c == '\\' && i + 1 < cell.size()) {
      const char next = cell[i + 1];
      if (next == 'n') { out += '\n'; ++i; continue; }
      if (next == 't') { out += '\t'; ++i; continue; }
      if (next == '\\') { out += '\\'; ++i; continue; }
    }
    out += c;
  }
  return out;
}

/// True when `s` is well-formed UTF-8 (a table saved in another encoding
/// would otherwise show as garbage on screen).
bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    // The smallest code point that needs this many bytes. A longer spelling than necessary is
    // refused below: C0 80 decodes to 0, which is less than 0x80.
    unsigned min = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { len = 2; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; min = 0x10000; }
    else return false;
    if (i + len > s.size()) return false;
    // Keeps the payload bits of the lead byte: for len 3 the mask is 0xFF >> 4 = 0x0F, the low
    // four bits of 1110xxxx.
    unsigned code = c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Surrogates are not characters in UTF-8: ED A0 80 decodes to 0xD800 and is refused.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace

namespace {
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  if (ReadTextFile(path, text, why)) return true;
  error = "localisation: " + why;
  return false;
}
}  // namespace

bool Localization::Load(const std::string& dataDir, std::string_view name, std::string& error) {
  if (name.empty()) {
    error = "localisation: no table name given";
    return false;
  }
  namespace fs = std::filesystem;
  // With dataDir "data" and the name "Localization" this is "data/localization"; an empty dataDir
  // leaves a path relative to the working directory.
  const std::string base = (dataDir.empty() ? "" : dataDir + "/") + LowerAscii(name);
  std::error_code ec;
  if (!fs::is_directory(base, ec)) {
    std::string text;
    return ReadFile(base + ".tsv", text, error) && LoadFromText(text, base + ".tsv", error);
  }

  // A directory of tables, one per part of the game, read in file-name order
  // and merged: every file has the same languages and no key appears twice.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(base, ec))
    if (entry.path().extension() == ".tsv") files.push_back(entry.path().string());
  if (ec || files.empty()) {
    error = "localisation: no tables in " + base;
    return false;
  }
  // Directory iteration has no specified order. Sorting fixes which file sets the languages and
  // which one an error names first.
  std::sort(files.begin(), files.end());
  Localization merged;
  // The views point into the keys of merged.texts_. An unordered_map never moves its elements when
  // it grows, so they stay valid while merged lives.
  std::map<std::string_view, std::size_t> origin;  // key (as merged holds it) -> the file it came from
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f];
    std::string text;
    // Parsing into a separate object keeps this one untouched until all files have passed. Each
    // part's own Adopt also raises the shared edition, so loading three files raises it by four.
    Localization part;
    if (!ReadFile(file, text, error) || !part.LoadFromText(text, file, error)) return false;
    // A parsed part has at least one language, so an empty list means that no file has been merged
    // yet. The comparison below includes column order, because rows are indexed by column.
    if (merged.languages_.empty()) {
      merged.languages_ = part.languages_;
    } else if (part.languages_ != merged.languages_) {
      error = "localisation: " + file + " has other languages than " + files.front();
      return false;
    }
    for (auto& [key, row] : part.texts_) {
      if (auto seen = origin.find(key); seen != origin.end()) {
        error = "localisation: key \"" + key + "\" is in both " + files[seen->second] + " and " + file;
        return false;
      }
      auto added = merged.texts_.emplace(key, std::move(row)).first;
      // The view must be of the key merged holds: the one in part is destroyed at the end of this
      // round.
      origin.emplace(added->first, f);
    }
  }
  Adopt(std::move(merged.languages_), std::move(merged.texts_));
  return true;
}

bool Localization::LoadFromText(std::string_view text, std::string_view origin, std::string& error) {
  const std::string where(origin);
  // Left in place, the mark would become part of the first cell and the header would not equal
  // "key".
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors add

  std::vector<std::string> languages;
  Table texts;
  std::map<std::string, std::size_t, std::less<>> firstLine;  // key -> line it was defined on
  bool haveHeader = false;
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  // The position may equal the size: "key\tEnglish\n" has 12 characters, so the second round
  // starts at 12, finds an empty last line and stops. Past the size, substr would throw.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    const bool lastLine = end >= text.size();
    pos = end + 1;
    ++lineNo;
    // Comes before the blank-line test, so a line holding only a carriage return counts as blank.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      if (lastLine) break;
      continue;
    }
    const std::string at = where + " line " + std::to_string(lineNo) + ": ";
    if (!IsUtf8(line)) {
      error = at + "not valid UTF-8";
      return false;
    }
    const auto cells = SplitCells(line);
    if (!haveHeader) {
      if (cells.size() < 2 || cells[0] != "key") {
        error = at + "the header must be \"key\" followed by the language names, tab-separated";
        return false;
      }
      for (std::size_t c = 1; c < cells.size(); ++c) {
        const std::string lang(cells[c]);
        if (lang.empty() || std::find(languages.begin(), languages.end(), lang) != languages.end()) {
          error = at + "empty or repeated language name \"" + lang + "\" in the header";
          return false;
        }
        languages.push_back(lang);
      }
      haveHeader = true;
      if (lastLine) break;
      continue;
    }
    // Gives each row exactly one text per language; Text() indexes rows by language column without
    // checking and depends on this.
    if (cells.size() != languages.size() + 1) {
      error = at + std::to_string(cells.size()) + " cells, expected " +
              std::to_string(languages.size() + 1) + " (key and one text per language)";
      return false;
    }
    const std::string key(cells[0]);
    if (key.empty()) {
      error = at + "empty key";
      return false;
    }
    if (const auto seen = firstLine.find(key); seen != firstLine.end()) {
      error = at + "duplicate key \"" + key + "\" (first on line " + std::to_string(seen->second) + ")";
      return false;
    }
    firstLine.emplace(key, lineNo);
    std::vector<std::string> row;
    row.reserve(languages.size());
    for (std::size_t c = 1; c < cells.size(); ++c) row.push_back(Unescape(cells[c]));
    texts.emplace(key, std::move(row));
    if (lastLine) break;
  }
  // Reached with no header only when the text is empty or all its lines are blank. A header
  // without any rows is accepted and gives an empty table.
  if (!haveHeader) {
    error = where + ": empty file, no header line";
    return false;
  }

  Adopt(std::move(languages), std::move(texts));
  return true;
}

void Localization::Adopt(std::vector<std::string> languages, Table texts) {
  // Needs at least one language, since the fallback below takes languages_[0]; the header check in
  // LoadFromText ensures it.
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  // The chosen language survives a reload when the new table has it.
  const auto it = std::find(languages_.begin(), languages_.end(), language_);
  if (it != languages_.end()) {
    column_ = static_cast<std::size_t>(it - languages_.begin());
  } else {
    column_ = 0;
    language_ = languages_[0];
  }
  ++edition_;
}

std::atomic<std::uint64_t> Localization::edition_{1};

bool Localization::SetLanguage(std::string_view language) {
  const auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it == languages_.end()) return false;
  const auto column = static_cast<std::size_t>(it - languages_.begin());
  // Choosing the current language again leaves the edition alone, so texts cached under it need
  // not be rebuilt.
  if (column == column_ && language_ == *it) return true;
  column_ = column;
  language_ = *it;
  ++edition_;
  return true;
}

std::string Localization::Get(std::string_view key, std::initializer_list<std::string_view> args) const {
  const auto it = texts_.find(key);
  if (it == texts_.end()) {
    // The key is part of the tag, so each missing key gets its own single log line. It is returned
    // without filling in arguments.
    LogOnce("Localization.missing." + std::string(key),
            "Localization: missing key \"" + std::string(key) + "\"");
    return std::string(key);
  }
  const auto& row = it->second;
  if (column_ < row.size() && !row[column_].empty()) return FormatArgs(row[column_], args);
  // An untranslated text: another language is more use to the player than the key.
  LogOnce("Localization.empty." + language_ + "." + std::string(key),
          "Localization: no " + language_ + " text for \"" + std::string(key) + "\"");
  for (const auto& text : row) {
    if (!text.empty()) return FormatArgs(text, args);
  }
  return std::string(key);
}

// True even when all the key's cells are empty.
bool Localization::Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

const std::string* Localization::Text(std::string_view key, std::string_view language) const {
  const auto lang = std::find(languages_.begin(), languages_.end(), language);
  const auto it = texts_.find(key);
  if (lang == languages_.end() || it == texts_.end()) return nullptr;
  // Points into the table, so the pointer must not be kept across a load.
  return &it->second[static_cast<std::size_t>(lang - languages_.begin())];
}

std::vector<std::string> Localization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(texts_.size());
  for (const auto& entry : texts_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// One pass from left to right: "{0}/{1}" with "3" and "5" gives "3/5", and "{{0}}" gives "{0}".
// Inserted arguments are not scanned again, so braces inside them stay.
std::string Localization::FormatArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
  // Most texts have no braces at all: they are copied whole (screens ask every frame).
  if (pattern.find_first_of("{}") == std::string_view::npos) return std::string(pattern);
  std::string out;
  out.reserve(pattern.size() + 16);
  const std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = pattern[i];
    if (c == '{') {
      if (i + 1 < n && pattern[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      // {digits}: the argument of that number, when there is one.
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool tooLong = false;
      while (j < n && pattern[j] >= '0' && pattern[j] <= '9') {
        // Only the first nine digits are added up, at most 999,999,999, so the index cannot
        // overflow. Longer numbers are still scanned to their end, then left as written.
        if (j - i > 9) tooLong = true;
        else index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < n && pattern[j] == '}' && !tooLong && index < args.size()) {
        out.append(*(args.begin() + index));
        i = j + 1;
        continue;
      }
      // Only the brace is copied here; the following characters take their normal turn, so "{7}"
      // with two arguments comes out as "{7}".
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < n && pattern[i + 1] == '}') {
      out += '}';
      i += 2;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace tb
