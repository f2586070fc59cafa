#pragma once
// One run of the case view, as plain values: the field texts in, the case
// (or the plan) out, each failure beside its field in the engine's words.
// RunCaseJob computes what `kilnwise-calc case` computes for the same
// texts; it runs on a worker (CaseRunner) and in the tests as is.

#include "atmosphere/carburizing/case_inputs.h"
#include "atmosphere/carburizing/case_progress.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/carburizing/case_simulation.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <vector>

namespace kilnwise::workbench {

struct CaseStepTexts {
    std::string duration, temperature, potential;
    // The duration (s) the plan gave, kept exact while the text is the one
    // the plan wrote.
    std::optional<double> exactSeconds;
};

struct CasePlanTexts {
    std::string surface, temperature, boost;  // the wanted depth is CaseInputTexts::depth
};

enum class CasePlanField { Depth, Surface, Temperature, Boost };

// A log processed (or followed) in the log view, read again for its case
// with the same mapping.
struct CaseLogSource {
    std::string path;  // UTF-8
    std::optional<char> separator;
    atmosphere::ColumnChoice columns;
    // From the log view's rows: the log's clock (x from the first row's
    // time at timeOrigin) and the conditions of its last good row.
    bool xIsTime = false;
    double timeOrigin = 0;
    bool timeHasDate = false;
    std::optional<atmosphere::PresentConditions> present;
    double spanSeconds = 0;  // from the first row's time to the last's
};

struct CaseJob {
    atmosphere::CaseInputTexts inputs;
    std::vector<CaseStepTexts> steps;
    std::optional<CasePlanTexts> plan;  // plan first, then the planned cycle's case
    // The times of the plan the steps still hold unchanged (s), said with
    // its case as `case plan` says them.
    std::optional<double> plannedBoost, plannedDiffuse;
    std::optional<CaseLogSource> log;  // the case from the log, not the recipe
    NumberFormat format;
    bool fahrenheit = false;  // the user reads temperatures in degrees F: the warnings say them so
};

struct CaseOutcome {
    atmosphere::CaseInputsRead inputs;
    std::string recipeFailure;  // the engine's, naming the step and its field
    std::vector<std::pair<CasePlanField, std::string>> planFieldFailures;
    std::string planFailure;    // the wanted case cannot be reached, said why
    std::optional<double> boostSeconds, diffuseSeconds;  // planned
    std::vector<CaseStepTexts> plannedSteps;  // the plan's cycle as the table shows it
    std::optional<atmosphere::CaseReport> report;   // the case
    std::optional<atmosphere::CaseReport> history;  // the same with its depth over time
    std::string historyTimes;  // the snapshot times as `--at` takes them
    std::optional<double> lastGasCelsius;  // the last gas step's temperature
    std::string caseFailure;   // a finished case with no case to the limit
    // From a log: its failure (refused), what was assumed or bridged, and
    // when the wanted depth is reached at the conditions now.
    bool fromLog = false;
    std::string logFailure;
    std::vector<std::string> logNotices;
    std::uint64_t logRows = 0;
    std::optional<atmosphere::DepthForecast> forecast;
    std::string forecastClock;  // the log's clock time it is reached at
};

CaseOutcome RunCaseJob(const CaseJob& job);

// The recipe's text as `--recipe` takes it, "2h 925C 1.10; 1.5h 925C 0.80".
std::string RecipeText(const std::vector<CaseStepTexts>& steps);

} // namespace kilnwise::workbench

namespace kilnwise::workbench {
// The case's figures in the lines `kilnwise-calc case` prints them (the
// planned times first for a plan), in the format's decimal symbol.
std::string CaseFiguresText(const CaseOutcome& outcome, char decimalSymbol);
} // namespace kilnwise::workbench
