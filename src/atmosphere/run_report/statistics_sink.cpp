#include "atmosphere/run_report/statistics_sink.h"

#include "atmosphere/log/log_time.h"
#include "atmosphere/reading_bounds.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/results/run_report_text.h"
#include "calc/errors.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <cmath>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

constexpr long double AbsoluteZeroCelsius = -273.15L;

std::vector<std::string> MappingOf(const BatchColumns& columns, const std::vector<std::string>& header) {
    std::vector<std::string> lines;
    for (const Input input : ModelInputs) {
        const ResolvedInput& resolved = columns.Of(input);
        InputMapping mapping;
        mapping.described = DefinitionOf(input).described;
        mapping.fromColumn = resolved.column != NoColumn;
        if (mapping.fromColumn && resolved.column < header.size()) mapping.column = header[resolved.column];
        mapping.hasUnit = input != Input::Alloy;
        mapping.unit = resolved.unit;
        switch (resolved.unitOrigin) {
        case UnitOrigin::Header: mapping.unitSource = InputMapping::UnitSource::Header; break;
        case UnitOrigin::Chosen: mapping.unitSource = InputMapping::UnitSource::Chosen; break;
        case UnitOrigin::Model: mapping.unitSource = InputMapping::UnitSource::Assumed; break;
        }
        mapping.constant = resolved.constantText;
        mapping.given = resolved.origin == InputOrigin::Flag;
        lines.push_back(MappingLine(mapping));
    }
    return lines;
}

} // namespace

struct StatisticsCollector::TimeState {
    LogTimeReader reader;
    bool first = true;
    bool dated = false;
    double last = 0;       // the last row's time on the run's clock
};

// One block's rows as the statistics take them: their figures, and their
// times' texts one after another (read on the run's thread, in order).
class StatisticsCollector::BlockFacts : public RowSink::Block {
public:
    explicit BlockFacts(StatisticsCollector& owner) : owner_(owner) {}

    void Begin() noexcept override {
        facts_.clear();
        times_.clear();
        timeEnds_.clear();
    }

    void Row(const LogRow& row) noexcept override {
        try {
            RowFacts facts;
            facts.failed = !row.failure.empty();
            const RowInput& probe = row.input(Input::Probe);
            facts.probeFault = row.potential.computed && probe.read &&
                               !(probe.value >= ProbeLowestMillivolts && probe.value <= ProbeHighestMillivolts);
            facts.marked = row.potential.computed && !row.warning.empty();
            if (row.potential.computed && !facts.probeFault) facts.potential = row.potential.value;
            const RowInput& temperature = row.input(Input::Temp);
            // A temperature at or below absolute zero (a controller's fault
            // code) failed its row as no temperature at all.
            if (temperature.read && std::isfinite(temperature.value) && temperature.value > AbsoluteZeroCelsius)
                facts.temperature = temperature.value;
            if (owner_.sootColumn_ && row.added[*owner_.sootColumn_].computed) {
                facts.sootLimit = row.added[*owner_.sootColumn_].value;
            }
            facts.carbonBand = BandOf(owner_.choice_.carbonBand, owner_.carbonSetpoint_, row, Unit::MassPercent);
            facts.temperatureBand = BandOf(owner_.choice_.temperatureBand, owner_.temperatureSetpoint_, row,
                                           owner_.temperatureSetpointUnit_);
            facts_.push_back(facts);
            times_.append(row.time);
            timeEnds_.push_back(times_.size());
        } catch (...) {
            // Out of memory: the block is counted short, said as a sink's
            // failure cannot fail the run.
            failed_ = true;
        }
    }

    void Written() noexcept override {
        try {
            owner_.Take(*this);
        } catch (...) {
        }
    }

    std::vector<RowFacts> facts_;
    std::string times_;
    std::vector<std::size_t> timeEnds_;
    bool failed_ = false;

private:
    std::optional<BandLimits> BandOf(const std::optional<BandChoice>& band, std::optional<std::size_t> column,
                                     const LogRow& row, Unit unit) {
        if (!band) return std::nullopt;
        if (band->fixed) return band->fixed;
        if (!column || *column >= row.fields.size()) return std::nullopt;
        const std::string_view text = FieldValue(row.fields[*column], scratch_);
        if (text.empty()) return std::nullopt;
        long double setpoint = 0;
        try {
            setpoint = TextToNumber(text, owner_.logFormat_);
        } catch (const EKilnwiseError&) {
            return std::nullopt;
        }
        if (!std::isfinite(setpoint)) return std::nullopt;
        if (unit != Unit::MassPercent && unit != Unit::Celsius) {
            const ExtendedPrecisionScope scope;
            setpoint = ToModelUnit(setpoint, unit);
        }
        return BandLimits{setpoint - band->tolerance, setpoint + band->tolerance};
    }

    StatisticsCollector& owner_;
    std::string scratch_;
};

StatisticsCollector::StatisticsCollector(StatisticsChoice choice)
    : choice_(std::move(choice)), statistics_(choice_.stretch), time_(std::make_unique<TimeState>()) {}

StatisticsCollector::~StatisticsCollector() = default;

void StatisticsCollector::Started(const LogRowHeader& header) {
    started_ = true;
    time_->reader = LogTimeReader(header.timeForm);
    clock_.timeColumn = header.timeColumn.has_value();
    if (header.timeColumn && *header.timeColumn < header.fields.size()) clock_.timeTitle = header.fields[*header.timeColumn];
    if (header.columns != nullptr) {
        logFormat_ = header.columns->numberFormat;
        temperatureSetpointUnit_ = header.columns->Of(Input::Temp).unit;
        mapping_ = MappingOf(*header.columns, header.fields);
    }
    for (std::size_t i = 0; i < header.added.size(); ++i) {
        if (header.added[i] == AddedResult::SootLimitPotential) sootColumn_ = i;
    }
    auto find = [&](const std::optional<BandChoice>& band, std::optional<std::size_t>& column) {
        if (!band || band->fixed) return;
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            if (header.fields[i] == band->setpointColumn) {
                column = i;
                return;
            }
        }
        if (problem_.empty()) problem_ = NoSetpointColumnText(*band);
    };
    find(choice_.carbonBand, carbonSetpoint_);
    find(choice_.temperatureBand, temperatureSetpoint_);
}

std::unique_ptr<RowSink::Block> StatisticsCollector::NewBlock() {
    if (!started_) return nullptr;
    return std::make_unique<BlockFacts>(*this);
}

ByModelInput<bool> StatisticsCollector::InputsRead() const {
    ByModelInput<bool> read{};
    read[Input::Temp] = true;
    read[Input::Probe] = true;  // a probe fault is no carbon figure
    return read;
}

// The row's time on the run's clock, as the chart lays it out (the reader
// rolls a time of day over midnight and over a clock change); a time that goes back, a
// time that cannot be read, and a log that writes some times with a date
// and others without end the time figures.
std::optional<double> StatisticsCollector::PlaceTime(std::string_view text) {
    if (!clock_.Usable()) return std::nullopt;
    const std::uint64_t row = rowsTaken_;
    auto refuse = [&](TimeProblem problem) {
        clock_.refusal = TimeRefusalText(clock_.timeTitle, row, text, problem);
        return std::nullopt;
    };
    const std::optional<LogTime> time = time_->reader.Read(text);
    if (!time) return refuse(TimeProblem::NotATime);
    if (time_->first) {
        time_->first = false;
        time_->dated = time->hasDate;
        clock_.dated = time->hasDate;
        clock_.elapsed = time->elapsed;
    } else if (time->hasDate != time_->dated) {
        return refuse(TimeProblem::WrittenDifferently);
    }
    // The reader has placed a time of day past midnight on the next day
    // and an hour the clocks repeated after the first: a time that still
    // goes back lies before the row above it.
    const double at = time->seconds;
    if (row > 1 && at < time_->last) return refuse(TimeProblem::Earlier);
    time_->last = at;
    return at;
}

void StatisticsCollector::Take(const BlockFacts& block) {
    if (finished_) return;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < block.facts_.size(); ++i) {
        ++rowsTaken_;
        const std::string_view text = std::string_view(block.times_).substr(begin, block.timeEnds_[i] - begin);
        begin = block.timeEnds_[i];
        statistics_.Add(block.facts_[i], PlaceTime(text));
    }
}

void StatisticsCollector::Finish() {
    if (finished_) return;
    finished_ = true;
    statistics_.Finish();
}

} // namespace kilnwise::atmosphere
