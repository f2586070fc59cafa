/*
 * Ties the calculation settings to an object's lifetime: the control word saved on entry is the
 * one restored on exit.
 */
#include "calc/extended_scope.h"

#include "calc/fp_environment.h"

namespace kilnwise {

ExtendedPrecisionScope::ExtendedPrecisionScope() : savedControl_(detail::EnterCalculationSettings()) {}

ExtendedPrecisionScope::~ExtendedPrecisionScope() { detail::LeaveCalculationSettings(savedControl_); }

} // namespace kilnwise
