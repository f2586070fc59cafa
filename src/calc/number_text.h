#pragma once
// Number texts in and out, in 80-bit extended precision.
//
// TextToNumber accepts exactly: spaces, at most one sign, digits, optionally
// the format's decimal symbol and digits, optionally 'E'/'e' with an optional sign and
// digits (magnitude below 5000), spaces, end. At least one digit or the
// decimal symbol must follow the sign. Only characters before a NUL count.
//   " 12 "  -> 12          "+5" -> 5          ".5" -> 0.5       "5." -> 5
//   "." and "+." -> +0     "-." and "-0" -> -0
//   "1e3", "1E+3", "0001E0003" -> 1000       "1E", "1E+", "1E-" -> 1
//   "1E4932" -> nearest to 10^4932           "1E-4999" -> 0 (underflow is fine)
//   "", " ", "+", "E5", "\t12", "1 E3", "1,5", "1.5.2", "INF", "0x10" fail
//   "2E4932", "1E4999" fail (overflow);  "1E5000", "1E-5000" fail (form)
// Texts of at most 19 digits with a decimal exponent from -27 to 27 give the
// extended value nearest to their decimal value; longer texts give what the
// digit-by-digit accumulation (two roundings per digit) and at most three
// table scalings give, e.g. "123456789012345678901" -> one ulp below nearest.
//
// NumberToText writes 15 significant digits in general notation: the value
// is first rounded exactly to 18 digits, then to 15 by the 16th digit alone
// (so 0.4995 of a unit in the 15th place rounds up). Fixed notation for
// 0.0001 <= |rounded| < 1E15, else scientific with no '+' and no leading
// exponent zeros. Trailing fraction zeros are dropped.
//   0 and -0 -> "0"        0.5 -> "0.5"        2/3 -> "0.666666666666667"
//   0.0001 -> "0.0001"     0.00001 -> "1E-5"   1E15 -> "1E15"
//   99999999999999.99 -> "100000000000000"     -7.5E20 -> "-7.5E20"
//   denormals -> "0"       +inf -> "INF"   -inf -> "-INF"   NaN -> "NAN"
// Longest text: 23 characters ("-1.23456789012345E-4321").

#include "calc/number_format.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kilnwise {

// Throws EConvertError; see above. On every return the caller's
// floating-point control settings are restored and the status flags clear.
long double TextToNumber(std::string_view text, NumberFormat format);

// TextToNumber without the exception, for a loop over many texts where one
// that is no number is usual (a log's "n/a"): false where TextToNumber
// throws, else the same value into value. The same settings and flags left.
bool TryTextToNumber(std::string_view text, NumberFormat format, long double& value) noexcept;

// Never fails.
std::string NumberToText(long double value, NumberFormat format);

// The longest text NumberToText writes: a minus sign, 15 digits, the decimal
// symbol, 'E', a minus sign and four exponent digits.
inline constexpr std::size_t MaxNumberTextLength = 23;

// The same text written into out, which has room for MaxNumberTextLength
// characters; returns its length. Allocates nothing, for loops that format
// many values.
std::size_t NumberToText(long double value, char* out, NumberFormat format);

} // namespace kilnwise
