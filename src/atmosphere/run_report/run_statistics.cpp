#include "atmosphere/run_report/run_statistics.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

void TakeValue(ValueFigures& figures, long double value, double seconds) {
    if (figures.rows == 0) {
        figures.min = figures.max = value;
    } else {
        figures.min = std::min(figures.min, value);
        figures.max = std::max(figures.max, value);
    }
    ++figures.rows;
    figures.rowSum += value;
    figures.weightedSum += value * static_cast<long double>(seconds);
    figures.seconds += seconds;
}

void AddOutside(std::vector<RowStretch>& stretches, std::uint64_t row, std::uint64_t& dropped) {
    if (!stretches.empty() && stretches.back().last + 1 == row) {
        stretches.back().last = row;
    } else if (stretches.size() < RunStatistics::StretchesKept) {
        stretches.push_back({row, row});
    } else {
        ++dropped;
    }
}

void TakeBand(BandFigures& figures, std::vector<RowStretch>& outside, std::uint64_t& dropped,
              const std::optional<long double>& value, const std::optional<BandLimits>& band, std::uint64_t row,
              double seconds) {
    if (!value || !band) {
        ++figures.rowsUnknown;
        figures.secondsUnknown += seconds;
    } else if (band->Holds(*value)) {
        ++figures.rowsIn;
        figures.secondsIn += seconds;
    } else {
        ++figures.rowsOut;
        figures.secondsOut += seconds;
        AddOutside(outside, row, dropped);
    }
}

} // namespace

std::optional<long double> ValueFigures::RowMean() const {
    if (rows == 0) return std::nullopt;
    return rowSum / static_cast<long double>(rows);
}

std::optional<long double> ValueFigures::TimeMean() const {
    if (!(seconds > 0)) return std::nullopt;
    return weightedSum / static_cast<long double>(seconds);
}

void RunStatistics::Count(RunFigures& figures, const RowFacts& facts, std::uint64_t row, double from,
                          double seconds, bool timed) {
    ++figures.rows;
    if (facts.failed) ++figures.failedRows;
    if (facts.probeFault) {
        ++figures.markedLeftOut;
    } else if (facts.marked) {
        ++figures.markedTaken;
    }
    if (timed) {
        if (!figures.start) figures.start = from;
        figures.end = from + seconds;
        figures.seconds += seconds;
    }
    if (facts.potential) TakeValue(figures.carbon, *facts.potential, seconds);
    if (facts.temperature) TakeValue(figures.temperature, *facts.temperature, seconds);
    TakeBand(figures.carbonBand, figures.carbonOut, figures.stretchesDropped, facts.potential, facts.carbonBand, row,
             seconds);
    TakeBand(figures.temperatureBand, figures.temperatureOut, figures.stretchesDropped, facts.temperature,
             facts.temperatureBand, row, seconds);
    if (facts.potential && facts.sootLimit) {
        ++figures.rowsWithSootLimit;
        if (*facts.potential > *facts.sootLimit) {
            ++figures.rowsAboveSoot;
            figures.secondsAboveSoot += seconds;
        }
    }
}

void RunStatistics::Add(const RowFacts& facts, std::optional<double> time) {
    if (!origin_ && time) origin_ = time;
    if (hasPending_) {
        // The row before holds until this row's time; a time that goes
        // back adds none.
        const double seconds = time && pendingTime_ ? std::max(0.0, *time - *pendingTime_) : 0.0;
        const std::uint64_t row = rowsSeen_;
        const bool timed = pendingTime_.has_value();
        const double from = pendingTime_.value_or(0);
        Count(run_, pending_, row, from, seconds, timed);
        if (stretch_) {
            if (!stretchFigures_) stretchFigures_.emplace();
            if (stretch_->kind == StretchChoice::Kind::Rows) {
                if (row >= stretch_->firstRow && row <= stretch_->lastRow) {
                    Count(*stretchFigures_, pending_, row, from, seconds, timed);
                }
            } else if (timed) {
                // The part of the row's time within the stretch; a row of
                // no time counts where its instant lies in it.
                const double stretchFrom = *origin_ + stretch_->from, stretchTo = *origin_ + stretch_->to;
                const double start = std::max(from, stretchFrom);
                const double end = std::min(from + seconds, stretchTo);
                const bool instantIn = from >= stretchFrom && from <= stretchTo;
                if (end > start || instantIn) {
                    Count(*stretchFigures_, pending_, row, start, std::max(0.0, end - start), true);
                }
            }
        }
    }
    ++rowsSeen_;
    pending_ = facts;
    pendingTime_ = time;
    hasPending_ = true;
}

void RunStatistics::Finish() {
    if (hasPending_) {
        // The last row holds for no time: nothing follows it.
        const std::optional<double> time = pendingTime_;
        Add(RowFacts{}, time);
        --rowsSeen_;
        hasPending_ = false;
    }
    if (stretch_ && !stretchFigures_) stretchFigures_.emplace();
}

} // namespace kilnwise::atmosphere
