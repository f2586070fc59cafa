#include "atmosphere/chart/log_chart_data.h"

namespace kilnwise::atmosphere {

LogChartCollector::LogChartCollector(ByteSink& next) : next_(next) {}

void LogChartCollector::Write(std::string_view bytes) { next_.Write(bytes); }

std::shared_ptr<const LogChartData> LogChartCollector::Snapshot() const {
    return std::make_shared<const LogChartData>();
}

void LogChartCollector::Restart() {}

} // namespace kilnwise::atmosphere
