#include "atmosphere/log/log_inspection.h"

#include "atmosphere/log/log_header.h"

#include <utility>

namespace kilnwise::atmosphere {

namespace {

void ReadInputs(const BatchColumns& columns, const ColumnChoice& choice, LogInspection& inspection) {
    for (const Input i : ModelInputs) {
        InputMapping& mapping = inspection.inputs[i];
        mapping.column = columns.inputs[i].column;
        if (choice.Of(i).constant) {
            mapping.source = InputSource::Value;
            mapping.value = columns.inputs[i].constantText;
        } else if (mapping.column != NoColumn) {
            mapping.source = InputSource::Column;
            if (mapping.column < inspection.header.size()) mapping.header = inspection.header[mapping.column];
            mapping.columnChosen = choice.Of(i).mapped.has_value();
            mapping.unit = columns.inputs[i].unit;
            mapping.unitOrigin = columns.inputs[i].unitOrigin;
            mapping.unitText = columns.inputs[i].unitText;
        } else {
            mapping.source = InputSource::StartUpValue;
            mapping.value = columns.inputs[i].constantText;
        }
    }
    inspection.decimalSymbol = columns.numberFormat.decimalSymbol;
    if (!choice.decimalChosen && columns.numberFormat.decimalSymbol != choice.numberFormat.decimalSymbol) {
        const bool bySeparator = columns.numberFormat.decimalSymbol == '.' && inspection.separator == ',';
        inspection.decimalOrigin = bySeparator ? DecimalOrigin::Separator : DecimalOrigin::Detected;
    }
}

// The inputs as they would be read once the refusal is answered: each input
// the header does not map takes its start-up value instead, so that the
// others can be shown. Those stay Unresolved.
void ReadInputsDespite(const LogHeader& header, char separator, ColumnChoice choice, ColumnFailure failure,
                       LogInspection& inspection) {
    ByModelInput<bool> unresolved{};
    for (std::size_t attempt = 0; attempt <= unresolved.size(); ++attempt) {
        if (failure.input) {
            const Input i = *failure.input;
            unresolved[i] = true;
            // Two columns that compete are still looked at unless one is
            // named; a value for every row hides the one that is left.
            const bool competing = failure.problem == ColumnProblem::RecognisedTwice ||
                                   failure.problem == ColumnProblem::ProcessValueCompeting;
            if (competing) {
                choice.Of(i).mapped = header.names[failure.columns.front()];
            } else {
                choice.Of(i).mapped.reset();
            }
            choice.Of(i).constant = choice.Of(i).fallback;
        } else {
            choice.gas = {};
        }
        if (auto columns = MapLogColumns(header, separator, choice, failure)) {
            ReadInputs(*columns, choice, inspection);
            for (const Input i : ModelInputs) {
                if (unresolved[i]) inspection.inputs[i] = InputMapping{};
            }
            return;
        }
    }
}

} // namespace

LogInspection MapLogStart(const LogStart& start, const ColumnChoice& choice) {
    LogInspection inspection;
    inspection.decimalSymbol = choice.numberFormat.decimalSymbol;
    inspection.decimalOrigin = choice.decimalChosen ? DecimalOrigin::Given : DecimalOrigin::Locale;
    inspection.encoding = start.encoding;
    inspection.separator = start.separator;
    inspection.separatorOrigin = start.separatorOrigin;
    if (start.refusal) {
        inspection.refusal = start.refusal;
        return inspection;
    }

    const LogHeader& header = start.header;
    inspection.header = header.names;
    inspection.preview = start.preview;
    ColumnFailure failure;
    inspection.columns = MapLogColumns(header, inspection.separator, choice, failure);
    if (!inspection.columns) {
        const RefusalConcern concern =
            failure.problem == ColumnProblem::GasColumns ? RefusalConcern::GasColumns : RefusalConcern::Input;
        // The message can quote a header of megabytes: moved, not copied.
        inspection.refusal =
            LogRefusal{std::move(failure.message), concern, failure.input, failure.problem, failure.columns};
        ReadInputsDespite(header, inspection.separator, choice, failure, inspection);
        return inspection;
    }
    ReadInputs(*inspection.columns, choice, inspection);
    inspection.notices = inspection.columns->notices;
    // As the run says them, after the columns' own; read with the start.
    const TimeColumns& times = start.times;
    inspection.notices.insert(inspection.notices.end(), times.notices.begin(), times.notices.end());
    const bool comma = inspection.columns->numberFormat.decimalSymbol == ',';
    if (const std::optional<std::string>& unread = start.unreadTime[comma ? 1 : 0]) {
        inspection.notices.push_back(*unread);
    }
    return inspection;
}

LogInspection InspectLog(ByteSource& source, std::optional<char> separator, const ColumnChoice& choice) {
    return MapLogStart(ReadLogStart(source, separator, choice.numberFormat.decimalSymbol), choice);
}

} // namespace kilnwise::atmosphere
