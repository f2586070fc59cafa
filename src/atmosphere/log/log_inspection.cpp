#include "atmosphere/log/log_inspection.h"

#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/csv/utf16_source.h"
#include "atmosphere/log/display_text.h"
#include "atmosphere/log/log_header.h"
#include "atmosphere/log/log_rows.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kilnwise::atmosphere {

namespace {

TextEncoding EncodingOf(Utf16Source::Mode mode) {
    switch (mode) {
    case Utf16Source::Mode::LittleEndian: return TextEncoding::Utf16LittleEndian;
    case Utf16Source::Mode::BigEndian: return TextEncoding::Utf16BigEndian;
    case Utf16Source::Mode::Unknown:
    case Utf16Source::Mode::Plain: break;
    }
    return TextEncoding::Utf8;
}

void ReadEncoding(const Utf16Source& source, const Block& first, LogEncoding& encoding) {
    encoding.encoding = EncodingOf(source.Decoding());
    // UTF-16 is read through as UTF-8, its byte order mark with it.
    const std::string_view text = first.bytes;
    encoding.byteOrderMark = first.firstLine == 1 && text.starts_with(ByteOrderMark);
    if (const auto at = FirstNonUtf8Byte(text)) {
        encoding.nonUtf8Line = first.firstLine + CountLineEnds(text.substr(0, *at), first.afterCarriageReturn);
        encoding.nonUtf8Byte = static_cast<unsigned char>(text[*at]);
    }
}

std::vector<PreviewRow> Preview(const LogHeader& header, char separator) {
    std::vector<PreviewRow> preview;
    std::string_view rows = header.rows;
    std::uint64_t line = header.rowsFirstLine;
    bool afterReturn = header.rowsAfterCarriageReturn;
    std::vector<CsvField> fields;
    std::string_view record;
    std::string scratch;
    while (!rows.empty() && preview.size() < PreviewRowCount) {
        const std::size_t length = ReadRecord(rows, separator, fields, record);
        if (!record.empty()) {
            PreviewRow& row = preview.emplace_back();
            row.line = line;
            const std::size_t shown = std::min(fields.size(), PreviewFieldCount);
            for (std::size_t i = 0; i < shown; ++i) {
                row.fields.push_back(DisplayUtf8(FieldValue(fields[i], scratch), PreviewFieldBytes));
            }
            row.omittedFields = fields.size() - shown;
        }
        line += CountLineEnds(rows.substr(0, length), afterReturn);
        afterReturn = rows[length - 1] == '\r';
        rows.remove_prefix(length);
    }
    return preview;
}

void ReadInputs(const BatchColumns& columns, const ColumnChoice& choice, LogInspection& inspection) {
    for (std::size_t i = 0; i < inspection.inputs.size(); ++i) {
        InputMapping& mapping = inspection.inputs[i];
        mapping.column = columns.column[i];
        if (choice.constant[i]) {
            mapping.source = InputSource::Value;
            mapping.value = columns.constantText[i];
        } else if (mapping.column != NoColumn) {
            mapping.source = InputSource::Column;
            if (mapping.column < inspection.header.size()) mapping.header = inspection.header[mapping.column];
            mapping.columnChosen = choice.mapped[i].has_value();
            mapping.unit = columns.unit[i];
            mapping.unitOrigin = columns.unitOrigin[i];
            mapping.unitText = columns.unitText[i];
        } else {
            mapping.source = InputSource::StartUpValue;
            mapping.value = columns.constantText[i];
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
    std::array<bool, 5> unresolved{};
    for (std::size_t attempt = 0; attempt <= unresolved.size(); ++attempt) {
        if (failure.input) {
            const auto i = static_cast<std::size_t>(*failure.input);
            unresolved[i] = true;
            // Two columns that compete are still looked at unless one is
            // named; a value for every row hides the one that is left.
            const bool competing = failure.problem == ColumnProblem::RecognisedTwice ||
                                   failure.problem == ColumnProblem::ProcessValueCompeting;
            if (competing) {
                choice.mapped[i] = header.names[failure.columns.front()];
            } else {
                choice.mapped[i].reset();
            }
            choice.constant[i] = choice.defaults[i];
        } else {
            choice.gas = {};
        }
        if (auto columns = MapLogColumns(header, separator, choice, failure)) {
            ReadInputs(*columns, choice, inspection);
            for (std::size_t i = 0; i < unresolved.size(); ++i) {
                if (unresolved[i]) inspection.inputs[i] = InputMapping{};
            }
            return;
        }
    }
}

} // namespace

LogInspection InspectLog(ByteSource& rawSource, std::optional<char> separator, const ColumnChoice& choice) {
    LogInspection inspection;
    inspection.decimalSymbol = choice.numberFormat.decimalSymbol;
    inspection.decimalOrigin = choice.decimalChosen ? DecimalOrigin::Given : DecimalOrigin::Locale;
    BatchOptions options;
    options.separator = separator;
    options.columns = choice;
    Utf16Source source(rawSource);
    BlockReader reader(source, options);
    Block first;
    LogHeader header;
    try {
        ReadFirstBlock([&reader](Block& block) { return reader.Next(block); }, first);
        header = ReadLogHeader(first, reader.Separator());
    } catch (const SeparatorFailure& failure) {
        inspection.refusal = LogRefusal{failure.what(), RefusalConcern::Separator, std::nullopt, std::nullopt, {}};
    } catch (const std::runtime_error& failure) {
        inspection.refusal = LogRefusal{failure.what(), RefusalConcern::Log, std::nullopt, std::nullopt, {}};
    }
    ReadEncoding(source, first, inspection.encoding);
    inspection.separator = reader.Separator();
    inspection.separatorOrigin = separator                    ? SeparatorOrigin::Given
                                 : reader.SeparatorFromLine() ? SeparatorOrigin::SeparatorLine
                                                              : SeparatorOrigin::Detected;
    if (inspection.refusal) return inspection;

    inspection.header = header.names;
    inspection.preview = Preview(header, inspection.separator);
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
    return inspection;
}

} // namespace kilnwise::atmosphere
