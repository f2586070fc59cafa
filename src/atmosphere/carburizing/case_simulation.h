#pragma once
// A load's case from the conditions it saw, interval by interval (a
// recipe's steps or a log's rows), with what a metallurgist must be told:
// a surface above the austenite's carbon limit (carbides), a potential
// above the soot limit, times below the austenite range. The figures at
// the end: the depth to the limit, the surface carbon, the mass intake,
// the profile, and when the depth first reached a wanted depth.

#include "atmosphere/carburizing/case_solver.h"
#include "atmosphere/gas/furnace_gas.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

struct CaseSettings {
    CaseModel model;
    bool saturated = false;  // every gas step holds Cs = Cp
    double limit = 0.35;     // %C
    std::optional<double> wantedDepth;  // m: say when the depth first reached it
    // Times from the start (s, ascending) at which the case is kept as
    // well as at the end.
    std::vector<double> snapshotTimes;
    char decimalSymbol = '.';
    // The warnings' temperatures in degrees F, for a window whose user
    // reads them so; else in degrees C.
    bool fahrenheit = false;
    // The warnings name the window's fields, not the command line's flags.
    bool windowWords = false;
};

// The gas beside the carbon potential, for its soot limit.
struct SootGas {
    double co = 0.20;
    bool coAssumed = true;
    gas::AlloyChoice alloy;
};

// The case at a time asked for.
struct CaseSnapshot {
    double time = 0;  // s from the start
    double depth = 0, surface = 0, massIntake = 0;
    std::vector<ProfilePoint> profile;
};

struct CaseReport {
    double depth = 0;          // m
    double surface = 0;        // %C
    double massIntake = 0;     // g/m2
    double limit = 0;          // %C
    double elapsed = 0;        // s
    bool throughCore = false;
    std::optional<double> wantedReachedAt;  // s
    std::vector<ProfilePoint> profile;
    std::vector<CaseSnapshot> snapshots;  // those reached, in time order
    std::vector<std::string> warnings;  // outside where the model holds: said, exit 5
};

class CaseSimulation {
public:
    explicit CaseSimulation(const CaseSettings& settings);

    void StartFrom(const std::vector<ProfilePoint>& profile) { solver_.StartFrom(profile); }
    // Holds the conditions for seconds; no potential: closed.
    void Hold(double seconds, double celsius, std::optional<double> potential, const SootGas& gas);
    double Elapsed() const { return elapsed_; }
    CaseReport Finish();

private:
    double SootPotential(double celsius, const SootGas& gas);
    void HoldPart(double seconds, double celsius, std::optional<double> potential, const SootGas& gas);
    void HoldUntilSnapshots(double seconds, double celsius, std::optional<double> potential, const SootGas& gas);

    CaseSettings settings_;
    CaseSolver solver_;
    double elapsed_ = 0;
    std::size_t checkedSteps_ = 0;
    std::optional<double> reachedAt_;
    std::size_t nextSnapshot_ = 0;
    std::vector<CaseSnapshot> snapshots_;
    double lookDepth_ = 0, lookTime_ = 0;  // the depth at the last look

    // The warnings, each said once with its worst and first figures.
    bool carbides_ = false;
    double carbideSurface_ = 0, carbideLimit_ = 0, carbideCelsius_ = 0, carbideAt_ = 0;
    bool soot_ = false;
    double sootPotential_ = 0, sootLimit_ = 0, sootCelsius_ = 0, sootAt_ = 0;
    SootGas sootGas_;
    double coldSeconds_ = 0, coldest_ = 0, coldFrom_ = 0;

    // The soot limits asked lately, by temperature to the half degree:
    // a log's noise walks between a few of them.
    struct SootEntry {
        long halfDegrees = 0;
        double co = 0;
        gas::AlloyChoice alloy;
        double potential = 0;
    };
    std::array<SootEntry, 16> sootCache_{};
    std::size_t sootCached_ = 0, sootNext_ = 0;
};

} // namespace kilnwise::atmosphere
