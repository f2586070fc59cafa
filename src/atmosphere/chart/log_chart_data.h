#pragma once
// A processed log's rows as a chart over time: read from the output rows
// as they are written, so that the chart shows exactly what the output
// file holds.

#include "atmosphere/log/log_pipeline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

struct LogChartData {
    std::string xTitle;   // the time column's header, or "Row"
    bool xIsTime = false; // x is seconds from the first row's time
    std::vector<double> x;
    std::vector<double> potential;    // wt-% C; NaN where the row failed
    std::vector<double> temperature;  // degrees Celsius; NaN where the row has none
    std::vector<double> sootLimit;    // wt-% C; empty when the output has no such column
    // Measured cross-check readings as carbon potentials, by name.
    std::vector<std::pair<std::string, std::vector<double>>> measured;
};

// Passes the output on to the next sink, and reads the rows for the chart
// as they go by. Snapshot may be called from another thread while rows are
// written, a few times a second, without copying every row each time.
class LogChartCollector : public ByteSink {
public:
    explicit LogChartCollector(ByteSink& next);
    void Write(std::string_view bytes) override;
    std::shared_ptr<const LogChartData> Snapshot() const;
    // The log started over (a followed log was truncated or replaced): the
    // next bytes begin with a header again.
    void Restart();

private:
    ByteSink& next_;
};

} // namespace kilnwise::atmosphere
