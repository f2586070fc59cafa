#include "atmosphere/run_report/row_fan_out.h"

namespace kilnwise::atmosphere {

namespace {

class FanOutBlock : public RowSink::Block {
public:
    explicit FanOutBlock(std::vector<std::unique_ptr<RowSink::Block>> blocks) : blocks_(std::move(blocks)) {}
    void Begin() noexcept override {
        for (auto& block : blocks_) block->Begin();
    }
    void Row(const LogRow& row) noexcept override {
        for (auto& block : blocks_) block->Row(row);
    }
    void Written() noexcept override {
        for (auto& block : blocks_) block->Written();
    }

private:
    std::vector<std::unique_ptr<RowSink::Block>> blocks_;
};

} // namespace

void RowFanOut::Started(const LogRowHeader& header) {
    for (RowSink* sink : sinks_) sink->Started(header);
}

std::unique_ptr<RowSink::Block> RowFanOut::NewBlock() {
    std::vector<std::unique_ptr<Block>> blocks;
    for (RowSink* sink : sinks_) {
        if (auto block = sink->NewBlock()) blocks.push_back(std::move(block));
    }
    if (blocks.empty()) return nullptr;
    return std::make_unique<FanOutBlock>(std::move(blocks));
}

ByModelInput<bool> RowFanOut::InputsRead() const {
    ByModelInput<bool> read{};
    for (const RowSink* sink : sinks_) {
        const ByModelInput<bool> its = sink->InputsRead();
        for (const Input input : ModelInputs) read[input] = read[input] || its[input];
    }
    return read;
}

} // namespace kilnwise::atmosphere
