#pragma once
// The output of a run on its way to the file, and a copy of it to the
// chart's reader on a thread of its own: reading every row for the chart
// costs about as much as computing it, and on the run's writing thread it
// would hold up every block behind it.

#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/log/log_pipeline.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kilnwise::workbench {

class ChartFeed : public atmosphere::ByteSink {
public:
    ChartFeed(atmosphere::ByteSink& file, atmosphere::ByteSink& chart);
    ~ChartFeed() override;  // stops the reader, dropping what it has not read
    ChartFeed(const ChartFeed&) = delete;
    ChartFeed& operator=(const ChartFeed&) = delete;

    // Writes to the file at once; the chart's copy waits in a queue of a few
    // blocks, and Write waits while the queue is full, so memory stays
    // bounded however far the chart falls behind.
    void Write(std::string_view bytes) override;
    // Waits until the chart has read every block written.
    void Finish();

private:
    void Read();

    atmosphere::ByteSink& file_;
    atmosphere::ByteSink& chart_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    bool reading_ = false;  // a block taken from the queue is being read
    bool stopping_ = false;
    bool failed_ = false;  // the chart could not read a block: it gets no more
    std::thread reader_;
};

} // namespace kilnwise::workbench
