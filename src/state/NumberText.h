#pragma once
#include <string>
#include <string_view>

namespace tb {

/// The game's number texts: one module so every screen and stored value
/// writes numbers the same way.
namespace NumberText {

/// The general format with at most 15 significant digits and no trailing
/// zeros: plain digits while the decimal exponent lies in (-5, 15), else a
/// mantissa, "E", a sign and at least two exponent digits.
/// 0, 1500, 0.01, 0.0001, 1E-05, 1E+15, 1.23456789012346E+20.
/// Stored doubles and big-number texts use it. -0 writes "0"; values off the
/// number line write "Infinity", "-Infinity" and "NaN".
std::string General(double v);
/// Appends General(v) to `out` (no allocation beyond the growth of `out`).
void AppendGeneral(std::string& out, double v);

/// Reads a stored double's text ("1.5", "1E+15", "-0.25", "+2", "Infinity");
/// false if the whole text is not a number (empty, "12abc", any whitespace).
/// A text just above the largest double (the 15-digit text of the largest
/// double itself) reads as the largest double of its sign; one below the
/// smallest reads as zero.
bool Parse(std::string_view text, double& out);

/// A number in one of the texts' custom patterns: "#,###0", "#,###0.0",
/// "#,###.0", "0.0", "0.00", "00" (with or without the "{0:…}" wrapper).
/// Like the platform's custom formats: the value is first taken to 15
/// significant digits, then rounded half away from zero to the pattern's
/// decimals; "," groups thousands; a "#" integer part shows no lone zero.
/// A value that rounds to zero shows no minus. Throws std::invalid_argument
/// for a pattern with anything but '0', '#', ',' and one '.'.
std::string Pattern(double v, std::string_view pattern);

/// The shortest text that reads back to the same value (for inspection).
std::string Shortest(double v);
std::string Shortest(float v);

}  // namespace NumberText
}  // namespace tb
