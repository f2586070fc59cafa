#pragma once
// The carbon potential text a log row should get, computed on its own
// through the single calculation.

#include "atmosphere/conditions.h"
#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "support/number_formats.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kilnwise::testing {


// NumberToText of a single computation; an empty text stands for the
// window's start-up value of that input, in format.
inline std::string ExpectedResult(std::string_view probe = {}, std::string_view temp = {}, std::string_view co = {},
                                  int alloyIndex = 0, std::string_view percent = {}, NumberFormat format = Point) {
    atmosphere::Conditions startup;
    for (std::string* text : {&startup.alloyPercent, &startup.probeVoltage, &startup.temperature, &startup.coPressure}) {
        std::replace(text->begin(), text->end(), '.', format.decimalSymbol);
    }
    auto orStartup = [](std::string_view text, const std::string& value) {
        return text.empty() ? std::string_view(value) : text;
    };
    return NumberToText(ComputeCarbonPotential(alloyIndex, orStartup(percent, startup.alloyPercent),
                                               orStartup(probe, startup.probeVoltage),
                                               orStartup(temp, startup.temperature), orStartup(co, startup.coPressure), format), format);
}

} // namespace kilnwise::testing
