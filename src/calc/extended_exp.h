#pragma once
// The natural exponential in x87 extended precision.

#include "calc/internal_header.h"

namespace kilnwise::detail {

// e^x computed the way the x87 unit offers it: t = x * log2(e), split into
// the nearest integer n and a fraction f with |f| <= 0.5, then
// 2^f = (2^f - 1) + 1 scaled by 2^n. Every step rounds to a 64-bit
// significand under the caller's control word.
//
// Failures are left to the caller's flag test, as for any other operation:
// an overflowing product or scaling gives an infinity and raises the
// overflow flag (an infinite t then also raises invalid, in the split);
// a very negative x underflows silently to a denormal or zero.
long double ExtendedExp(long double x);

} // namespace kilnwise::detail
