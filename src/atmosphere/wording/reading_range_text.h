#pragma once
// The words for a reading outside physics (a failure) or outside where the
// probe and the model hold (a warning), see readings/reading_range.h. Each
// names the input, its value in the model's unit, and first the value as
// written in its own unit where it was converted:
//   "temp: -500F (-295.555555555556 degrees C) is at or below absolute zero (-273.15 degrees C) ..."
//   "probe: 99999 mV lies outside 0 to 1400 mV, ..."

#include "calc/number_format.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// "-999 degrees C", "-500F (-295.555555555556 degrees C)".
std::string EchoOfTemperature(long double celsius, std::string_view writtenAs, NumberFormat format);

// A calibration that gives more CO than a furnace holds; inUnit is the
// figure in the unit the user reads CO in.
std::string CalibratedCoAboveOneText(long double fraction, std::string_view inUnit, NumberFormat format);

std::string BelowAbsoluteZeroText(long double celsius, std::string_view writtenAs, NumberFormat format);
std::string TemperatureOutsideModelText(long double celsius, std::string_view writtenAs, NumberFormat format);
std::string ProbeOutsideRangeText(long double millivolts, std::string_view writtenAs, NumberFormat format);
std::string GasShareNotPositiveText(std::string_view input, long double fraction, std::string_view writtenAs,
                                    NumberFormat format);
std::string GasShareAboveOneText(std::string_view input, long double fraction, std::string_view writtenAs,
                                 NumberFormat format);
std::string CoAboveOneWarningText(long double fraction, std::string_view writtenAs, NumberFormat format);

// The same words as a window says them: the reading and the bounds in the
// unit the reading was given in, each figure written by the caller in the
// user's decimal symbol with its unit ("2100 °F"; low and high bare, unit
// after them), never the model's unit beside it:
//   "temp: 2100 °F lies outside 1292 to 2012 °F where the probe and ..."
std::string BelowAbsoluteZeroWindowText(std::string_view reading, std::string_view absoluteZero);
std::string TemperatureOutsideModelWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                              std::string_view unit);
std::string ProbeOutsideRangeWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                        std::string_view unit);
std::string GasShareNotPositiveWindowText(std::string_view input, std::string_view reading);
// whole: the 1 atm of the atmosphere in the reading's unit ("100 %").
std::string GasShareAboveOneWindowText(std::string_view input, std::string_view reading, std::string_view whole);
std::string CoAboveOneWarningWindowText(std::string_view reading, std::string_view whole);
// A furnace temperature outside the range the gas equilibria were fitted
// over, as a window says it:
//   "temp: 1112 °F lies outside 1340.33 to 1880.33 °F, where the gas ..."
std::string GasFitOutsideWindowText(std::string_view reading, std::string_view low, std::string_view high,
                                    std::string_view unit);

// How many rows of a run were marked, and the first:
//   "2 of 10 rows lie outside where the probe and the model hold (marked in
//    the warning column); first: line 5: temp: 0 degrees C lies outside ..."
std::string MarkedRowsSummary(std::uint64_t marked, std::uint64_t total, std::string_view firstWarning);

// The name of the output column that holds a row's warnings.
inline constexpr std::string_view WarningColumnName = "warning";

} // namespace kilnwise::atmosphere
