#include "atmosphere/workflows/setpoint.h"

#include "atmosphere/named_number.h"
#include "atmosphere/wording/arithmetic_failure_text.h"
#include "atmosphere/wording/reachable_range_text.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/setpoint_inversion.h"

namespace kilnwise::atmosphere {

namespace {

std::string UnreachableMessage(long double target, ReachableRange range, NumberFormat format) {
    return "no probe voltage gives a carbon potential of " + NumberToText(target, format) + ": " +
           ReachableRangeText(range, "CO term", "voltage", format);
}

} // namespace

SetpointOutcome SolveSetpoint(const Conditions& conditions, std::string_view targetText) {
    SetpointOutcome outcome;
    long double target = 0, temperature = 0, pressure = 0;
    try {
        const NumberFormat format = conditions.numberFormat;
        const long double percent = ReadFlagNumber("percent", conditions.alloyPercent, format);
        target = ReadFlagNumber("target", targetText, format);
        temperature = ReadFlagNumber("temp", conditions.temperature, format);
        pressure = ReadFlagNumber("co", conditions.coPressure, format);
        outcome.voltage = ProbeVoltageForPotential(target, conditions.alloyIndex, percent, temperature, pressure);
        outcome.coWarning = CoUnitsWarning(pressure, format);
    } catch (const EUnreachablePotential& e) {
        outcome.failure = UnreachableMessage(target, e.Range(), conditions.numberFormat);
    } catch (const EConvertError& e) {
        outcome.failure = e.what();
    } catch (const EZeroDivide& e) {
        // The model divides by the temperature term first, then by the CO
        // pressure: name the input that is zero there.
        const CalculationStep input = ZeroDivisionInput(temperature, pressure);
        if (input == CalculationStep::Temperature) {
            outcome.failure = "temp: " + conditions.temperature + " gives a division by zero";
        } else if (input == CalculationStep::CoPressure) {
            outcome.failure = "co: " + conditions.coPressure + " gives a division by zero";
        } else {
            outcome.failure = ArithmeticFailureText(e);
        }
    } catch (const EMathError& e) {
        outcome.failure = ArithmeticFailureText(e);
    }
    return outcome;
}

} // namespace kilnwise::atmosphere
