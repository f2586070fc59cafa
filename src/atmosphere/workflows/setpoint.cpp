#include "atmosphere/workflows/setpoint.h"

#include "atmosphere/gas/probe_atmosphere.h"
#include "atmosphere/named_number.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/setpoint_inversion.h"

namespace kilnwise::atmosphere {

namespace {

// The carbon activity rises with the probe voltage, so a voltage at or
// above the soot limit's is a target the gas cannot hold without sooting.
// Where the limit does not compute (a CO the gas calculations refuse),
// there is nothing to say beyond what the CO warning says.
std::optional<std::string> SootWarning(long double voltage, long double temperature, long double pressure,
                                       gas::AlloyChoice alloy, std::string_view target, NumberFormat format) {
    const auto limit = gas::SootLimitOf(gas::Celsius(temperature), pressure, alloy);
    if (!limit.Computed() || voltage < limit.value.probeMillivolts) return std::nullopt;
    return "target " + std::string(target) + " %C lies above the soot limit at this temperature and CO (" +
           NumberToText(limit.value.carbonPotential, format) + " %C, " +
           NumberToText(limit.value.probeMillivolts, format) + " mV): the furnace soots before it holds it";
}

} // namespace

SetpointOutcome SolveSetpoint(const Conditions& conditions, std::string_view targetText) {
    SetpointOutcome outcome;
    const NumberFormat format = conditions.numberFormat;
    long double percent = 0, target = 0, temperature = 0, pressure = 0;
    try {
        percent = ReadFlagNumber("percent", conditions.alloyPercent, format);
        target = ReadFlagNumber("target", targetText, format);
        temperature = ReadFlagNumber("temp", conditions.temperature, format);
        pressure = ReadFlagNumber("co", conditions.coPressure, format);
    } catch (const EConvertError& e) {
        outcome.failure = e.what();
        return outcome;
    }
    const CalculationResult result =
        ProbeVoltageForPotential(target, conditions.alloyIndex, percent, temperature, pressure);
    if (!result.Computed()) {
        outcome.failure = DescribeSetpointFailure(result, conditions, target);
        return outcome;
    }
    outcome.voltage = result.value;
    outcome.coWarning = CoUnitsWarning(pressure, format);
    outcome.sootWarning =
        SootWarning(result.value, temperature, pressure, {conditions.alloyIndex, percent}, targetText, format);
    return outcome;
}

} // namespace kilnwise::atmosphere
