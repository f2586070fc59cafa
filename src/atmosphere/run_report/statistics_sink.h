#pragma once
// The run's statistics as a sink of the pipeline (log_row.h): each block's
// rows are taken on the worker that computed them, as few figures per
// row, and counted on the run's thread in input order, where each row's
// time is read. Memory holds the blocks in flight, whatever the log's
// length.

#include "atmosphere/log/log_row.h"
#include "atmosphere/run_report/band.h"
#include "atmosphere/run_report/run_statistics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

struct StatisticsChoice {
    std::optional<BandChoice> carbonBand, temperatureBand;
    std::optional<StretchChoice> stretch;
};

// What the time column allowed.
struct RunClock {
    bool timeColumn = false;   // the header names a time column
    std::string timeTitle;     // its header name
    bool dated = false;        // its times carry a date
    bool elapsed = false;      // its times count from the run's zero (Elapsed (min))
    // Why time figures are refused although the log has a time column
    // ("Time: row 17, '12:61', is not a time the report reads"); empty
    // when every row's time was read.
    std::string refusal;
    bool Usable() const { return timeColumn && refusal.empty(); }
};

class StatisticsCollector : public RowSink {
public:
    explicit StatisticsCollector(StatisticsChoice choice);
    ~StatisticsCollector() override;

    // Once the run is over.
    const RunStatistics& statistics() const { return statistics_; }
    const RunClock& clock() const { return clock_; }
    const StatisticsChoice& choice() const { return choice_; }
    // Why the choice does not fit the log (a setpoint column it lacks);
    // empty when it does. Set by Started.
    const std::string& problem() const { return problem_; }
    // The columns the bands follow, by their index in the header.
    std::optional<std::size_t> carbonSetpointColumn() const { return carbonSetpoint_; }
    std::optional<std::size_t> temperatureSetpointColumn() const { return temperatureSetpoint_; }
    // The unit a temperature setpoint column is read in: the temperature
    // column's.
    Unit temperatureSetpointUnit() const { return temperatureSetpointUnit_; }

    // How the log's columns were read (MappingLines), set by Started.
    const std::vector<std::string>& mapping() const { return mapping_; }
    // The run computes the soot limit's carbon potential.
    bool sootComputed() const { return sootColumn_.has_value(); }

    // Ends the counting once every block is written.
    void Finish();

    void Started(const LogRowHeader& header) override;
    std::unique_ptr<Block> NewBlock() override;
    ByModelInput<bool> InputsRead() const override;

private:
    class BlockFacts;
    void Take(const BlockFacts& block);
    std::optional<double> PlaceTime(std::string_view text);

    StatisticsChoice choice_;
    RunStatistics statistics_;
    RunClock clock_;
    std::string problem_;
    std::vector<std::string> mapping_;
    std::optional<std::size_t> carbonSetpoint_, temperatureSetpoint_, sootColumn_;
    Unit temperatureSetpointUnit_ = Unit::Celsius;
    NumberFormat logFormat_;
    bool started_ = false;
    bool finished_ = false;

    // Reading the times in input order.
    struct TimeState;
    std::unique_ptr<TimeState> time_;
    std::uint64_t rowsTaken_ = 0;
};

} // namespace kilnwise::atmosphere
