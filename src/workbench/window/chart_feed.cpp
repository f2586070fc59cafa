#include "workbench/window/chart_feed.h"

#include <stdexcept>

namespace kilnwise::workbench {

namespace {
// Blocks of about half a MiB each: a few MiB at most wait for the chart.
constexpr std::size_t MostQueued = 8;
} // namespace

ChartFeed::ChartFeed(atmosphere::ByteSink& file, atmosphere::ByteSink& chart)
    : file_(file), chart_(chart), reader_([this] { Read(); }) {}

ChartFeed::~ChartFeed() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    reader_.join();
}

void ChartFeed::Write(std::string_view bytes) {
    file_.Write(bytes);
    std::unique_lock lock(mutex_);
    if (failed_) return;
    changed_.wait(lock, [this] { return queued_.size() < MostQueued || stopping_; });
    queued_.emplace_back(bytes);
    lock.unlock();
    changed_.notify_all();
}

void ChartFeed::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queued_.empty() && !reading_) || failed_; });
}

void ChartFeed::Read() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (stopping_) return;
        std::string block = std::move(queued_.front());
        queued_.pop_front();
        reading_ = true;
        lock.unlock();
        changed_.notify_all();
        bool read = true;
        try {
            chart_.Write(block);
        } catch (const std::exception&) {
            // The chart stops where it could not read on; the file, written
            // apart from it, is whole.
            read = false;
        }
        lock.lock();
        reading_ = false;
        if (!read) {
            failed_ = true;
            queued_.clear();
        }
        changed_.notify_all();
    }
}

} // namespace kilnwise::workbench
