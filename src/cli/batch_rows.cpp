/*
 * Turns a block of CSV records into output rows, one record at a time: WriteBlock cuts off a
 * record, WriteRecord copies its fields and adds two columns, and ComputeRow supplies the first of
 * these or the text for the second. The last two read what the latest ReadRecord left in fields_,
 * so they work only on that record. A row that cannot be computed is still written, with an empty
 * result cell and the reason after it, so one bad row does not stop the block.
 */
#include "cli/batch_rows.h"

#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "cli/command_line.h"

#include <algorithm>

namespace kilnwise::cli {

namespace {

// A missing column takes the window's start-up value, written with the
// user's decimal symbol: the window's literal "0.15" would not convert
// where that symbol is a comma, and every row would fail.
std::array<std::string, 5> StartupTexts() {
    const CalculationRequest startup;
    std::array<std::string, 5> texts = {startup.probeVoltage, startup.temperature, startup.coPressure,
                                        std::string(AlloyNames[0]), startup.alloyPercent};
    for (std::string& text : texts) std::replace(text.begin(), text.end(), '.', DecimalSymbol);
    return texts;
}

std::string ArithmeticFailure(const EMathError& failure) {
    if (dynamic_cast<const EZeroDivide*>(&failure) != nullptr) return "floating point division by zero";
    if (dynamic_cast<const EOverflow*>(&failure) != nullptr) {
        return "floating point overflow (result beyond the extended range)";
    }
    return "invalid floating point operation (such as 0 / 0)";
}

std::string FieldCountFailure(std::size_t fields, std::size_t headerFields, bool emptyLine) {
    const std::string header = std::to_string(headerFields) + " fields";
    if (emptyLine) return "empty line where the header has " + header;
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where the header has " + header;
}

} // namespace

// Keeps a reference to columns, which must outlive the writer. The start-up texts and the quoting
// decision are worked out here once with the DecimalSymbol of this moment, so that symbol has to
// be set before a writer is built.
BatchRowWriter::BatchRowWriter(const BatchColumns& columns, char separator)
    : columns_(columns),
      separator_(separator),
      startupTexts_(StartupTexts()),
      // A result text holds only digits, a sign, 'E', the decimal symbol
      // and the letters of INF and NAN.
      resultNeedsQuotes_(std::string_view("0123456789-EINFA").find(separator) != std::string_view::npos ||
                         separator == DecimalSymbol) {}

std::uint64_t BatchRowWriter::WriteBlock(std::string_view block, std::string& out, std::uint64_t& failedRows) {
    std::uint64_t rows = 0;
    while (!block.empty()) {
        std::string_view record;
        const std::size_t length = ReadRecord(block, separator_, fields_, record);
        if (!WriteRecord(record, out)) ++failedRows;
        ++rows;
        // The length covers the record and its line end, while record itself leaves the line end
        // out. It must be above 0 here or the loop would not end.
        block.remove_prefix(length);
    }
    return rows;
}

bool BatchRowWriter::WriteRecord(std::string_view record, std::string& out) {
    // Fields are copied as they came, so each output row starts with the
    // input record's own bytes whenever they are valid as they stand.
    const std::size_t width = columns_.headerFields;
    const bool allCanonical =
        std::all_of(fields_.begin(), fields_.end(), [](const CsvField& field) { return field.canonical; });
    if (allCanonical) {
        out.append(record);
    } else {
        // At least one field is not valid as it stands, so the row is put together again field by
        // field instead of being copied whole.
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i > 0) out.push_back(separator_);
            AppendField(out, fields_[i], separator_, scratch_);
        }
    }
    std::string failure;
    // With a single column an empty line can be a row whose one field is empty, so only wider
    // headers make it an error.
    const bool emptyLine = record.empty() && width > 1;
    if (fields_.size() == width && !emptyLine) {
        out.push_back(separator_);
        failure = ComputeRow(out);
    } else {
        // Pads a short row so that the added columns stay under their headings. With a header of
        // 3, the record 1049,800 gets one separator for the lost field, one for the empty result
        // and one before the error: 1049,800,,,2 fields where the header has 3 fields.
        for (std::size_t i = fields_.size(); i < width; ++i) out.push_back(separator_);
        out.push_back(separator_);
        failure = FieldCountFailure(fields_.size(), width, emptyLine);
    }
    out.push_back(separator_);
    if (!failure.empty()) AppendFieldValue(out, failure, separator_);
    out.push_back('\n');
    return failure.empty();
}

std::string BatchRowWriter::ComputeRow(std::string& out) {
    // values_ holds views into the start-up texts, the fields or valueScratch_, so they are good
    // only until the next record is read. Each input has its own scratch string because all the
    // views are in use together.
    std::copy(startupTexts_.begin(), startupTexts_.end(), values_.begin());
    for (std::size_t input = 0; input < values_.size(); ++input) {
        const std::size_t column = columns_.column[input];
        if (column != NoColumn) values_[input] = FieldValue(fields_[column], valueScratch_[input]);
    }
    auto value = [this](BatchInput input) { return values_[static_cast<std::size_t>(input)]; };
    auto name = [this](BatchInput input) { return columns_.headerName[static_cast<std::size_t>(input)]; };

    int alloyIndex = 0;
    if (columns_.ColumnOf(BatchInput::Alloy) != NoColumn) {
        // Checked before the model runs, since a negative index stands for an unknown name.
        // Without an alloy column the index stays 0, the same entry the start-up text names.
        alloyIndex = AlloyIndexFromText(value(BatchInput::Alloy));
        if (alloyIndex < 0) {
            return name(BatchInput::Alloy) + ": unknown alloy '" + std::string(value(BatchInput::Alloy)) +
                   "' (expected a list item such as 'Chromium', or an index 0 to 8)";
        }
    }
    try {
        const long double result =
            ComputeCarbonPotential(alloyIndex, value(BatchInput::Percent), value(BatchInput::Probe),
                                   value(BatchInput::Temp), value(BatchInput::Co));
        char text[MaxNumberTextLength];
        const std::string_view shown(text, NumberToText(result, text));
        if (resultNeedsQuotes_) {
            AppendFieldValue(out, shown, separator_);
        } else {
            // Nothing reaches out before the result has its text, so a throw above leaves the cell
            // empty. With ',' as both separator and decimal symbol a result such as 0,3 takes the
            // other branch, or it would split into two fields.
            out.append(shown);
        }
        return {};
    } catch (const EConvertError& error) {
        // The model reads its texts in this order and reports only the
        // text, so reading them again in the same order names the column.
        for (const BatchInput input : {BatchInput::Percent, BatchInput::Probe, BatchInput::Temp, BatchInput::Co}) {
            try {
                TextToNumber(value(input));
            } catch (const EConvertError& first) {
                return name(input) + ": " + first.what();
            }
        }
        return error.what();
    } catch (const EMathError& error) {
        return ArithmeticFailure(error);
    }
}

} // namespace kilnwise::cli
