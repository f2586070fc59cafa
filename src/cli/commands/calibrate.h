#pragma once
// kilnwise-calc calibrate: the CO partial pressure at which the model gives a
// measured carbon potential (a shim-stock analysis, say) for a probe
// reading, and how far the CO setting in use is off.

#include "cli/shell/command_runner.h"
#include "cli/shell/condition_flags.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

// The conditions' CO pressure is the setting in use, read only when
// coGiven.
struct CalibrateRequest : Conditions {
    std::string measured;
    bool coGiven = false;
    bool percentGiven = false;
    UnitChoice units;

    bool operator==(const CalibrateRequest&) const = default;
};

using ParsedCalibrate = ParsedArguments<CalibrateRequest>;

// Parses the arguments after "calibrate": --measured, --probe and --temp
// (required), --alloy, --percent, --co.
ParsedCalibrate ParseCalibrateArguments(std::span<const std::string_view> arguments, NumberFormat format);

// Writes the pressure text to out, or with --co the line
//   "CO partial pressure P (the current C reads D %C high)"
// and returns ExitSuccess. On a failure one line "kilnwise-calc: ..." on err
// and ExitFailure: a text that does not convert (naming its flag), a
// measured value no positive pressure gives (naming the reachable range),
// or the arithmetic failing.
int RunCalibrate(const CalibrateRequest& request, std::ostream& out, std::ostream& err);

int RunCalibrateCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format);

extern const CommandHelp CalibrateHelp;

} // namespace kilnwise::cli
