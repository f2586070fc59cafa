/*
 * Puts the floating-point state at its start-up values.
 */
#include "app/floating_point_environment.h"

#include "calc/fp_environment.h"

namespace kilnwise::app {

void ResetFloatingPointEnvironment() {
    using namespace kilnwise::detail;
    static_assert(StartupControlWord == CalculationControlWord,
                  "the process starts in the calculation settings, so the first calculation "
                  "finds what every later one finds");
    // Flags go first: on x87, unmasking an exception whose flag is still raised makes a later
    // instruction trap.
    ClearFlags();
    LoadControlWord(StartupControlWord);
    LoadMxcsr(StartupMxcsr);
}

} // namespace kilnwise::app
