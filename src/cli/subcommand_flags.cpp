#include "cli/subcommand_flags.h"

#include "calc/errors.h"
#include "calc/number_text.h"

#include <algorithm>
#include <string>

namespace kilnwise::cli {

namespace {

bool Contains(std::span<const std::string_view> list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

SplitFlags SplitSubcommandFlags(std::span<const std::string_view> arguments,
                                std::span<const std::string_view> valueFlags,
                                std::span<const std::string_view> switches) {
    // A help request wins over any mistake elsewhere on the line, as for
    // the main command; but a separate value such as "--target -h" is a value.
    std::vector<GivenFlag> given;
    std::variant<std::monostate, UsageError> firstError;
    auto fail = [&](std::string message) {
        if (std::holds_alternative<std::monostate>(firstError)) firstError = UsageError{std::move(message)};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") return HelpRequest{};
        if (!argument.starts_with("--")) {
            fail("unexpected argument " + Quoted(argument));
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view flag = argument.substr(0, equals);
        const bool inlineValue = equals != std::string_view::npos;
        if (Contains(switches, flag) || flag == "--help") {
            if (inlineValue) fail("option " + Quoted(flag) + " takes no value");
            given.push_back({flag, {}});
        } else if (!Contains(valueFlags, flag)) {
            fail("unknown option " + Quoted(flag));
        } else if (inlineValue) {
            given.push_back({flag, argument.substr(equals + 1)});
        } else if (i + 1 < arguments.size()) {
            given.push_back({flag, arguments[++i]});
        } else {
            fail("option " + Quoted(flag) + " needs a value");
        }
    }
    if (auto* error = std::get_if<UsageError>(&firstError)) return *error;
    return given;
}

long double ReadFlagNumber(std::string_view what, std::string_view flag, std::string_view text) {
    try {
        return TextToNumber(text);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(what) + " (" + std::string(flag) + "): " + e.what());
    }
}

std::variant<int, UsageError> AlloyFromFlag(std::string_view value) {
    const int index = AlloyIndexFromText(value);
    if (index < 0) {
        return UsageError{"unknown alloy " + Quoted(value) +
                          " (expected a list item such as 'Chromium', or an index 0 to 8)"};
    }
    return index;
}

} // namespace kilnwise::cli
