/*
 * Answers a command line that names no subcommand: the arguments are parsed into one of four
 * outcomes, and only a calculation request goes on to the model. The result goes to out, while
 * failures and warnings go to err. The result is checked before anything is written, so a failed
 * calculation leaves out untouched.
 */
#include "cli/calculation_command.h"

#include "calc/carbon_potential.h"
#include "calc/number_text.h"
#include "cli/error_report.h"
#include "cli/usage_text.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

namespace kilnwise::cli {

namespace {

std::string HexText(long double value) {
    // %La of a long double never needs more than about 30 characters
    // ("-0xf.fffffffffffffffp+16380").
    std::array<char, 64> buffer{};
    // Hexadecimal digits give the binary value without rounding, which decimal text need not do.
    std::snprintf(buffer.data(), buffer.size(), "%La", value);
    return buffer.data();
}

} // namespace

int RunCalculation(const CalculationRequest& request, std::ostream& out, std::ostream& err) {
    const CalculationInputs inputs = request.Inputs();
    const CalculationResult result = TryComputeCarbonPotential(inputs);
    if (!result.Computed()) return ReportFailure(err, DescribeFailure(result, inputs));
    if (const auto warning = CoUnitsWarning(result.coPressure)) ReportNotice(err, *warning);
    out << (request.format == ResultFormat::Hex ? HexText(result.value) : NumberToText(result.value)) << '\n';
    return ExitSuccess;
}

int RunCalculationCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedCommand command = ParseCommandLine(arguments);
    if (std::holds_alternative<HelpRequest>(command)) {
        out << HelpText();
        return ExitSuccess;
    }
    if (std::holds_alternative<VersionRequest>(command)) {
        out << VersionText();
        return ExitSuccess;
    }
    if (const auto* usage = std::get_if<UsageError>(&command)) return ReportUsageError(err, usage->message, UsageHint());
    // The other three outcomes have returned by now, so std::get cannot throw here.
    return RunCalculation(std::get<CalculationRequest>(command), out, err);
}

} // namespace kilnwise::cli
