#include "atmosphere/carburizing/case_log.h"

#include "atmosphere/carburizing/recipe.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/log_time.h"
#include "atmosphere/wording/case_depth_text.h"
#include "atmosphere/wording/quoted.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace kilnwise::atmosphere {

namespace {

constexpr double GapFactor = 10.0;      // times the first interval
constexpr double ShortestGap = 60.0;    // s

class DiscardSink : public ByteSink {
public:
    void Write(std::string_view) override {}
};

// One row as the simulation needs it, kept from the worker to Written.
struct KeptRow {
    std::size_t timeStart = 0, timeLength = 0;  // in the block's text
    bool good = false;
    double celsius = 0, potential = 0, co = 0;
    gas::AlloyChoice alloy;
};

constexpr double HalfDay = 43200.0;

std::string_view Unquoted(std::string_view raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

class CaseLogSink : public RowSink {
public:
    CaseLogSink(const CaseLogRequest& request, std::atomic<bool>& cancel)
        : request_(request), cancel_(cancel), simulation_(request.settings) {
        if (!request.start.empty()) simulation_.StartFrom(request.start);
    }

    void Started(const LogRowHeader& header) override {
        started_ = true;
        if (request_.timeColumn) {
            for (std::size_t i = 0; i < header.fields.size() && !timeColumn_; ++i)
                if (header.fields[i] == *request_.timeColumn) timeColumn_ = i;
            if (!timeColumn_) {
                Refuse("the log has no column named " + Quoted(*request_.timeColumn) +
                       " (--column time=NAME names the time column by its header)");
                return;
            }
        } else if (header.timeColumn) {
            timeColumn_ = header.timeColumn;
            ownTimeColumn_ = true;
            // Read as the run decided the column writes its times (elapsed
            // minutes, a slash date's order, the decimal mark).
            reader_ = LogTimeReader(header.timeForm);
        } else {
            Refuse("the log has no time column the case can be timed by: name it with --column time=NAME "
                   "(a column of times such as 2026-03-04 12:30:05 or 12:30:05)");
            return;
        }
        if (*timeColumn_ < header.fields.size()) timeColumnName_ = header.fields[*timeColumn_];
    }

    std::unique_ptr<Block> NewBlock() override { return std::make_unique<CaseBlock>(*this); }
    ByModelInput<bool> InputsRead() const override {
        ByModelInput<bool> read{{true, true, true, true, true}};
        read[Input::Probe] = false;
        return read;
    }

    CaseLogOutcome Finish(bool logFailed) {
        CaseLogOutcome outcome;
        outcome.rows = rows_;
        outcome.heldRows = heldRows_;
        outcome.logFailed = logFailed;
        const char decimal = request_.settings.decimalSymbol;
        if (!failure_.empty()) {
            outcome.failure = failure_;
            return outcome;
        }
        if (!started_) return outcome;
        if (rows_ > 0 && untimedRows_ == rows_) {
            outcome.failure = "no time of the log's time column " + Quoted(timeColumnName_) + " reads (the first: " +
                              Quoted(firstUntimed_) +
                              "); the case needs times such as 2026-03-04 12:30:05 or 12:30:05: name such a column "
                              "with --column time=NAME";
            return outcome;
        }
        if (!haveCurrent_) {
            outcome.failure = rows_ == 0 ? "the log has no rows" : "no row of the log has both a time and a carbon potential: there is no case to compute";
            return outcome;
        }
        if (heldRows_ > 0) outcome.notices.push_back(FailedRowsHeldText(heldRows_, decimal));
        if (untimedRows_ > 0)
            outcome.notices.push_back(std::to_string(untimedRows_) +
                                      (untimedRows_ == 1 ? " row's time" : " rows' times") +
                                      " did not read (the first: " + Quoted(firstUntimed_) +
                                      "): their conditions were not taken, the last good row's held");
        if (repeatedRows_ > 0)
            outcome.notices.push_back(std::to_string(repeatedRows_) +
                                      (repeatedRows_ == 1 ? " row repeats" : " rows repeat") +
                                      " the time of the row before it: its conditions held no time");
        if (midnights_ > 0)
            outcome.notices.push_back("the log's times of day pass midnight " + std::to_string(midnights_) +
                                      (midnights_ == 1 ? " time" : " times") + ": read as the next day");
        if (gaps_ > 0) outcome.notices.push_back(LogGapsText(gaps_, longestGap_, gapSeconds_, decimal));
        outcome.report = simulation_.Finish();
        return outcome;
    }

private:
    class CaseBlock : public Block {
    public:
        explicit CaseBlock(CaseLogSink& sink) : sink_(sink) {}
        void Begin() noexcept override {
            rows_.clear();
            text_.clear();
        }
        void Row(const LogRow& row) noexcept override {
            try {
                KeptRow kept;
                std::string_view time = Unquoted(row.time);
                if (!sink_.ownTimeColumn_ && sink_.timeColumn_)
                    time = *sink_.timeColumn_ < row.fields.size() ? Unquoted(row.fields[*sink_.timeColumn_].raw)
                                                                  : std::string_view();
                kept.timeStart = text_.size();
                kept.timeLength = time.size();
                text_.append(time);
                const RowInput& temp = row.input(Input::Temp);
                kept.good = row.potential.computed && temp.read;
                if (kept.good) {
                    kept.celsius = static_cast<double>(temp.value);
                    kept.potential = static_cast<double>(row.potential.value);
                    kept.co = static_cast<double>(row.input(Input::Co).value);
                    kept.alloy.index = static_cast<int>(row.input(Input::Alloy).value);
                    kept.alloy.percent = row.input(Input::Percent).value;
                }
                rows_.push_back(kept);
            } catch (...) {
                sink_.memoryFailed_ = true;
            }
        }
        void Written() noexcept override {
            for (const KeptRow& row : rows_) sink_.Take(row, std::string_view(text_).substr(row.timeStart, row.timeLength));
            rows_.clear();
            text_.clear();
        }

    private:
        CaseLogSink& sink_;
        std::vector<KeptRow> rows_;
        std::string text_;
    };

    void Refuse(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
        cancel_.store(true);
    }

    void Take(const KeptRow& row, std::string_view timeText) noexcept {
        if (!failure_.empty()) return;
        try {
            ++rows_;
            const char decimal = request_.settings.decimalSymbol;
            const std::optional<LogTime> read = reader_.ReadAsWritten(timeText);
            if (!read) {
                if (untimedRows_++ == 0) firstUntimed_ = std::string(timeText);
                return;
            }
            // Read as written and placed here, not on the reader's time
            // line: a time of day that drops by half a day or more has
            // passed midnight, one that drops by less goes back, and the
            // case refuses it rather than take it for a day later.
            double t = read->seconds + dayOffset_;
            if (havePrevious_ && !read->hasDate && !read->elapsed && t < previous_ - HalfDay) {
                dayOffset_ += 86400.0;
                t += 86400.0;
                ++midnights_;
            }
            if (havePrevious_) {
                const double dt = t - previous_;
                if (dt < 0) {
                    Refuse("data row " + std::to_string(rows_) + ": its time " + Quoted(timeText) +
                           " comes before the row before it (" + Quoted(previousText_) +
                           "); the case needs the log's times in order");
                    return;
                }
                if (dt == 0) ++repeatedRows_;
                if (!firstInterval_ && dt > 0) firstInterval_ = dt;
                if (firstInterval_ && dt > std::max(ShortestGap, GapFactor * *firstInterval_)) {
                    if (dt > LongestBridgedGap) {
                        Refuse("data row " + std::to_string(rows_) + " (" + Quoted(timeText) + "): " +
                               LogGapRefusedText(rows_, dt, LongestBridgedGap, decimal));
                        return;
                    }
                    ++gaps_;
                    longestGap_ = std::max(longestGap_, dt);
                    gapSeconds_ += dt;
                }
                if (haveCurrent_ && dt > 0) simulation_.Hold(dt, current_.celsius, current_.potential, current_.gas);
            }
            havePrevious_ = true;
            previous_ = t;
            previousText_.assign(timeText);
            if (!row.good) {
                ++heldRows_;
                return;
            }
            if (row.celsius > HighestCaseCelsius) {
                Refuse("data row " + std::to_string(rows_) + ": temperature " + CaseFigure(row.celsius, 5, decimal) +
                       " degrees C is above 1148 degrees C, where a carburized surface melts: no diffusion model "
                       "holds there; the case is not computed");
                return;
            }
            current_ = {row.celsius, row.potential, SootGas{row.co, false, row.alloy}};
            haveCurrent_ = true;
        } catch (...) {
            memoryFailed_ = true;
            Refuse("out of memory while simulating the case");
        }
    }

    struct Current {
        double celsius = 0, potential = 0;
        SootGas gas;
    };

    const CaseLogRequest& request_;
    std::atomic<bool>& cancel_;
    CaseSimulation simulation_;
    LogTimeReader reader_;
    bool started_ = false;
    std::optional<std::size_t> timeColumn_;
    std::string timeColumnName_;
    bool ownTimeColumn_ = false;
    std::string failure_;
    bool memoryFailed_ = false;

    std::uint64_t rows_ = 0, heldRows_ = 0, untimedRows_ = 0, repeatedRows_ = 0, midnights_ = 0, gaps_ = 0;
    std::string firstUntimed_, previousText_;
    bool havePrevious_ = false, haveCurrent_ = false;
    double previous_ = 0, dayOffset_ = 0, longestGap_ = 0, gapSeconds_ = 0;
    std::optional<double> firstInterval_;
    Current current_;
};

} // namespace

CaseLogOutcome RunCaseLog(ByteSource& source, BatchOptions options, const CaseLogRequest& request) {
    std::atomic<bool> cancel{false};
    CaseLogSink sink(request, cancel);
    options.rowSink = &sink;
    options.cancel = &cancel;
    DiscardSink discard;
    const BatchOutcome run = RunBatchPipeline(source, discard, options);
    const bool logFailed = run.status == LogStatus::Failed;
    CaseLogOutcome outcome = sink.Finish(logFailed);
    if (logFailed && outcome.failure.empty()) {
        outcome.failure = run.notices.empty() ? "the log did not read through" : run.notices;
        while (!outcome.failure.empty() && outcome.failure.back() == '\n') outcome.failure.pop_back();
        outcome.report.reset();
    } else if (!run.notices.empty()) {
        outcome.notices.insert(outcome.notices.begin(), run.notices);
        while (!outcome.notices.front().empty() && outcome.notices.front().back() == '\n') outcome.notices.front().pop_back();
    }
    return outcome;
}

} // namespace kilnwise::atmosphere
