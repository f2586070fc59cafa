#include "cli/calculation_command.h"

#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "cli/failure_text.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

namespace kilnwise::cli {

namespace {

std::string HexText(long double value) {
    // %La of a long double never needs more than about 30 characters
    // ("-0xf.fffffffffffffffp+16380").
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%La", value);
    return buffer.data();
}

// The conversion failure of the first input, in reading order, whose text
// does not convert. The calculation reports only the text; converting the
// inputs again in the same order names the box it came from.
std::string ConversionFailure(const CalculationRequest& request) {
    const std::array<std::pair<std::string_view, const std::string*>, 4> inputs = {{
        {"alloy percentage", &request.alloyPercent},
        {"probe voltage", &request.probeVoltage},
        {"temperature", &request.temperature},
        {"CO partial pressure", &request.coPressure},
    }};
    for (const auto& [name, text] : inputs) {
        try {
            TextToNumber(*text);
        } catch (const EConvertError& e) {
            return std::string(name).append(": ").append(e.what());
        }
    }
    return "a number text did not convert";
}

} // namespace

int RunCalculation(const CalculationRequest& request, std::ostream& out, std::ostream& err) {
    std::string failure;
    try {
        const long double value = ComputeCarbonPotential(request.alloyIndex, request.alloyPercent,
                                                         request.probeVoltage, request.temperature,
                                                         request.coPressure);
        out << (request.format == ResultFormat::Hex ? HexText(value) : NumberToText(value)) << '\n';
        return ExitSuccess;
    } catch (const EConvertError&) {
        failure = ConversionFailure(request);
    } catch (const EMathError& e) {
        failure = ArithmeticFailureText(e);
    }
    err << "kilnwise-calc: " << failure << '\n';
    return ExitCalculationFailed;
}

} // namespace kilnwise::cli
