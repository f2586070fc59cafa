#include "atmosphere/wording/reading_range_text.h"

#include "atmosphere/reading_bounds.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/wording/quoted.h"
#include "calc/number_text.h"

#include <cstdint>

namespace kilnwise::atmosphere {

namespace {

// "-999 degrees C", or "-500F (-295.555555555556 degrees C)".
std::string Named(long double value, std::string_view modelUnit, std::string_view writtenAs, NumberFormat format) {
    std::string model = NumberToText(value, format) + " " + std::string(modelUnit);
    if (writtenAs.empty()) return model;
    return EscapedControls(writtenAs) + " (" + model + ")";
}

} // namespace

std::string EchoOfTemperature(long double celsius, std::string_view writtenAs, NumberFormat format) {
    return Named(celsius, "degrees C", writtenAs, format);
}

std::string CalibratedCoAboveOneText(long double fraction, std::string_view inUnit, NumberFormat format) {
    std::string figure(inUnit);
    // A fraction of 1 atm is written bare: the unit is said here.
    if (figure == NumberToText(fraction, format)) figure += " atm";
    else figure += " (" + NumberToText(fraction, format) + " atm)";
    return "the CO partial pressure that gives this carbon potential is " + figure +
           ", above the 1 atm of the whole furnace atmosphere: no CO setting can hold it; check the measured "
           "carbon potential, the probe voltage and the temperature";
}

std::string BelowAbsoluteZeroText(long double celsius, std::string_view writtenAs, NumberFormat format) {
    return "temp: " + Named(celsius, "degrees C", writtenAs, format) + " is at or below absolute zero (" +
           NumberToText(-273.15L, format) + " degrees C): no temperature (a controller's fault code?)";
}

std::string TemperatureOutsideModelText(long double celsius, std::string_view writtenAs, NumberFormat format) {
    return "temp: " + Named(celsius, "degrees C", writtenAs, format) + " lies outside " +
           NumberToText(ModelLowestCelsius, format) + " to " + NumberToText(ModelHighestCelsius, format) +
           " degrees C where the probe and the carbon potential model hold";
}

std::string ProbeOutsideRangeText(long double millivolts, std::string_view writtenAs, NumberFormat format) {
    return "probe: " + Named(millivolts, "mV", writtenAs, format) + " lies outside " +
           NumberToText(ProbeLowestMillivolts, format) + " to " + NumberToText(ProbeHighestMillivolts, format) +
           " mV where an oxygen probe in a furnace atmosphere reads";
}

std::string GasShareNotPositiveText(std::string_view input, long double fraction, std::string_view writtenAs,
                                    NumberFormat format) {
    return std::string(input) + ": " + Named(fraction, "atm", writtenAs, format) +
           " is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere";
}

std::string GasShareAboveOneText(std::string_view input, long double fraction, std::string_view writtenAs,
                                 NumberFormat format) {
    return std::string(input) + ": " + Named(fraction, "atm", writtenAs, format) +
           " is above 1 atm, the pressure of the whole furnace atmosphere";
}

std::string CoAboveOneWarningText(long double fraction, std::string_view writtenAs, NumberFormat format) {
    return "co: " + Named(fraction, "atm", writtenAs, format) +
           " is above 1 atm, which no furnace at atmospheric pressure holds; computed as given";
}

std::string BelowAbsoluteZeroWindowText(std::string_view reading, std::string_view absoluteZero) {
    return "temp: " + std::string(reading) + " is at or below absolute zero (" + std::string(absoluteZero) +
           "): no temperature (a controller's fault code?)";
}

std::string TemperatureOutsideModelWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                              std::string_view unit) {
    return "temp: " + std::string(reading) + " lies outside " + std::string(low) + " to " + std::string(high) + " " +
           std::string(unit) + " where the probe and the carbon potential model hold";
}

std::string ProbeOutsideRangeWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                        std::string_view unit) {
    return "probe: " + std::string(reading) + " lies outside " + std::string(low) + " to " + std::string(high) + " " +
           std::string(unit) + " where an oxygen probe in a furnace atmosphere reads";
}

std::string GasShareNotPositiveWindowText(std::string_view input, std::string_view reading) {
    return std::string(input) + ": " + std::string(reading) +
           " is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere";
}

std::string GasShareAboveOneWindowText(std::string_view input, std::string_view reading, std::string_view whole) {
    return std::string(input) + ": " + std::string(reading) + " is above " + std::string(whole) +
           ", the pressure of the whole furnace atmosphere";
}

std::string CoAboveOneWarningWindowText(std::string_view reading, std::string_view whole) {
    return "co: " + std::string(reading) + " is above " + std::string(whole) +
           ", which no furnace at atmospheric pressure holds; computed as given";
}

std::string GasFitOutsideWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                    std::string_view unit) {
    return "temp: " + std::string(reading) + " lies outside " + std::string(low) + " to " + std::string(high) + " " +
           std::string(unit) +
           ", where the gas equilibria were fitted to the JANAF tables; the atmosphere's figures are extrapolated";
}

std::string MarkedRowsSummary(std::uint64_t marked, std::uint64_t total, std::string_view firstWarning) {
    return GroupedCount(marked) + " of " + GroupedCount(total) + (total == 1 ? " row" : " rows") +
           (marked == 1 ? " lies" : " lie") + " outside where the probe and the model hold (marked in the " +
           std::string(WarningColumnName) + " column); first: " + std::string(firstWarning);
}

} // namespace kilnwise::atmosphere
