#pragma once
// The double of a short plain decimal ("894.0", "-12.25", " 1100 "), had
// without TextToNumber's extended arithmetic: a log's temperatures are such
// texts, and the chart reads one in every row.

#include <optional>
#include <string_view>

namespace kilnwise::atmosphere {

// For a text TextToNumber reads as a plain decimal (spaces, a sign, digits,
// the decimal symbol and digits, spaces; no exponent) with at most 15
// digits, at most 4 of them after decimalSymbol ('.' or ','), the value
// static_cast<double>(TextToNumber(text, {decimalSymbol})) has. Nothing
// for every other text, which TextToNumber may still read: ask it.
//   "894.0" -> 894      "-0" -> -0      " 5. " -> 5      ".25" -> 0.25
//   "1E3", "0.00001", "1234567890123456", "1,5" with '.', "." -> nothing
std::optional<double> ShortDecimalValue(std::string_view text, char decimalSymbol);

} // namespace kilnwise::atmosphere
