#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Big-number text: every amount on screen is shown through Convert. Below
/// 10^15 the suffixes are K, M, G, T (three powers of ten each); from 10^15
/// on each power of ten takes the next letter pair AA, AB, … ZZ, or an
/// exponent when the stored "Notation" is 1.
class Converter : public Controller {
public:
  static Instance<Converter> converter;
  static std::array<std::string, 676> suffixes;  ///< AA … ZZ; filled by the first Converter made, or by the first conversion that needs a pair.
  static bool scienceNotation;                   ///< Exponent form instead of letter pairs.

  Converter();
  ~Converter() override;
  void Awake() override;

  /// The big-number text of x: at most two decimals and a suffix. Values off
  /// the number line show as "Infinity", "-Infinity" and "NaN".
  static std::string Convert(double x);
  /// Convert into `out`, reusing its storage.
  static void Convert(double x, std::string& out);

  /// Fills the suffix table (idempotent).
  static void BuildSuffixes();
};

/// The gold and gem counters' wrapper over Convert.
class CurrencyConverter {
public:
  enum class eCoinType { Unknown = 0, GOLD_TYPE = 1, DIAMOND_TYPE = 2, REALCASH_TYPE = 3 };

  static CurrencyConverter& Instance();
  std::string GetCurrencyToString_Custom(double value, eCoinType type) const;

  std::array<std::string, 2> CurrencyCoin;  ///< Localised "Currency.Gold" and "Currency.Diamond".

private:
  CurrencyConverter();
};

}  // namespace tb
