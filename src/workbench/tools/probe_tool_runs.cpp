#include "workbench/tools/probe_tool_runs.h"

#include "atmosphere/conditions.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/readings/reading_texts.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/results/cross_check_text.h"
#include "atmosphere/workflows/calibration.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/workflows/oxygen.h"
#include "atmosphere/workflows/setpoint.h"

#include <initializer_list>
#include <sstream>

namespace kilnwise::workbench {

using atmosphere::Conditions;
using atmosphere::Input;
using atmosphere::Unit;

namespace {

// The conditions a command reads, set from the fields in the order the
// flags are given (--alloy --percent --probe --temp --co), so that the
// first unit error is the one the command names, or that failure.
atmosphere::Outcome<Conditions> ReadConditions(const ConditionFields& fields, std::initializer_list<Input> inputs,
                                               const UnitsPreference& units, NumberFormat format) {
    Conditions conditions = atmosphere::LocalisedStartup(format);
    conditions.alloyIndex = fields.alloyIndex;
    // A reading is said as typed, its bounds in its field's unit.
    conditions.windowWords = true;
    for (const Input input : inputs) {
        const atmosphere::Outcome<atmosphere::Done> set =
            atmosphere::SetConditionText(conditions, input, fields.Of(input), ChosenUnit(input, units));
        if (!set) return set.Fault();
    }
    return conditions;
}

// A reading outside where the probe and the model hold, said as the
// command says it (after its notices).
void AddWarnings(std::vector<std::string>& messages, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) messages.push_back("warning: " + warning);
}

PanelOutcome Failed(std::string message, std::vector<std::string> notices = {}) {
    PanelOutcome outcome;
    outcome.messages = std::move(notices);
    outcome.messages.push_back(std::move(message));
    outcome.failed = true;
    return outcome;
}

} // namespace

std::optional<Unit> ChosenUnit(Input input, const UnitsPreference& units) {
    if ((input == Input::Temp || input == Input::DewPoint) && units.fahrenheit) return Unit::Fahrenheit;
    if (input == Input::Co && units.coPercent) return Unit::Percent;
    return std::nullopt;
}

PanelOutcome RunSetpointPanel(const ConditionFields& fields, std::string_view target, const UnitsPreference& units,
                              NumberFormat format) {
    const atmosphere::Outcome<Conditions> read =
        ReadConditions(fields, {Input::Percent, Input::Temp, Input::Co}, units, format);
    if (!read) return Failed(atmosphere::FailureText(read.Fault()));
    const Conditions& conditions = *read;
    const atmosphere::SetpointOutcome solved = atmosphere::SolveSetpoint(conditions, target, Unit::Millivolt);
    if (!solved) return Failed(atmosphere::FailureText(solved.Fault()));
    PanelOutcome outcome;
    outcome.result = atmosphere::TextInUnit(solved->voltage, Unit::Millivolt, format);
    if (solved->sootWarning) outcome.messages.push_back(*solved->sootWarning);
    AddWarnings(outcome.messages, solved.warnings);
    return outcome;
}

PanelOutcome RunCalibratePanel(const ConditionFields& fields, std::string_view measured,
                               const UnitsPreference& units, NumberFormat format) {
    const atmosphere::Outcome<Conditions> read =
        ReadConditions(fields, {Input::Percent, Input::Probe, Input::Temp, Input::Co}, units, format);
    if (!read) return Failed(atmosphere::FailureText(read.Fault()));
    const Conditions& conditions = *read;
    const Unit coUnit = units.CoUnit();
    atmosphere::CalibrationOutcome calibrated =
        atmosphere::CalibrateCo(conditions, measured, /*coGiven=*/true, /*percentGiven=*/true, coUnit);
    if (!calibrated) return Failed(atmosphere::FailureText(calibrated.Fault()), std::move(calibrated.notices));
    PanelOutcome outcome;
    outcome.result = *calibrated;
    outcome.messages = std::move(calibrated.notices);
    AddWarnings(outcome.messages, calibrated.warnings);
    return outcome;
}

CheckOutcome RunCheckPanel(const ConditionFields& fields, std::string_view dewPoint, std::string_view carbonDioxide,
                           const UnitsPreference& units, NumberFormat format) {
    CheckOutcome outcome;
    atmosphere::CrossCheckRequest request;
    atmosphere::Outcome<Conditions> read =
        ReadConditions(fields, {Input::Percent, Input::Probe, Input::Temp, Input::Co}, units, format);
    if (!read) {
        static_cast<PanelOutcome&>(outcome) = Failed(atmosphere::FailureText(read.Fault()));
        return outcome;
    }
    request.conditions = std::move(*read);
    request.hydrogen = fields.h2;
    // A temperature as check reads --dew-point: its own unit, else the
    // preference's.
    if (!dewPoint.empty()) {
        atmosphere::Outcome<atmosphere::ModelReading> reading =
            atmosphere::ConditionModelText(Input::DewPoint, dewPoint, ChosenUnit(Input::DewPoint, units), format);
        if (!reading) {
            static_cast<PanelOutcome&>(outcome) = Failed(atmosphere::FailureText(reading.Fault()));
            return outcome;
        }
        request.dewPointNumber = reading->number;
        if (reading->text != dewPoint) request.dewPointWritten = std::string(dewPoint);
        request.dewPoint = std::move(reading->text);
    }
    if (!carbonDioxide.empty()) request.carbonDioxidePercent = std::string(carbonDioxide);
    atmosphere::CrossCheckOutcome checked = atmosphere::CrossCheck(request);
    if (!checked) {
        static_cast<PanelOutcome&>(outcome) = Failed(atmosphere::FailureText(checked.Fault()), std::move(checked.notices));
        return outcome;
    }
    std::ostringstream aligned;
    atmosphere::WriteAlignedCheck(
        atmosphere::CrossCheckLines(*checked, format, ChosenUnit(Input::DewPoint, units).value_or(Unit::Celsius)),
        aligned);
    outcome.result = aligned.str();
    if (outcome.result.ends_with('\n')) outcome.result.pop_back();
    outcome.messages = std::move(checked.notices);
    AddWarnings(outcome.messages, checked.warnings);
    outcome.carbonActivity = checked->atmosphere.carbonActivity;
    return outcome;
}

PanelOutcome RunOxygenPanel(const ConditionFields& fields, atmosphere::Unit unit, const UnitsPreference& units,
                            NumberFormat format) {
    const atmosphere::Outcome<Conditions> read = ReadConditions(fields, {Input::Probe, Input::Temp}, units, format);
    if (!read) return Failed(atmosphere::FailureText(read.Fault()));
    const Conditions& conditions = *read;
    const atmosphere::OxygenOutcome pressure = atmosphere::OxygenPressureOf(conditions, unit);
    if (!pressure) return Failed(atmosphere::FailureText(pressure.Fault()));
    PanelOutcome outcome;
    outcome.result = pressure->text;
    AddWarnings(outcome.messages, pressure.warnings);
    return outcome;
}

std::optional<std::string> FieldFailure(std::string_view input, std::string_view text, const UnitsPreference& units,
                                        NumberFormat format) {
    const auto worded = [](const auto& read) -> std::optional<std::string> {
        if (read) return std::nullopt;
        return atmosphere::FailureText(read.Fault());
    };
    const std::optional<Input> known = atmosphere::FindInput(input);
    if (known == Input::Percent || known == Input::Probe || known == Input::Temp || known == Input::Co ||
        known == Input::DewPoint) {
        const atmosphere::Outcome<atmosphere::ModelReading> reading =
            atmosphere::ConditionModelText(*known, text, ChosenUnit(*known, units), format);
        if (!reading) return worded(reading);
        if (known == Input::DewPoint) return worded(atmosphere::ReadTemperatureText(input, reading->text, format));
        return worded(atmosphere::ReadFlagNumber(input, reading->text, format));
    }
    if (known == Input::Co2) return worded(atmosphere::ReadPercentAsFraction(input, text, format));
    return worded(atmosphere::ReadFlagNumber(input, text, format));
}

std::string TextInOtherUnit(std::string_view input, const std::string& text, const UnitsPreference& from,
                            const UnitsPreference& to, NumberFormat format) {
    // A field of no input (a target, a measured potential) has no unit of
    // the preference.
    const std::optional<Input> known = atmosphere::FindInput(input);
    if (!known) return text;
    const std::optional<Unit> was = ChosenUnit(*known, from);
    const std::optional<Unit> becomes = ChosenUnit(*known, to);
    if (was == becomes) return text;
    if (atmosphere::SplitValueUnit(text, atmosphere::DefinitionOf(*known).quantity, format).unit) return text;
    const atmosphere::Outcome<std::string> moved = atmosphere::NumberTextInOtherUnit(text, was, becomes, format);
    return moved ? *moved : text;
}

} // namespace kilnwise::workbench
