/*
 * Brings the x87 and SSE control state to the startup values.
 */
#include "calc/floating_point_environment.h"

#include "calc/fp_environment.h"

namespace kilnwise {

void ResetFloatingPointEnvironment() {
    using namespace detail;
    static_assert(StartupControlWord == CalculationControlWord,
                  "the process starts in the calculation settings, so the first calculation "
                  "finds what every later one finds");
    // Must precede the control word load: fldcw would trap on a pending unmasked exception, while
    // fnclex does not wait for one.
    ClearFlags();
    LoadControlWord(StartupControlWord);
    // The flag bits of this value are zero, so the load clears the SSE flags too.
    LoadMxcsr(StartupMxcsr);
}

} // namespace kilnwise
