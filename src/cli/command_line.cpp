/*
 * Turns the arguments of a plain calculation into a request, or into help, version or a usage
 * error. Shared flag code reads the line and applies the conditions, and only the format is
 * handled here. Input texts are not converted to numbers.
 */
#include "cli/command_line.h"

#include <array>

namespace kilnwise::cli {

namespace {

constexpr std::array<FlagSpec, 6> Flags = {ConditionFlags[0], ConditionFlags[1], ConditionFlags[2],
                                           ConditionFlags[3], ConditionFlags[4], FlagSpec{"--format"}};

} // namespace

ParsedCommand ParseCommandLine(std::span<const std::string_view> arguments) {
    FlagParse parse = ParseFlags(arguments, {Flags, 0, true});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* version = std::get_if<VersionRequest>(&parse)) return *version;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    CalculationRequest request;
    std::optional<UsageError> error;
    for (const GivenFlag& given : std::get<ParsedFlags>(parse).flags) {
        // What is not a condition flag can only be --format, the one other entry in Flags.
        if (ApplyConditionFlag(given, request, error)) continue;
        if (given.value == "text") {
            request.format = ResultFormat::Text;
        } else if (given.value == "hex") {
            request.format = ResultFormat::Hex;
        } else if (!error) {
            error = UsageError{"unknown format " + Quoted(given.value) + " (expected 'text' or 'hex')"};
        }
    }
    if (error) return *error;
    return request;
}

} // namespace kilnwise::cli
