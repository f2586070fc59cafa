#pragma once
// How the command line words an arithmetic failure of the model.

#include "calc/errors.h"

#include <string>

namespace kilnwise::atmosphere {

// "floating point division by zero" and the like: which condition, with a
// hint of its usual cause.
std::string ArithmeticFailureText(const EMathError& failure);

} // namespace kilnwise::atmosphere
