#include "cli/shell/flag_parser.h"

#include "cli/platform/help_switch.h"

#include <algorithm>
#include <optional>

namespace kilnwise::cli {

namespace {

const FlagSpec* FindFlag(std::span<const FlagSpec> flags, std::string_view name) {
    const auto found = std::find_if(flags.begin(), flags.end(), [name](const FlagSpec& f) { return f.name == name; });
    return found == flags.end() ? nullptr : &*found;
}

} // namespace

FlagParse ParseFlags(std::span<const std::string_view> arguments, const FlagRules& rules) {
    ParsedFlags parsed;
    std::optional<UsageError> firstError;
    auto fail = [&](std::string message) {
        if (!firstError) firstError = UsageError{std::move(message)};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (IsHelpSwitch(argument)) return HelpRequest{};
        if (rules.acceptsVersion && argument == "--version") return VersionRequest{};
        if (argument == "-" || !argument.starts_with("-")) {
            if (parsed.operands.size() < rules.maxOperands) {
                parsed.operands.push_back(argument);
            } else {
                fail("unexpected argument " + Quoted(argument));
            }
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view flag = argument.substr(0, equals);
        const bool inlineValue = equals != std::string_view::npos;
        const FlagSpec* known = FindFlag(rules.flags, flag);
        if (flag == "--help" || (rules.acceptsVersion && flag == "--version") || (known && !known->takesValue)) {
            if (inlineValue) {
                fail("option " + Quoted(flag) + " takes no value");
            } else {
                parsed.flags.push_back({flag, {}});
            }
        } else if (known == nullptr) {
            fail("unknown option " + Quoted(flag));
        } else if (inlineValue) {
            parsed.flags.push_back({flag, argument.substr(equals + 1)});
        } else if (i + 1 < arguments.size()) {
            parsed.flags.push_back({flag, arguments[++i]});
        } else {
            fail("option " + Quoted(flag) + " needs a value");
        }
    }
    if (firstError) return *firstError;
    return parsed;
}

} // namespace kilnwise::cli
