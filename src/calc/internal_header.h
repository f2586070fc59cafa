#pragma once
// Included first by every header private to the calculation library: the
// library and its own tests build with KILNWISE_CALC_INTERNALS (through the
// kilnwise::calc_internals target), every other part of the program only
// sees the public headers (carbon_potential.h, errors.h, number_text.h,
// setpoint_inversion.h, extended_scope.h).

#ifndef KILNWISE_CALC_INTERNALS
#error "a header private to the calculation library; include its public headers instead"
#endif
