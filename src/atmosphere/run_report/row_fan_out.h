#pragma once
// Two row sinks fed by one run: the report's statistics beside the chart
// (a run has one BatchOptions::rowSink).

#include "atmosphere/log/log_row.h"

#include <memory>
#include <utility>
#include <vector>

namespace kilnwise::atmosphere {

class RowFanOut : public RowSink {
public:
    explicit RowFanOut(std::vector<RowSink*> sinks) : sinks_(std::move(sinks)) {}

    void Started(const LogRowHeader& header) override;
    std::unique_ptr<Block> NewBlock() override;
    // What any of the sinks reads.
    ByModelInput<bool> InputsRead() const override;

private:
    std::vector<RowSink*> sinks_;
};

} // namespace kilnwise::atmosphere
