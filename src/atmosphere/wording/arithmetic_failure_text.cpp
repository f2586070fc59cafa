#include "atmosphere/wording/arithmetic_failure_text.h"

namespace kilnwise::atmosphere {

std::string ArithmeticFailureText(const EMathError& failure) {
    if (dynamic_cast<const EZeroDivide*>(&failure) != nullptr) return "floating point division by zero";
    if (dynamic_cast<const EOverflow*>(&failure) != nullptr) {
        return "floating point overflow (result beyond the extended range)";
    }
    return "invalid floating point operation (such as 0 / 0)";
}

} // namespace kilnwise::atmosphere
