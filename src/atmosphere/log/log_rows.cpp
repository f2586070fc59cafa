#include "atmosphere/log/log_rows.h"

#include "atmosphere/log/log_pipeline.h"

#include "atmosphere/wording/failure_text.h"
#include "atmosphere/readings/reading_range.h"
#include "atmosphere/wording/reading_range_text.h"
#include "calc/carbon_potential.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/workflows/oxygen.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"
#include "atmosphere/conditions.h"
#include "atmosphere/log/csv/csv_bytes.h"
#include "atmosphere/units/bare_co_check.h"
#include "atmosphere/units/exact_conversion.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/errors.h"

#include <algorithm>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

std::uint64_t CountByte(std::string_view text, char byte) {
    const std::uint64_t pattern = Broadcast(static_cast<unsigned char>(byte));
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // One bit per matching byte at the bottom of its byte; the multiply
        // sums the eight bytes into the top one.
        count += ((ZeroBytes(word ^ pattern) >> 7) * Broadcast(1)) >> 56;
    }
    return count + static_cast<std::uint64_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), byte));
}

std::string FieldCountFailure(std::size_t fields, std::size_t headerFields) {
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where the header has " +
           std::to_string(headerFields);
}

} // namespace

std::uint64_t CountLineEnds(std::string_view text, bool afterCarriageReturn) {
    std::uint64_t ends = CountByte(text, '\n');
    const std::uint64_t returns = CountByte(text, '\r');
    if (returns > 0) {
        ends += returns;
        for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) --ends;
    }
    if (afterCarriageReturn && !text.empty() && text.front() == '\n') --ends;
    return ends;
}

BatchRowWriter::BatchRowWriter(const BatchColumns& columns, char separator)
    : columns_(columns),
      separator_(separator),
      // A result text holds only digits, a sign, 'E', the decimal symbol
      // and the letters of INF and NAN.
      resultNeedsQuotes_(std::string_view("0123456789-EINFA").find(separator) != std::string_view::npos ||
                         separator == columns.numberFormat.decimalSymbol),
      fieldsAfterPotential_((columns.withOxygen ? 1 : 0) + columns.gas.FieldNames().size()) {
    for (std::size_t input = 0; input < converted_.size(); ++input) {
        const Unit unit = columns.unit[input];
        converted_[input] = columns.column[input] != NoColumn && unit != ModelUnit(QuantityOf(unit)) &&
                            unit != Unit::Atm;
    }
}

void BatchRowWriter::WriteBlock(std::string_view block, bool afterCarriageReturn, std::uint64_t firstLine,
                                std::string& out, BlockTally& tally) {
    if (afterCarriageReturn && !block.empty() && block.front() == '\n') block.remove_prefix(1);
    // One switch to the calculation settings for the whole block, which
    // AppendCarbonPotential's rows compute under; the caller's come back at
    // the block's end, on an exception too.
    ExtendedPrecisionScope calculationSettings;
    const std::string_view rows = block;
    // Lines are counted only for the failures kept, each time over the
    // records since the one before: each ends with one line end, and its
    // quoted fields may hold more. A block of failing rows is so read
    // through once, not once per failure.
    std::uint64_t line = firstLine;
    std::size_t counted = 0;
    while (!block.empty()) {
        std::string_view record;
        const std::size_t length = ReadRecord(block, separator_, fields_, record);
        if (!record.empty()) {
            ++tally.rows;
            std::string failure = WriteRecord(record, out, tally);
            auto lineNow = [&] {
                const std::size_t at = rows.size() - block.size();
                line += CountLineEnds(rows.substr(counted, at - counted), counted > 0 && rows[counted - 1] == '\r');
                counted = at;
                return "line " + std::to_string(line) + ": ";
            };
            if (!failure.empty() && tally.failedRows++ < BatchOutcome::FailuresKept) {
                tally.failures.push_back(lineNow() + failure);
            }
            if (markedRow_ && !tally.firstWarning) tally.firstWarning = lineNow() + warning_;
            warning_.clear();
        }
        block.remove_prefix(length);
    }
}

std::string BatchRowWriter::WriteRecord(std::string_view record, std::string& out, BlockTally& tally) {
    const std::size_t width = columns_.headerFields;
    const std::size_t own = std::min(fields_.size(), width);
    // Fields are copied as they came, so each output row starts with the
    // input record's own bytes whenever they are valid as they stand.
    const bool allCanonical =
        std::all_of(fields_.begin(), fields_.end(), [](const CsvField& field) { return field.canonical; });
    if (allCanonical && fields_.size() == width) {
        out.append(record);
    } else {
        for (std::size_t i = 0; i < own; ++i) {
            if (i > 0) out.push_back(separator_);
            AppendField(out, fields_[i], separator_, scratch_);
        }
        for (std::size_t i = own; i < width; ++i) out.push_back(separator_);
    }
    out.push_back(separator_);
    std::string failure;
    if (std::memchr(record.data(), '\0', record.size()) != nullptr) {
        failure = "a NUL byte in the row (is the log a text file?)";
        out.append(fieldsAfterPotential_, separator_);
    } else if (fields_.size() != width) {
        failure = FieldCountFailure(fields_.size(), width);
        out.append(fieldsAfterPotential_, separator_);
    } else {
        failure = ComputeRow(out, tally);
    }
    out.push_back(separator_);
    markedRow_ = failure.empty() && !warning_.empty();
    if (markedRow_) {
        AppendFieldValue(out, warning_, separator_);
        ++tally.markedRows;
    } else {
        warning_.clear();
    }
    out.push_back(separator_);
    if (!failure.empty()) AppendFieldValue(out, failure, separator_);
    // A row's fields beyond the header's follow the added columns.
    for (std::size_t i = width; i < fields_.size(); ++i) {
        out.push_back(separator_);
        AppendField(out, fields_[i], separator_, scratch_);
    }
    out.push_back('\n');
    return failure;
}

std::string BatchRowWriter::ComputeRow(std::string& out, BlockTally& tally) {
    std::string failure = AppendCarbonPotential(out, tally);
    if (!inputsConverted_ || readingRefused_) {
        out.append(fieldsAfterPotential_, separator_);
        return failure;
    }
    if (columns_.withOxygen) {
        out.push_back(separator_);
        std::string oxygenFailure = AppendOxygenPressure(out);
        if (failure.empty()) failure = std::move(oxygenFailure);
    }
    if (columns_.gas.Any() && coRefused_) {
        out.append(columns_.gas.FieldNames().size(), separator_);
    } else if (columns_.gas.Any()) {
        std::string gasFailure = AppendGasFields(out, tally);
        if (failure.empty()) failure = std::move(gasFailure);
    }
    return failure;
}

void BatchRowWriter::AppendResult(std::string& out, std::string_view text) {
    if (resultNeedsQuotes_) {
        AppendFieldValue(out, text, separator_);
    } else {
        out.append(text);
    }
}

std::optional<long double>& BatchRowWriter::NumberOf(std::size_t input) {
    switch (static_cast<BatchInput>(input)) {
    case BatchInput::Probe: return numbers_.probeVoltage;
    case BatchInput::Temp: return numbers_.temperature;
    case BatchInput::Co: return numbers_.coPressure;
    default: return numbers_.alloyPercent;
    }
}

// Only once every input of the row was converted (inputsConverted_).
std::string_view BatchRowWriter::ModelText(std::size_t input) {
    if (!converted_[input]) return values_[input];
    if (!convertedTextCurrent_[input]) {
        // Inside WriteBlock's scope; the text converted already.
        ModelTextOf(BatchInputNames[input], values_[input], columns_.unit[input], columns_.numberFormat,
                    convertedText_[input]);
        convertedTextCurrent_[input] = true;
    }
    return convertedText_[input];
}

// The same text as the oxygen command prints for these inputs.
std::string BatchRowWriter::AppendOxygenPressure(std::string& out) {
    const OxygenOutcome oxygen = OxygenPressureText(ModelText(static_cast<std::size_t>(BatchInput::Probe)),
                                                    ModelText(static_cast<std::size_t>(BatchInput::Temp)),
                                                    OxygenUnit::Atm, columns_.numberFormat, numbers_);
    if (!oxygen.text) return "oxygen: " + oxygen.failure;
    AppendResult(out, *oxygen.text);
    return {};
}

// Every figure is the text check prints for the row's inputs.
std::string BatchRowWriter::AppendGasFields(std::string& out, BlockTally& tally) {
    const GasColumns& gas = columns_.gas;
    auto value = [this](BatchInput input) { return std::string(ModelText(static_cast<std::size_t>(input))); };
    auto field = [this](std::size_t column) { return std::string(FieldValue(fields_[column], scratch_)); };
    auto blank = [](const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; };

    CrossCheckRequest request;
    Conditions& conditions = request.conditions;
    conditions.alloyIndex = columns_.constantAlloy;
    if (columns_.ColumnOf(BatchInput::Alloy) != NoColumn) {
        conditions.alloyIndex = std::max(0, AlloyIndexFromText(values_[static_cast<std::size_t>(BatchInput::Alloy)]));
    }
    conditions.alloyPercent = value(BatchInput::Percent);
    conditions.probeVoltage = value(BatchInput::Probe);
    conditions.temperature = value(BatchInput::Temp);
    conditions.coPressure = value(BatchInput::Co);
    conditions.numbers = numbers_;
    conditions.numberFormat = columns_.numberFormat;
    request.hydrogen = gas.h2 ? GasReadingText(GasLogInput::H2, field(*gas.h2), gas, columns_.numberFormat) : gas.h2Text;
    if (gas.h2) request.hydrogenNumber = GasReadingNumber(GasLogInput::H2, field(*gas.h2), gas, columns_.numberFormat);
    request.withSootLimit = gas.choice.sootLimit;
    // A reading left empty in a row is no reading: analysers log at their
    // own pace.
    if (gas.choice.crossCheck && gas.dewPoint) {
        std::string text = field(*gas.dewPoint);
        if (!blank(text)) {
            request.dewPoint = GasReadingText(GasLogInput::DewPoint, text, gas, columns_.numberFormat);
            request.dewPointNumber = GasReadingNumber(GasLogInput::DewPoint, text, gas, columns_.numberFormat);
            if (*request.dewPoint != text) request.dewPointWritten = text + " " + std::string(UnitSymbol(gas.dewPointUnit));
        }
    }
    if (gas.choice.crossCheck && gas.co2) {
        std::string text = field(*gas.co2);
        if (!blank(text)) request.carbonDioxidePercent = std::move(text);
    }

    const CrossCheckOutcome outcome = CrossCheck(request);
    if (!outcome.notices.empty() && !tally.crossCheck.firstNotice) tally.crossCheck.firstNotice = outcome.notices.front();
    const std::size_t fields = gas.FieldNames().size();
    if (!outcome.result) {
        out.append(fields, separator_);
        return outcome.failure;
    }
    const CrossCheckResult& result = *outcome.result;
    const NumberFormat format = columns_.numberFormat;
    std::string failure;
    auto append = [&](long double number) {
        out.push_back(separator_);
        char text[MaxNumberTextLength];
        AppendResult(out, std::string_view(text, NumberToText(number, text, format)));
    };
    if (gas.choice.dewPoint) {
        if (result.atmosphere.dewPoint.Computed()) {
            append(result.atmosphere.dewPoint.value.value);
        } else {
            out.push_back(separator_);
            failure = gas::DescribeGasFailure(result.atmosphere.dewPoint, format);
        }
    }
    if (gas.choice.co2) append(PercentOf(result.atmosphere.carbonDioxide));
    if (gas.choice.activity) append(result.atmosphere.carbonActivity);
    if (gas.choice.sootLimit) {
        append(result.sootLimit.probeMillivolts);
        append(result.sootLimit.carbonPotential);
    }
    auto appendReading = [&](const std::optional<ReadingComparison>& reading, ReadingTally& readingTally) {
        if (!reading) {
            out.append(2, separator_);
            return;
        }
        append(reading->equivalent.carbonPotential);
        append(reading->differenceCarbon);
        readingTally.Add(reading->differenceCarbon);
    };
    if (gas.choice.crossCheck && gas.dewPoint) appendReading(result.dewPoint, tally.crossCheck.dewPoint);
    if (gas.choice.crossCheck && gas.co2) appendReading(result.carbonDioxide, tally.crossCheck.co2);
    return failure;
}

std::string BatchRowWriter::AppendCarbonPotential(std::string& out, BlockTally& /*tally*/) {
    inputsConverted_ = false;
    coRefused_ = false;
    readingRefused_ = false;
    for (std::size_t input = 0; input < values_.size(); ++input) {
        const std::size_t column = columns_.column[input];
        values_[input] = column != NoColumn ? FieldValue(fields_[column], valueScratch_[input])
                                            : std::string_view(columns_.constantText[input]);
        // The core reads "1049e+" as 1049 for the window's sake; a log's
        // number is read as the command line reads it.
        if (input != static_cast<std::size_t>(BatchInput::Alloy) && HasExponentWithoutDigits(values_[input])) {
            return std::string(BatchInputNames[input]) + ": " + NotANumberText(values_[input]);
        }
        if (!converted_[input]) continue;
        // A furnace log repeats its steady values row after row: the last
        // conversion is kept.
        if (!lastConverted_[input] || values_[input] != lastText_[input]) {
            // Inside WriteBlock's scope: converted in the model's precision.
            try {
                // A log's usual reading takes the exact way straight (the
                // exponent check above is ModelNumberOf's first step).
                long double exact = 0;
                if (ExactModelValue(values_[input], columns_.unit[input], columns_.numberFormat, exact)) {
                    NumberOf(input) = exact;
                } else {
                    NumberOf(input) = ModelNumberOf(BatchInputNames[input], values_[input], columns_.unit[input],
                                                    columns_.numberFormat);
                }
            } catch (const EConvertError& e) {
                lastConverted_[input] = false;
                return e.what();
            }
            lastText_[input].assign(values_[input]);
            lastConverted_[input] = true;
            convertedTextCurrent_[input] = false;
        }
        writtenValues_[input] = values_[input];
    }
    inputsConverted_ = true;
    auto value = [this](BatchInput input) { return values_[static_cast<std::size_t>(input)]; };

    int alloyIndex = columns_.constantAlloy;
    if (columns_.ColumnOf(BatchInput::Alloy) != NoColumn) {
        alloyIndex = AlloyIndexFromText(value(BatchInput::Alloy));
        if (alloyIndex < 0) return "alloy: " + UnknownAlloyText(value(BatchInput::Alloy));
    }
    const CalculationInputs inputs{alloyIndex,           value(BatchInput::Percent), value(BatchInput::Probe),
                                   value(BatchInput::Temp), value(BatchInput::Co),   columns_.numberFormat,
                                   numbers_};
    // Inside WriteBlock's scope.
    const CalculationResult result = TryComputeCarbonPotentialInScope(inputs);
    if (std::string refused = JudgeRow(result, result.Computed()); !refused.empty()) {
        readingRefused_ = true;
        return refused;
    }
    if (!result.Computed()) {
        // Named as the row writes them, not as converted for the model.
        auto written = [&](BatchInput input, std::string_view model) {
            const auto i = static_cast<std::size_t>(input);
            return converted_[i] ? writtenValues_[i] : model;
        };
        const CalculationInputs described{alloyIndex, inputs.alloyPercent,
                                          written(BatchInput::Probe, inputs.probeVoltage),
                                          written(BatchInput::Temp, inputs.temperature),
                                          written(BatchInput::Co, inputs.coPressure), inputs.format};
        return DescribeFailure(result, described);
    }
    if (columns_.coUnitless) {
        if (auto failure = BareCoAboveOne(result.coPressure, columns_.numberFormat)) {
            coRefused_ = true;
            return *failure;
        }
    }
    char text[MaxNumberTextLength];
    AppendResult(out, std::string_view(text, NumberToText(result.value, text, columns_.numberFormat)));
    return {};
}

std::string BatchRowWriter::JudgeRow(const CalculationResult& result, bool computed) {
    ReadingsToJudge readings;
    readings.format = columns_.numberFormat;
    const Unit coUnit = columns_.unit[static_cast<std::size_t>(BatchInput::Co)];
    readings.coAboveOneFails = IsShareUnit(coUnit);
    auto judged = [&](BatchInput input, long double value) {
        const auto i = static_cast<std::size_t>(input);
        return JudgedReading{value, converted_[i] ? TextInUnit(value, columns_.unit[i], columns_.numberFormat) : std::string()};
    };
    if (computed) {
        // The usual row: three comparisons, nothing written.
        const bool possible = result.temperature + 273.15L > 0 && result.coPressure > 0 && result.coPressure <= 1;
        const bool inRange = result.temperature >= ModelLowestCelsius && result.temperature <= ModelHighestCelsius &&
                             result.probeVoltage >= ProbeLowestMillivolts &&
                             result.probeVoltage <= ProbeHighestMillivolts;
        if (possible && inRange) return {};
        readings.probe = judged(BatchInput::Probe, result.probeVoltage);
        readings.temperature = judged(BatchInput::Temp, result.temperature);
        readings.co = judged(BatchInput::Co, result.coPressure);
    } else {
        // The model failed: a reading outside physics (0 K, CO 0) says
        // why better than its arithmetic does. Texts that are no number are
        // left to it.
        auto read = [&](BatchInput input, std::optional<JudgedReading>& into) {
            const auto i = static_cast<std::size_t>(input);
            if (converted_[i]) {
                into = judged(input, *NumberOf(i));
                return;
            }
            try {
                into = judged(input, TextToNumber(values_[i], columns_.numberFormat));
            } catch (const EConvertError&) {
            }
        };
        read(BatchInput::Probe, readings.probe);
        read(BatchInput::Temp, readings.temperature);
        read(BatchInput::Co, readings.co);
    }
    // A bare CO above 1 is most likely a percentage, which the bare CO
    // check says in its own words.
    if (readings.co && readings.co->value > 1 && columns_.coUnitless) readings.co.reset();
    ReadingJudgement judgement = JudgeReadings(readings);
    if (judgement.Failed()) return judgement.failure;
    if (computed) {
        for (const std::string& warning : judgement.warnings) {
            if (!warning_.empty()) warning_.append("; ");
            warning_.append(warning);
        }
    }
    return {};
}

} // namespace kilnwise::atmosphere
