#include "atmosphere/carburizing/case_simulation.h"

#include "atmosphere/carburizing/austenite_range.h"
#include "atmosphere/carburizing/case_temperature.h"
#include "atmosphere/gas/probe_atmosphere.h"
#include "atmosphere/gas/temperature.h"
#include "atmosphere/wording/case_depth_text.h"
#include "atmosphere/wording/case_field_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kilnwise::atmosphere {

namespace {

// The soot limit is taken at the temperature to this step.
constexpr double SootCelsiusStep = 0.5;

} // namespace

CaseSimulation::CaseSimulation(const CaseSettings& settings) : settings_(settings), solver_(settings.model) {}

double CaseSimulation::SootPotential(double celsius, const SootGas& gas) {
    const long halfDegrees = std::lround(celsius / SootCelsiusStep);
    for (std::size_t i = 0; i < sootCached_; ++i) {
        const SootEntry& e = sootCache_[i];
        if (e.halfDegrees == halfDegrees && e.co == gas.co && e.alloy.index == gas.alloy.index &&
            e.alloy.percent == gas.alloy.percent)
            return e.potential;
    }
    const gas::GasResult<gas::SootLimit> limit =
        gas::SootLimitOf(gas::Celsius(static_cast<long double>(halfDegrees) * SootCelsiusStep), gas.co, gas.alloy);
    const double potential = limit.Computed() ? static_cast<double>(limit.value.carbonPotential)
                                              : std::numeric_limits<double>::infinity();
    sootCache_[sootNext_] = {halfDegrees, gas.co, gas.alloy, potential};
    sootNext_ = (sootNext_ + 1) % sootCache_.size();
    sootCached_ = std::min(sootCached_ + 1, sootCache_.size());
    return potential;
}

void CaseSimulation::Hold(double seconds, double celsius, std::optional<double> potential, const SootGas& gas) {
    // Cut at the times asked for, where the case is kept.
    const std::vector<double>& times = settings_.snapshotTimes;
    while (nextSnapshot_ < times.size() && elapsed_ + seconds >= times[nextSnapshot_]) {
        const double part = times[nextSnapshot_] - elapsed_;
        HoldUntilSnapshots(part, celsius, potential, gas);
        seconds -= part;
        solver_.Flush();
        snapshots_.push_back({times[nextSnapshot_], solver_.DepthTo(settings_.limit), solver_.SurfaceCarbon(),
                              solver_.MassIntake(), solver_.Profile()});
        ++nextSnapshot_;
    }
    HoldUntilSnapshots(seconds, celsius, potential, gas);
}

void CaseSimulation::HoldUntilSnapshots(double seconds, double celsius, std::optional<double> potential,
                                        const SootGas& gas) {
    // A long step is looked at every ten minutes, so that a warning says
    // when it began.
    constexpr double Look = 600.0;
    while (seconds > Look * 1.5) {
        HoldPart(Look, celsius, potential, gas);
        seconds -= Look;
    }
    HoldPart(seconds, celsius, potential, gas);
}

void CaseSimulation::HoldPart(double seconds, double celsius, std::optional<double> potential, const SootGas& gas) {
    if (!(seconds > 0)) return;
    SurfaceConditions conditions{celsius, SurfaceKind::Closed, 0};
    if (potential) {
        conditions.kind = settings_.saturated ? SurfaceKind::Saturated : SurfaceKind::Transfer;
        conditions.potential = *potential;
        const double soot = SootPotential(celsius, gas);
        if (*potential > soot && (!soot_ || *potential - soot > sootPotential_ - sootLimit_)) {
            if (!soot_) sootAt_ = elapsed_;
            soot_ = true;
            sootPotential_ = *potential;
            sootLimit_ = soot;
            sootCelsius_ = celsius;
            sootGas_ = gas;
        }
    }
    const double lowest = AusteniteLowestCelsius(settings_.model.coreCarbon);
    if (celsius < lowest) {
        if (coldSeconds_ == 0) {
            coldFrom_ = elapsed_;
            coldest_ = celsius;
        }
        coldSeconds_ += seconds;
        coldest_ = std::min(coldest_, celsius);
    }
    const double partStart = elapsed_;
    solver_.Advance(seconds, conditions);
    elapsed_ += seconds;
    if (solver_.Steps() != checkedSteps_) {
        checkedSteps_ = solver_.Steps();
        const double surface = solver_.SurfaceCarbon();
        const double acm = AusteniteCarbonLimit(celsius);
        if (surface > acm + 1e-9 && (!carbides_ || surface - acm > carbideSurface_ - carbideLimit_)) {
            if (!carbides_) carbideAt_ = partStart;
            carbides_ = true;
            carbideSurface_ = surface;
            carbideLimit_ = acm;
            carbideCelsius_ = celsius;
        }
        if (settings_.wantedDepth && !reachedAt_) {
            // Between the last look and this one, as the depth grew.
            const double depth = solver_.DepthTo(settings_.limit), now = solver_.Elapsed();
            if (depth >= *settings_.wantedDepth) {
                const double share = depth > lookDepth_ ? (*settings_.wantedDepth - lookDepth_) / (depth - lookDepth_) : 1.0;
                reachedAt_ = lookTime_ + (now - lookTime_) * share;
            }
            lookDepth_ = depth;
            lookTime_ = now;
        }
    }
}

CaseReport CaseSimulation::Finish() {
    solver_.Flush();
    const char decimal = settings_.decimalSymbol;
    CaseReport report;
    report.surface = solver_.SurfaceCarbon();
    report.depth = solver_.DepthTo(settings_.limit);
    report.massIntake = solver_.MassIntake();
    report.limit = settings_.limit;
    report.elapsed = solver_.Elapsed();
    report.throughCore = solver_.ReachesCore(settings_.limit);
    report.profile = solver_.Profile();
    if (settings_.wantedDepth && !reachedAt_ && report.depth >= *settings_.wantedDepth) reachedAt_ = report.elapsed;
    report.wantedReachedAt = reachedAt_;
    report.snapshots = snapshots_;
    auto temperature = [&](double celsius) { return CaseTemperatureOf(celsius, decimal, settings_.fahrenheit); };
    if (carbides_)
        report.warnings.push_back(SurfaceAboveAusteniteText(carbideSurface_, carbideLimit_,
                                                            temperature(carbideCelsius_), carbideAt_, decimal));
    if (soot_)
        report.warnings.push_back(
            settings_.windowWords
                ? PotentialAboveSootNotedText(sootPotential_, sootLimit_, temperature(sootCelsius_), sootGas_.co,
                                              sootGas_.coAssumed ? FieldAssumedCoNote() : "", sootAt_, decimal)
                : PotentialAboveSootText(sootPotential_, sootLimit_, temperature(sootCelsius_), sootGas_.co,
                                         sootGas_.coAssumed, sootAt_, decimal));
    if (coldSeconds_ > 0)
        report.warnings.push_back(BelowAusteniteText(temperature(AusteniteLowestCelsius(settings_.model.coreCarbon)),
                                                     settings_.model.coreCarbon, coldSeconds_, temperature(coldest_),
                                                     coldFrom_, decimal));
    return report;
}

} // namespace kilnwise::atmosphere
