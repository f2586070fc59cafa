#include "cli/command_line.h"

#include "calc/carbon_potential.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace kilnwise::cli {

namespace {

constexpr std::array<std::string_view, 6> ValueFlags = {"--alloy", "--percent", "--probe",
                                                        "--temp",  "--co",      "--format"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

// Stores the value of one of ValueFlags; the number texts are kept as given,
// since converting them is the calculation's business.
std::optional<UsageError> ApplyValue(std::string_view flag, std::string_view value, CalculationRequest& request) {
    if (flag == "--percent") {
        request.alloyPercent = value;
    } else if (flag == "--probe") {
        request.probeVoltage = value;
    } else if (flag == "--temp") {
        request.temperature = value;
    } else if (flag == "--co") {
        request.coPressure = value;
    } else if (flag == "--alloy") {
        request.alloyIndex = AlloyIndexFromText(value);
        if (request.alloyIndex < 0) {
            return UsageError{"unknown alloy " + Quoted(value) +
                              " (expected a list item such as 'Chromium', or an index 0 to 8)"};
        }
    } else if (value == "text") {
        request.format = ResultFormat::Text;
    } else if (value == "hex") {
        request.format = ResultFormat::Hex;
    } else {
        return UsageError{"unknown format " + Quoted(value) + " (expected 'text' or 'hex')"};
    }
    return std::nullopt;
}

} // namespace

int AlloyIndexFromText(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '8') return text[0] - '0';
    for (std::size_t i = 0; i < AlloyNames.size(); ++i) {
        if (EqualIgnoringCase(text, AlloyNames[i])) return static_cast<int>(i);
    }
    return -1;
}

ParsedCommand ParseCommandLine(std::span<const std::string_view> arguments) {
    CalculationRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") return HelpRequest{};
        if (argument == "--version") return VersionRequest{};
        if (!argument.starts_with("--")) return UsageError{"unexpected argument " + Quoted(argument)};

        const std::size_t equals = argument.find('=');
        const std::string_view flag = argument.substr(0, equals);
        if (flag == "--help" || flag == "--version") return UsageError{"option " + Quoted(flag) + " takes no value"};
        if (std::find(ValueFlags.begin(), ValueFlags.end(), flag) == ValueFlags.end()) {
            return UsageError{"unknown option " + Quoted(flag)};
        }

        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError{"option " + Quoted(flag) + " needs a value"};
        }
        if (auto error = ApplyValue(flag, value, request)) return *error;
    }
    return request;
}

} // namespace kilnwise::cli
