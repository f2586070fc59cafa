#include "atmosphere/log/log_rows.h"

#include "atmosphere/log/batch_outcome.h"

#include "atmosphere/wording/failure_text.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/readings/reading_range.h"
#include "atmosphere/readings/reading_texts.h"
#include "atmosphere/wording/reading_range_text.h"
#include "calc/carbon_potential.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/workflows/oxygen.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"
#include "atmosphere/conditions.h"
#include "atmosphere/log/csv/csv_bytes.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/units/bare_co_check.h"
#include "atmosphere/units/exact_conversion.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

namespace kilnwise::atmosphere {

namespace {

// The line feeds and carriage returns of text, in one pass of sixteen
// bytes a step (SSE2, which every x86-64 processor has): the block reader
// counts the lines of every block, so this runs over the whole log.
struct LineEndBytes {
    std::uint64_t feeds = 0;
    std::uint64_t returns = 0;
};

LineEndBytes CountLineEndBytes(std::string_view text) {
    LineEndBytes counted;
    const char* p = text.data();
    const char* const end = p + text.size();
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        // Each byte lane counts up to 255 matches (as 0 - -1 - -1 ...)
        // before the lanes are summed.
        const std::ptrdiff_t steps = std::min<std::ptrdiff_t>((end - p) / 16, 255);
        __m128i feeds = _mm_setzero_si128();
        __m128i returns = _mm_setzero_si128();
        for (std::ptrdiff_t i = 0; i < steps; ++i, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            feeds = _mm_sub_epi8(feeds, _mm_cmpeq_epi8(bytes, feed));
            returns = _mm_sub_epi8(returns, _mm_cmpeq_epi8(bytes, carriageReturn));
        }
        auto sum = [](__m128i lanes) {
            const __m128i halves = _mm_sad_epu8(lanes, _mm_setzero_si128());
            return static_cast<std::uint64_t>(_mm_cvtsi128_si64(halves)) +
                   static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
        };
        counted.feeds += sum(feeds);
        counted.returns += sum(returns);
    }
    for (; p != end; ++p) {
        counted.feeds += *p == '\n';
        counted.returns += *p == '\r';
    }
    return counted;
}

// a == b, byte by byte: a reading is a few bytes, fewer than a call to
// memcmp costs, and most rows of a changing log differ in their last ones.
bool SameText(std::string_view a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// to = from, by its bytes: an assignment loads the value onto the x87
// stack and stores it back, two slow instructions for a copy.
void CopyExtended(long double& to, const long double& from) { std::memcpy(&to, &from, sizeof to); }

// The readings of a computed row lie inside physics and inside where the
// probe and the model hold: three comparisons, nothing built.
bool UsualReadings(const CalculationResult& result) {
    return result.temperature + 273.15L > 0 && result.coPressure > 0 && result.coPressure <= 1 &&
           result.temperature >= ModelLowestCelsius && result.temperature <= ModelHighestCelsius &&
           result.probeVoltage >= ProbeLowestMillivolts && result.probeVoltage <= ProbeHighestMillivolts;
}

std::string FieldCountFailure(std::size_t fields, std::size_t headerFields) {
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where the header has " +
           std::to_string(headerFields);
}

} // namespace

std::uint64_t CountLineEnds(std::string_view text, bool afterCarriageReturn) {
    const LineEndBytes bytes = CountLineEndBytes(text);
    std::uint64_t ends = bytes.feeds;
    const std::uint64_t returns = bytes.returns;
    if (returns > 0) {
        ends += returns;
        for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) --ends;
    }
    if (afterCarriageReturn && !text.empty() && text.front() == '\n') --ends;
    return ends;
}

BatchRowWriter::BatchRowWriter(const BatchColumns& columns, char separator, const LogRowHeader* rows)
    : columns_(columns),
      separator_(separator),
      printer_(columns, separator),
      timeColumn_(columns.times.time),
      dateColumn_(columns.times.time ? columns.times.date : std::nullopt),
      timeReader_(columns.times.form),
      inputsRead_(rows != nullptr ? rows->inputsRead : ByModelInput<bool>{}),
      inputNumbers_(std::find(inputsRead_.begin(), inputsRead_.end(), true) != inputsRead_.end()),
      gasReadings_(rows != nullptr && rows->gasReadingsRead && columns.gas.Any()),
      addedCount_(columns.gas.FieldNames().size()) {
    for (const Input input : ModelInputs) {
        const Unit unit = columns.inputs[input].unit;
        converted_[input] = columns.inputs[input].column != NoColumn && unit != ModelUnit(QuantityOf(unit)) &&
                            unit != Unit::Atm;
        row_.inputs[input].unit = unit;
        row_.inputs[input].origin = columns.inputs[input].origin;
        // A constant in the model's unit (the alloy's percentage where no
        // column gives it) is read once, not once a row: the model takes
        // the number it reads as, the same bits. One that is no number is
        // left to the row, which names it.
        if (columns.inputs[input].column == NoColumn && !converted_[input] && input != Input::Alloy) {
            try {
                const long double number = TextToNumber(columns.inputs[input].constantText, columns.numberFormat);
                if (std::isfinite(number)) NumberOf(input) = number;
            } catch (const EConvertError&) {
            }
        }
    }
    pairable_ = columns.ColumnOf(Input::Alloy) == NoColumn &&
                std::find(converted_.begin(), converted_.end(), true) == converted_.end();
    nextInputs_.alloyIndex = columns.constantAlloy;
    nextInputs_.format = columns.numberFormat;
    nextInputs_.numbers = numbers_;
    std::array<std::string_view*, 4> texts = {&nextInputs_.alloyPercent, &nextInputs_.probeVoltage,
                                              &nextInputs_.temperature, &nextInputs_.coPressure};
    const std::array<Input, 4> inputs = {Input::Percent, Input::Probe, Input::Temp, Input::Co};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        nextColumns_[i] = columns.Of(inputs[i]).column;
        if (nextColumns_[i] == NoColumn) *texts[i] = columns.Of(inputs[i]).constantText;
    }
}

void BatchRowWriter::WriteBlock(std::string_view block, bool afterCarriageReturn, std::uint64_t firstLine,
                                std::string& out, BlockTally& tally, RowSink::Block* sink) {
    if (afterCarriageReturn && !block.empty() && block.front() == '\n') block.remove_prefix(1);
    // One switch to the calculation settings for the whole block, which
    // the rows compute under; the caller's come back at the block's end,
    // on an exception too.
    ExtendedPrecisionScope calculationSettings;
    // Room for the block's rows and their added fields at once: a job's
    // output grows once, not by doublings that copy it again and again.
    out.reserve(out.size() + 2 * block.size() + 64);
    if (sink != nullptr) sink->Begin();
    const std::string_view rows = block;
    // Lines are counted only for the failures kept, each time over the
    // records since the one before: each ends with one line end, and its
    // quoted fields may hold more. A block of failing rows is so read
    // through once, not once per failure.
    std::uint64_t line = firstLine;
    std::size_t counted = 0;
    // A kept result's texts lie in the block before.
    keptReady_ = false;
    // One look for a NUL over the block, not one call a row: a text log
    // has none.
    blockHasNul_ = !block.empty() && std::memchr(block.data(), '\0', block.size()) != nullptr;
    bool readAhead = false;
    nextHasNoNumber_ = false;
    std::string_view nextRecord;
    std::size_t nextLength = 0;
    while (!block.empty()) {
        std::string_view record;
        std::size_t length = 0;
        // A record that fails on a text that is no number fails alone:
        // computed beside the next one, it would only make the next one
        // compute on its own again.
        bool hasNoNumber = false;
        if (readAhead) {
            fields_.swap(nextFields_);
            record = nextRecord;
            length = nextLength;
            readAhead = false;
            hasNoNumber = nextHasNoNumber_;
            nextHasNoNumber_ = false;
        } else {
            length = ReadRecord(block, separator_, fields_, record);
        }
        nextReady_ = false;
        if (!record.empty()) {
            // A row whose result is kept computes none; another one reads
            // the next record now, to compute it beside its own.
            const bool hadKept = keptReady_;
            if (pairable_ && !hadKept && !hasNoNumber && length < block.size()) {
                nextLength = ReadRecord(block.substr(length), separator_, nextFields_, nextRecord);
                readAhead = true;
                nextReady_ = ReadNextInputs(nextRecord);
            }
            ++tally.rows;
            failure_ = ComputeRecord(record, tally);
            // Taken, or not this row's: a kept result serves one row.
            if (hadKept) keptReady_ = false;
            // Read once, here, for the run's check and for the sinks.
            row_.timeRead = timeColumn_ && !tally.unreadTime;
            if (row_.timeRead) {
                row_.timeAsWritten = timeReader_.ReadAsWritten(row_.time);
                if (!row_.timeAsWritten) tally.unreadTime.emplace(tally.rows, std::string(row_.time));
            }
            row_.failure = failure_;
            printer_.Print(row_, out);
            if (sink != nullptr) sink->Row(row_);
            auto lineNow = [&] {
                const std::size_t at = rows.size() - block.size();
                line += CountLineEnds(rows.substr(counted, at - counted), counted > 0 && rows[counted - 1] == '\r');
                counted = at;
                return "line " + std::to_string(line) + ": ";
            };
            if (!failure_.empty() && tally.failedRows++ < BatchOutcome::FailuresKept) {
                tally.failures.push_back(lineNow() + (columns_.windowWords ? InWindowWords(record) : failure_));
                tally.failureRows.push_back(tally.rows);
            }
            if (markedRow_ && !tally.firstWarning) {
                tally.firstWarning = lineNow() + (columns_.windowWords ? InWindowWords(record) : warning_);
            }
            warning_.clear();
        }
        block.remove_prefix(length);
    }
    keptReady_ = false;
}

bool BatchRowWriter::ReadNextInputs(std::string_view record) {
    if (record.empty() || nextFields_.size() != columns_.headerFields) return false;
    std::array<std::string_view*, 4> texts = {&nextInputs_.alloyPercent, &nextInputs_.probeVoltage,
                                              &nextInputs_.temperature, &nextInputs_.coPressure};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (nextColumns_[i] == NoColumn) continue;
        // A quoted field is read through a scratch buffer of its own: left
        // to the row.
        const std::string_view raw = nextFields_[nextColumns_[i]].raw;
        if (!raw.empty() && raw.front() == '"') return false;
        // No number starts with a letter, and an empty text is none: this
        // row computes alone, for no less than the pair would cost it.
        if (raw.empty() || static_cast<unsigned char>((raw.front() | 0x20) - 'a') < 26) {
            nextHasNoNumber_ = true;
            return false;
        }
        *texts[i] = raw;
    }
    return true;
}

const CalculationResult& BatchRowWriter::ComputeModel(const CalculationInputs& inputs) {
    // The same texts: the same bytes of the block, which the kept result
    // was computed from; the alloy and the numbers are the run's own.
    auto same = [](std::string_view a, std::string_view b) { return a.data() == b.data() && a.size() == b.size(); };
    if (keptReady_) {
        keptReady_ = false;
        if (same(inputs.alloyPercent, keptTexts_[0]) && same(inputs.probeVoltage, keptTexts_[1]) &&
            same(inputs.temperature, keptTexts_[2]) && same(inputs.coPressure, keptTexts_[3])) {
            return keptResult_;
        }
    }
    // Inside WriteBlock's scope.
    if (!nextReady_) {
        TryComputeCarbonPotentialInScope(inputs, modelResult_);
        return modelResult_;
    }
    nextReady_ = false;
    if (TryComputeTwoCarbonPotentialsInScope(inputs, nextInputs_, modelResult_, keptResult_)) {
        keptTexts_ = {nextInputs_.alloyPercent, nextInputs_.probeVoltage, nextInputs_.temperature, nextInputs_.coPressure};
        keptReady_ = true;
    }
    return modelResult_;
}

std::string BatchRowWriter::ComputeRecord(std::string_view record, BlockTally& tally) {
    row_.record = record;
    row_.fields = fields_;
    row_.time = timeColumn_ && *timeColumn_ < fields_.size() ? FieldValue(fields_[*timeColumn_], timeScratch_)
                                                             : std::string_view();
    if (dateColumn_) {
        const std::string_view date =
            *dateColumn_ < fields_.size() ? FieldValue(fields_[*dateColumn_], dateScratch_) : std::string_view();
        row_.time = PairedTimeText(date, row_.time, pairedTime_);
    }
    row_.potential.computed = false;
    row_.oxygen.computed = false;
    for (std::size_t i = 0; i < addedCount_; ++i) row_.added[i].computed = false;
    // A flag, not a NaN: an extended NaN costs the processor far more to
    // store than a byte.
    for (RowInput& input : row_.inputs) input.read = false;
    for (RowInput& input : row_.gasReadings) input.read = false;
    inputsConverted_ = false;
    std::string failure;
    if (blockHasNul_ && std::memchr(record.data(), '\0', record.size()) != nullptr) {
        failure = "a NUL byte in the row (is the log a text file?)";
    } else if (fields_.size() != columns_.headerFields) {
        failure = FieldCountFailure(fields_.size(), columns_.headerFields);
    } else {
        failure = ComputeRow(tally);
    }
    markedRow_ = failure.empty() && !warning_.empty();
    if (markedRow_) {
        ++tally.markedRows;
    } else {
        warning_.clear();
    }
    row_.warning = warning_;
    if (inputNumbers_) ReadInputNumbers();
    if (gasReadings_) ReadGasReadings();
    return failure;
}

std::string BatchRowWriter::ComputeRow(BlockTally& tally) {
    std::string failure = ComputeCarbonPotential();
    if (!inputsConverted_ || readingRefused_) return failure;
    if (columns_.withOxygen) {
        std::string oxygenFailure = ComputeOxygenPressure();
        if (failure.empty()) failure = std::move(oxygenFailure);
    }
    if (columns_.gas.Any() && !coRefused_) {
        std::string gasFailure = ComputeGasFields(tally);
        if (failure.empty()) failure = std::move(gasFailure);
    }
    return failure;
}

std::optional<long double>& BatchRowWriter::NumberOf(Input input) {
    switch (input) {
    case Input::Probe: return numbers_.probeVoltage;
    case Input::Temp: return numbers_.temperature;
    case Input::Co: return numbers_.coPressure;
    default: return numbers_.alloyPercent;
    }
}

// Only once every input of the row was converted (inputsConverted_).
std::string_view BatchRowWriter::ModelText(Input input) {
    if (!converted_[input]) return values_[input];
    if (!convertedTextCurrent_[input]) {
        // Inside WriteBlock's scope; the text converted already.
        ModelTextOf(InputName(input), values_[input], columns_.inputs[input].unit, columns_.numberFormat,
                    convertedText_[input]);
        convertedTextCurrent_[input] = true;
    }
    return convertedText_[input];
}

// The same figure as the oxygen command prints for these inputs.
std::string BatchRowWriter::ComputeOxygenPressure() {
    // A row whose model computed has its probe and temperature read and
    // judged: only their pressure is left to compute (inside WriteBlock's
    // scope). A failure is worded from the texts.
    if (row_.potential.computed) {
        if (const std::optional<long double> pressure =
                OxygenPressureInScope(row_.input(Input::Probe).value, row_.input(Input::Temp).value)) {
            row_.oxygen = {*pressure, true};
            return {};
        }
    }
    const OxygenOutcome oxygen = OxygenPressureText(ModelText(Input::Probe), ModelText(Input::Temp),
                                                    Unit::Atm, columns_.numberFormat, numbers_);
    if (!oxygen) return "oxygen: " + FailureText(oxygen.Fault());
    row_.oxygen = {oxygen->value, true};
    return {};
}

// The row's cross-check from its texts, as the check command reads them.
CrossCheckOutcome BatchRowWriter::CrossCheckOfTexts() {
    const GasColumns& gas = columns_.gas;
    auto value = [this](Input input) { return std::string(ModelText(input)); };
    auto field = [this](std::size_t column) { return std::string(FieldValue(fields_[column], scratch_)); };
    auto blank = [](const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; };

    CrossCheckRequest request;
    Conditions& conditions = request.conditions;
    conditions.alloyIndex = columns_.constantAlloy;
    if (columns_.ColumnOf(Input::Alloy) != NoColumn) {
        conditions.alloyIndex = std::max(0, AlloyIndexFromText(values_[Input::Alloy]));
    }
    conditions.alloyPercent = value(Input::Percent);
    conditions.probeVoltage = value(Input::Probe);
    conditions.temperature = value(Input::Temp);
    conditions.coPressure = value(Input::Co);
    conditions.numbers = numbers_;
    // The readings the model took, as it took them: the cross-check reads
    // no text the row has read already. Only for a row that computed, whose
    // readings are all numbers; another one's texts are read and named as
    // before.
    if (row_.potential.computed) {
        conditions.numbers.probeVoltage = row_.input(Input::Probe).value;
        conditions.numbers.temperature = row_.input(Input::Temp).value;
        conditions.numbers.coPressure = row_.input(Input::Co).value;
    }
    conditions.numberFormat = columns_.numberFormat;
    request.hydrogen = gas.h2 ? GasReadingText(Input::H2, field(*gas.h2), gas, columns_.numberFormat) : gas.h2Text;
    if (gas.h2) request.hydrogenNumber = GasReadingNumber(Input::H2, field(*gas.h2), gas, columns_.numberFormat);
    request.withSootLimit = gas.choice.sootLimit;
    request.withOxygenPressures = false;
    request.withWater = false;
    request.withDewPoint = gas.choice.dewPoint;
    request.withCarbonDioxide = gas.choice.co2;
    request.withActivity = gas.choice.activity;
    // A reading left empty in a row is no reading: analysers log at their
    // own pace.
    if (gas.choice.crossCheck && gas.dewPoint) {
        std::string text = field(*gas.dewPoint);
        if (!blank(text)) {
            request.dewPoint = GasReadingText(Input::DewPoint, text, gas, columns_.numberFormat);
            request.dewPointNumber = GasReadingNumber(Input::DewPoint, text, gas, columns_.numberFormat);
            if (*request.dewPoint != text) request.dewPointWritten = text + " " + std::string(UnitSymbol(gas.dewPointUnit));
        }
    }
    if (gas.choice.crossCheck && gas.co2) {
        std::string text = field(*gas.co2);
        if (!blank(text)) request.carbonDioxidePercent = std::move(text);
    }

    return CrossCheck(request);
}

// The row's cross-check as numbers at hand: the probe, the temperature and
// the CO the model read, and its carbon potential. False where a reading is
// no number: CrossCheck then reads and names the texts.
bool BatchRowWriter::CrossCheckOfRow(const BlockTally& tally, CrossCheckReadings& readings,
                                     CrossCheckOptions& options) {
    const GasColumns& gas = columns_.gas;
    const NumberFormat format = columns_.numberFormat;
    auto blank = [](std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; };
    // As CrossCheck reads a gas reading: the number converted from its
    // unit, else its text as the model is handed it.
    auto gasNumber = [&](Input input, std::string_view field) -> std::optional<long double> {
        const std::string text(field);
        if (const std::optional<long double> number = GasReadingNumber(input, text, gas, format)) return number;
        const Outcome<long double> read = ReadFlagNumber(InputName(input), GasReadingText(input, text, gas, format), format);
        if (!read) return std::nullopt;
        return *read;
    };

    CopyExtended(readings.probeMillivolts, row_.input(Input::Probe).value);
    readings.furnace = gas::Celsius(row_.input(Input::Temp).value);
    CopyExtended(readings.gas.co, row_.input(Input::Co).value);
    readings.probePotential = &row_.potential.value;
    if (gas.h2) {
        const std::optional<long double> h2 = gasNumber(Input::H2, FieldValue(fields_[*gas.h2], scratch_));
        if (!h2) return false;
        readings.gas.h2 = *h2;
    } else {
        // --h2's, or the default's written out.
        const Outcome<long double> h2 = ReadFlagNumber("h2", gas.h2Text, format);
        if (!h2) return false;
        readings.gas.h2 = *h2;
    }
    readings.alloy.index = columns_.constantAlloy;
    if (columns_.ColumnOf(Input::Alloy) != NoColumn) {
        readings.alloy.index = std::max(0, AlloyIndexFromText(values_[Input::Alloy]));
    }
    const Outcome<long double> percent =
        ReadFlagNumber("percent", ModelText(Input::Percent), numbers_.alloyPercent, format);
    if (!percent) return false;
    readings.alloy.percent = *percent;
    if (gas.choice.crossCheck && gas.dewPoint) {
        const std::string_view text = FieldValue(fields_[*gas.dewPoint], scratch_);
        if (!blank(text)) {
            const std::optional<long double> dewPoint = gasNumber(Input::DewPoint, text);
            if (!dewPoint) return false;
            readings.dewPoint = gas::Celsius(*dewPoint);
        }
    }
    if (gas.choice.crossCheck && gas.co2) {
        const std::string_view text = FieldValue(fields_[*gas.co2], scratch_);
        if (!blank(text)) {
            const Outcome<long double> percentOfGas = ReadFlagNumber("co2", text, format);
            if (!percentOfGas) return false;
            const Outcome<long double> fraction = PercentAsFraction("co2", text, *percentOfGas);
            if (!fraction) return false;
            readings.carbonDioxidePercent = *percentOfGas;
            readings.carbonDioxide = *fraction;
        }
    }

    options.numberFormat = format;
    options.withSootLimit = gas.choice.sootLimit;
    options.withOxygenPressures = false;
    options.withWater = false;
    options.withDewPoint = gas.choice.dewPoint;
    options.withCarbonDioxide = gas.choice.co2;
    options.withActivity = gas.choice.activity;
    options.withNotices = !tally.crossCheck.firstNotice;
    // The notice a window shows: the temperature in its column's unit, in
    // the user's decimal symbol.
    if (columns_.windowWords) {
        options.windowWords = *columns_.windowWords;
        options.temperatureUnit = columns_.inputs[Input::Temp].unit;
    }
    return true;
}

// Every figure is the one check prints for the row's inputs. A row whose
// model computed has its readings as numbers already; a failure of its gas
// calculations is named from the texts, as the check command names it.
std::string BatchRowWriter::ComputeGasFields(BlockTally& tally) {
    CrossCheckReadings readings;
    CrossCheckOptions options;
    if (row_.potential.computed && CrossCheckOfRow(tally, readings, options)) {
        // Inside WriteBlock's scope.
        const CrossCheckOutcome outcome = CrossCheckOfReadingsInScope(readings, options);
        if (outcome) return GasFieldsOf(outcome, tally);
    }
    return GasFieldsOf(CrossCheckOfTexts(), tally);
}

std::string BatchRowWriter::GasFieldsOf(const CrossCheckOutcome& outcome, BlockTally& tally) {
    const GasColumns& gas = columns_.gas;
    if (!outcome.notices.empty() && !tally.crossCheck.firstNotice) tally.crossCheck.firstNotice = outcome.notices.front();
    if (!outcome) return FailureText(outcome.Fault());
    const CrossCheckResult& result = *outcome;
    std::string failure;
    std::size_t next = 0;
    auto set = [&](long double number) { row_.added[next++] = {number, true}; };
    if (gas.choice.dewPoint) {
        if (result.atmosphere.dewPoint.Computed()) {
            set(result.atmosphere.dewPoint.value.value);
        } else {
            ++next;
            failure = gas::DescribeGasFailure(result.atmosphere.dewPoint, MessageFormat());
        }
    }
    if (gas.choice.co2) set(PercentOf(result.atmosphere.carbonDioxide));
    if (gas.choice.activity) set(result.atmosphere.carbonActivity);
    if (gas.choice.sootLimit) {
        set(result.sootLimit.probeMillivolts);
        set(result.sootLimit.carbonPotential);
    }
    auto setReading = [&](const std::optional<ReadingComparison>& reading, ReadingTally& readingTally) {
        if (!reading) {
            next += 2;
            return;
        }
        set(reading->equivalent.carbonPotential);
        set(reading->differenceCarbon);
        readingTally.Add(reading->differenceCarbon);
    };
    if (gas.choice.crossCheck && gas.dewPoint) setReading(result.dewPoint, tally.crossCheck.dewPoint);
    if (gas.choice.crossCheck && gas.co2) setReading(result.carbonDioxide, tally.crossCheck.co2);
    return failure;
}

std::string BatchRowWriter::ComputeCarbonPotential() {
    inputsConverted_ = false;
    coRefused_ = false;
    readingRefused_ = false;
    for (const Input input : ModelInputs) {
        const std::size_t column = columns_.inputs[input].column;
        // Both from the one local: copying values_[input] just stored
        // stalls the processor on every input of every row.
        const std::string_view text = column != NoColumn ? FieldValue(fields_[column], valueScratch_[input])
                                                         : std::string_view(columns_.inputs[input].constantText);
        values_[input] = text;
        writtenValues_[input] = text;
        // The core reads "1049e+" as 1049 for the window's sake; a log's
        // number is read as the command line reads it.
        // A text that ends in a digit has none (the usual reading, asked
        // without a call).
        const bool endsInDigit = !text.empty() && static_cast<unsigned char>(text.back() - '0') <= 9;
        if (input != Input::Alloy && !endsInDigit && HasExponentWithoutDigits(text)) {
            return std::string(InputName(input)) + ": " + NotANumberText(values_[input]);
        }
        if (!converted_[input]) continue;
        // A furnace log repeats its steady values row after row: the last
        // conversion is kept.
        if (!lastConverted_[input] || !SameText(values_[input], lastText_[input])) {
            // Inside WriteBlock's scope: converted in the model's precision.
            try {
                // A log's usual reading takes the exact way straight (the
                // exponent check above is ModelNumberOf's first step).
                long double exact = 0;
                if (ExactModelValue(values_[input], columns_.inputs[input].unit, columns_.numberFormat, exact)) {
                    NumberOf(input) = exact;
                } else if (!TryTextToNumber(values_[input], columns_.numberFormat, exact)) {
                    // ModelNumberOf's failure, without its two throws: a
                    // log's "n/a" is common in any unit.
                    lastConverted_[input] = false;
                    return FailureText(NotANumberFailure(InputName(input), values_[input]));
                } else {
                    NumberOf(input) = ModelNumberOf(InputName(input), values_[input], columns_.inputs[input].unit,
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
    auto value = [this](Input input) { return values_[input]; };

    int alloyIndex = columns_.constantAlloy;
    if (columns_.ColumnOf(Input::Alloy) != NoColumn) {
        alloyIndex = AlloyIndexFromText(value(Input::Alloy));
        if (alloyIndex < 0) return "alloy: " + UnknownAlloyText(value(Input::Alloy));
    }
    row_.input(Input::Alloy).value = alloyIndex;
    row_.input(Input::Alloy).read = true;
    const CalculationInputs inputs{alloyIndex,           value(Input::Percent), value(Input::Probe),
                                   value(Input::Temp), value(Input::Co),   columns_.numberFormat,
                                   numbers_};
    const CalculationResult& result = ComputeModel(inputs);
    if (result.Computed()) {
        CopyExtended(row_.input(Input::Probe).value, result.probeVoltage);
        CopyExtended(row_.input(Input::Temp).value, result.temperature);
        CopyExtended(row_.input(Input::Co).value, result.coPressure);
        for (const Input read : {Input::Probe, Input::Temp, Input::Co}) {
            row_.input(read).read = true;
        }
    }
    const bool computed = result.Computed();
    if (!computed || !UsualReadings(result)) {
        if (std::string refused = JudgeRow(result, computed); !refused.empty()) {
            readingRefused_ = true;
            return refused;
        }
    }
    if (!result.Computed()) {
        // Named as the row writes them, not as converted for the model.
        auto written = [&](Input input, std::string_view model) {
            return converted_[input] ? writtenValues_[input] : model;
        };
        const CalculationInputs described{alloyIndex, inputs.alloyPercent,
                                          written(Input::Probe, inputs.probeVoltage),
                                          written(Input::Temp, inputs.temperature),
                                          written(Input::Co, inputs.coPressure), inputs.format};
        return DescribeFailure(result, described);
    }
    // A bare CO of at most 1 is a fraction, as it must be: asked without a call.
    if (columns_.coUnitless && result.coPressure > 1) {
        if (auto failure = BareCoAboveOne(result.coPressure, MessageFormat())) {
            coRefused_ = true;
            return *failure;
        }
    }
    CopyExtended(row_.potential.value, result.value);
    row_.potential.computed = true;
    return {};
}

void BatchRowWriter::ReadInputNumbers() {
    for (const Input input : ModelInputs) {
        RowInput& read = row_.inputs[input];
        if (read.read || !inputsRead_[input]) continue;
        const std::size_t column = columns_.inputs[input].column;
        std::string_view text;
        if (column == NoColumn) {
            text = columns_.inputs[input].constantText;
        } else if (column < fields_.size()) {
            text = FieldValue(fields_[column], valueScratch_[input]);
        } else {
            continue;
        }
        if (input == Input::Alloy) {
            const int index = column == NoColumn ? columns_.constantAlloy : AlloyIndexFromText(text);
            read.value = index;
            read.read = index >= 0;
            continue;
        }
        // A log repeats its steady values, a flag's every row.
        if (text != lastNumberText_[input] || lastNumberText_[input].empty()) {
            lastNumberRead_[input] = false;
            // Inside WriteBlock's scope; without an exception for a text
            // that is no number, as the judgement reads one.
            long double number = 0;
            if (TryTextToNumber(text, columns_.numberFormat, number)) {
                if (converted_[input]) number = ToModelUnit(number, columns_.inputs[input].unit);
                lastNumber_[input] = number;
                lastNumberRead_[input] = std::isfinite(number);
            }
            lastNumberText_[input].assign(text);
        }
        read.value = lastNumber_[input];
        read.read = lastNumberRead_[input];
    }
}

std::string BatchRowWriter::InWindowWords(std::string_view record) {
    // Its counts are the first computation's; only the words are wanted.
    BlockTally scratch;
    const std::string warning = std::move(warning_);
    const bool marked = markedRow_;
    warning_.clear();
    forWindow_ = true;
    std::string words = ComputeRecord(record, scratch);
    forWindow_ = false;
    if (words.empty()) words = warning_;
    warning_ = warning;
    markedRow_ = marked;
    row_.warning = warning_;
    return words;
}

void BatchRowWriter::ReadGasReadings() {
    const GasColumns& gas = columns_.gas;
    for (std::size_t index = 0; index < row_.gasReadings.size(); ++index) {
        const Input input = GasReadingAt(index);
        const std::size_t column = columns_.ColumnOf(input);
        if (column == NoColumn || column >= fields_.size()) continue;
        const Unit unit = input == Input::DewPoint ? gas.dewPointUnit : input == Input::H2 ? gas.h2Unit : Unit::Percent;
        const std::string_view text = FieldValue(fields_[column], scratch_);
        // An analyser's reading stays put for many rows.
        if (text != lastGasText_[index] || lastGasText_[index].empty()) {
            RowInput& last = lastGasReading_[index];
            last = RowInput{0, false, unit, InputOrigin::Column};
            // Inside WriteBlock's scope; without an exception for an
            // analyser's "n/a".
            long double number = 0;
            if (TryTextToNumber(text, columns_.numberFormat, number)) {
                number = ToModelUnit(number, unit);
                last.value = number;
                last.read = std::isfinite(number);
            }
            lastGasText_[index].assign(text);
        }
        row_.gasReadings[index] = lastGasReading_[index];
    }
}

std::string BatchRowWriter::JudgeRow(const CalculationResult& result, bool computed) {
    // The usual row: its readings are possible and in range, so the
    // judgement below would find nothing.
    if (computed && UsualReadings(result)) return {};
    ReadingsToJudge readings;
    readings.format = MessageFormat();
    readings.inGivenUnits = forWindow_;
    const Unit coUnit = columns_.Of(Input::Co).unit;
    readings.coAboveOneFails = IsShareUnit(coUnit);
    auto judged = [&](Input input, long double value) {
        return JudgedReading{value,
                             converted_[input] ? TextInUnit(value, columns_.inputs[input].unit, columns_.numberFormat) : std::string(),
                             columns_.inputs[input].unit};
    };
    if (computed) {
        readings.probe = judged(Input::Probe, result.probeVoltage);
        readings.temperature = judged(Input::Temp, result.temperature);
        readings.co = judged(Input::Co, result.coPressure);
    } else {
        // The model failed: a reading outside physics (0 K, CO 0) says
        // why better than its arithmetic does. Texts that are no number are
        // left to it.
        auto read = [&](Input input, std::optional<JudgedReading>& into) {
            if (converted_[input]) {
                into = judged(input, *NumberOf(input));
                return;
            }
            // The text the model failed to read is no number: read again
            // it would fail the same way (the same reader, the same flags),
            // so only the others are read.
            if (result.failure == CalculationFailure::NotANumber && DefinitionOf(input).modelStep == result.step) return;
            // Without an exception: a log's "n/a" is common, and its throw
            // cost more than the rest of its row.
            long double number = 0;
            if (TryTextToNumber(values_[input], columns_.numberFormat, number)) into = judged(input, number);
        };
        read(Input::Probe, readings.probe);
        read(Input::Temp, readings.temperature);
        read(Input::Co, readings.co);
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
