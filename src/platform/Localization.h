#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tb {

/// The localisation table: Korean and English texts per key, from data/.
///
/// File format: UTF-8, one key per line, cells separated by tabs. The first
/// line is the header "key<TAB>Korean<TAB>English" (the language names are the
/// column names). In a cell "\n" is a line break, "\t" a tab and "\\" a
/// backslash; any other backslash stays as written. Blank lines are skipped.
class Localization {
public:
  /// Loads the table named `name` ("Localization") from `dataDir`: the file is
  /// the name in lower case: a directory of ".tsv" tables merged in file-name
  /// order (data/localization/), else one file with ".tsv". Returns false
  /// with `error` set when it cannot; the table in force is then unchanged.
  bool Load(const std::string& dataDir, std::string_view name, std::string& error);
  /// Loads the table from `text`; `origin` names it in error messages.
  bool LoadFromText(std::string_view text, std::string_view origin, std::string& error);

  /// Selects "Korean" or "English"; false for an unknown language name, and
  /// the language stays as it was.
  bool SetLanguage(std::string_view language);
  const std::string& Language() const { return language_; }
  /// Changes whenever any table is loaded or any language is switched: a text
  /// made from the table under one edition is still right under the same one.
  static std::uint64_t Edition() { return edition_.load(std::memory_order_relaxed); }
  /// The language names the table has, in column order.
  const std::vector<std::string>& Languages() const { return languages_; }

  /// The text for `key` in the current language with {0}, {1} … filled in.
  /// A missing key returns the key itself and is logged once. An empty cell
  /// falls back to the first other language that has a text (logged once),
  /// and to the key itself when no language has one.
  std::string Get(std::string_view key, std::initializer_list<std::string_view> args = {}) const;
  bool Has(std::string_view key) const;
  /// The raw cell of `key` in `language` (no fallback, no arguments filled);
  /// nullptr when either is unknown. Lets tests check every language.
  const std::string* Text(std::string_view key, std::string_view language) const;
  /// Every key of the table, sorted (tests check that the game's keys exist).
  std::vector<std::string> Keys() const;

  /// Fills {0}, {1} … in `pattern`; "{{" and "}}" are literal braces. A {n}
  /// with no argument n, and any other brace, stays as written.
  static std::string FormatArgs(std::string_view pattern, std::initializer_list<std::string_view> args);

private:
  /// Hashes std::string and std::string_view alike, so lookups by view do not allocate.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::vector<std::string>, KeyHash, std::equal_to<>>;

  /// Puts a loaded table in force, keeping the chosen language if it has it.
  void Adopt(std::vector<std::string> languages, Table texts);

  std::vector<std::string> languages_;  ///< Column names after "key", in file order.
  Table texts_;                         ///< Key -> one text per language column.
  std::string language_ = "Korean";     ///< The language chosen; kept across loads when the new table has it.
  std::size_t column_ = 0;              ///< Index of `language_` in `languages_`.
  static std::atomic<std::uint64_t> edition_;  ///< See Edition(); one counter for every table.
};

}  // namespace tb
