#pragma once
// An independent, deliberately plain way to the texts NumberToText must
// give, for differential tests: the exact decimal expansion of each value
// in base-10^9 digits, then the two roundings and the layout done on
// decimal digit strings. It shares no code with the library: it reads the
// encoding itself and uses no binary big integer.
//
// Values are taken in a batch because the expansion of 2^q is built by
// walking q upwards from 0 and downwards from -1 once for the whole batch;
// a value then costs one multiplication of that expansion by its
// significand.

#include <string>
#include <vector>

namespace kilnwise::testing {

std::vector<std::string> ReferenceNumberTexts(const std::vector<long double>& values,
                                              char decimalSymbol);

} // namespace kilnwise::testing
