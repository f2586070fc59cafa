#pragma once
// Which carbon potentials the model can give when one of its inputs is left
// free (the probe voltage for a setpoint, the CO pressure for a
// calibration). The model is 3.792 * e^x / (e^x + c); the ends of each
// range are limits, never values.

namespace kilnwise {

enum class ReachableRange {
    BetweenZeroAndScale,  // (0, 3.792)
    OutsideZeroToScale,   // below 0 or above 3.792 (a pole where e^x = -c)
    ScaleEverywhere,      // 3.792 whatever the free input (a CO term of 0)
    ZeroEverywhere,       // 0 whatever the free input (e^x underflowed to 0)
};

} // namespace kilnwise
