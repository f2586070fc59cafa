#include "workbench/casework/case_job.h"

#include "atmosphere/carburizing/case_outputs.h"
#include "atmosphere/carburizing/case_log.h"
#include "atmosphere/carburizing/case_plan.h"
#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/files/input_file.h"
#include "atmosphere/files/log_file.h"
#include "atmosphere/log/worker_count.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/carburizing/case_quantities.h"
#include "atmosphere/carburizing/recipe.h"
#include "atmosphere/wording/case_depth_text.h"
#include "atmosphere/wording/quoted.h"

#include <algorithm>
#include <cerrno>
#include <future>
#include <thread>

namespace kilnwise::workbench {

using namespace atmosphere;

std::string RecipeText(const std::vector<CaseStepTexts>& steps) {
    std::string text;
    for (const CaseStepTexts& step : steps) {
        if (!text.empty()) text += "; ";
        text += step.duration + " " + step.temperature + " " + step.potential;
    }
    return text;
}

namespace {

// The plan of the command line's `case plan` for the texts; fills the
// outcome's planned times and steps, or its failures.
void Plan(const CaseJob& job, const CaseSettings& settings, CaseOutcome& out) {
    const NumberFormat format = job.format;
    const CasePlanTexts& texts = *job.plan;
    PlanRequest plan;
    plan.model = settings.model;
    plan.saturated = settings.saturated;
    plan.limit = settings.limit;
    plan.fahrenheit = settings.fahrenheit;
    plan.windowWords = settings.windowWords;
    auto need = [&](CasePlanField field, const std::string& text, const CaseQuantity& quantity, double& into) {
        if (text.empty())
            out.planFieldFailures.push_back({field, "a plan needs it"});
        else if (!quantity.Read())
            out.planFieldFailures.push_back({field, quantity.error});
        else
            into = quantity.value;
    };
    if (!settings.wantedDepth) {
        if (job.inputs.depth.empty()) out.planFieldFailures.push_back({CasePlanField::Depth, "a plan needs it"});
    } else {
        plan.depth = *settings.wantedDepth;
    }
    need(CasePlanField::Surface, texts.surface, ReadCarbon(texts.surface, format), plan.surface);
    need(CasePlanField::Boost, texts.boost, ReadCarbon(texts.boost, format), plan.boost);
    need(CasePlanField::Temperature, texts.temperature, ReadCaseTemperature(texts.temperature, format), plan.celsius);
    if (out.planFieldFailures.empty() && plan.celsius > HighestCaseCelsius)
        out.planFieldFailures.push_back({CasePlanField::Temperature, Quoted(texts.temperature) +
                                                                         " is above 1148 degrees C, where a carburized surface melts"});
    if (!out.planFieldFailures.empty() || !settings.wantedDepth) return;
    const PlanOutcome planned = PlanCycle(plan, format.decimalSymbol);
    if (!planned.boostSeconds) {
        out.planFailure = planned.failure;
        return;
    }
    out.boostSeconds = planned.boostSeconds;
    out.diffuseSeconds = planned.diffuseSeconds;
    const char d = format.decimalSymbol;
    out.plannedSteps.push_back({CaseFigure(*planned.boostSeconds / 3600, 4, d) + "h", texts.temperature, texts.boost,
                                planned.boostSeconds});
    if (*planned.diffuseSeconds > 0)
        out.plannedSteps.push_back({CaseFigure(*planned.diffuseSeconds / 3600, 4, d) + "h", texts.temperature,
                                    texts.surface, planned.diffuseSeconds});
}

// The case from a log as `kilnwise-calc case LOG` reads it: the batch
// pipeline with the log view's mapping, every row held to the next one.
CaseLogOutcome RunLog(const CaseLogSource& log, const CaseSettings& settings) {
    BatchOptions options;
    options.separator = log.separator;
    options.columns = log.columns;
    // Two readings of the log run at once: each on at most three workers.
    options.workerThreads = std::min(WorkerCount(std::nullopt, std::nullopt), 3U);
    // Opened as a followed log (the logger may still be writing it): a half
    // written last line is a held row, and the view says so.
    const Outcome<int> fd = OpenLogDescriptor(log.path, Quoted(log.path), LogOpening::Followed);
    if (!fd) {
        CaseLogOutcome failed;
        failed.failure = FailureText(fd.Fault());
        return failed;
    }
    DescriptorSource source(*fd, Quoted(log.path));
    CaseLogOutcome outcome = RunCaseLog(source, options, CaseLogRequest{settings, {}, std::nullopt, {}});
    CloseInputFile(*fd);
    return outcome;
}

void CaseFromLog(const CaseJob& job, const CaseSettings& settings, CaseOutcome& out) {
    const CaseLogSource& log = *job.log;
    out.fromLog = true;
    if (log.path.empty()) {
        out.logFailure = "no log is processed or followed in the log view yet: open one there and process or follow it";
        return;
    }
    // The depth over time is a second reading of the log with snapshots
    // (the figures are those of the reading without, as the command line
    // prints them): both at once, on two threads. The log's time span is
    // the log view's, the snapshots' times are fixed before either runs.
    CaseSettings sampled = settings;
    sampled.snapshotTimes = DepthHistoryTimes(log.spanSeconds);
    auto history = std::async(std::launch::async, [&log, &sampled] { return RunLog(log, sampled); });
    CaseLogOutcome plain = RunLog(log, settings);
    CaseLogOutcome sampledOutcome = history.get();
    if (!plain.report) {
        out.logFailure = plain.failure;
        return;
    }
    out.logNotices = plain.notices;
    out.logRows = plain.rows;
    out.report = plain.report;
    if (out.report->surface <= out.report->limit)
        out.caseFailure = "the limit " + CaseFigure(out.report->limit, 3, job.format.decimalSymbol) +
                          " %C lies above the surface carbon at the end, " +
                          CaseFigure(out.report->surface, 3, job.format.decimalSymbol) +
                          " %C: the load has no case to that limit";
    out.historyTimes = DepthHistoryTimesText(sampled.snapshotTimes);
    if (sampledOutcome.report) out.history = sampledOutcome.report;
    if (log.present) {
        out.lastGasCelsius = log.present->celsius;
        out.forecast = ForecastWantedDepth(settings, *out.report, *log.present);
        if (out.forecast->after && log.xIsTime)
            out.forecastClock = LogClockText(log.timeOrigin + out.report->elapsed + *out.forecast->after, log.timeHasDate);
    }
}

} // namespace

CaseOutcome RunCaseJob(const CaseJob& job) {
    CaseOutcome out;
    out.inputs = ReadCaseInputs(job.inputs, job.format);
    if (!out.inputs.Read()) return out;
    CaseSettings settings = out.inputs.settings;
    settings.fahrenheit = job.fahrenheit;
    if (job.log) {
        CaseFromLog(job, settings, out);
        return out;
    }
    std::vector<CaseStepTexts> steps = job.steps;
    out.boostSeconds = job.plannedBoost;
    out.diffuseSeconds = job.plannedDiffuse;
    if (job.plan) {
        Plan(job, settings, out);
        if (!out.boostSeconds) return out;
        steps = out.plannedSteps;
    }
    if (steps.empty()) {
        out.recipeFailure = "the recipe has no step: add one (a duration, a temperature, a carbon potential or 'closed')";
        return out;
    }
    Recipe recipe = ParseRecipe(RecipeText(steps), job.format);
    if (!recipe.error.empty()) {
        out.recipeFailure = recipe.error;
        return out;
    }
    if (recipe.steps.size() != steps.size()) {
        out.recipeFailure = "a step of the recipe is blank: fill it or remove it";
        return out;
    }
    double total = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].exactSeconds) recipe.steps[i].seconds = *steps[i].exactSeconds;
        total += recipe.steps[i].seconds;
        if (recipe.steps[i].potential) out.lastGasCelsius = recipe.steps[i].celsius;
    }
    out.report = SimulateRecipeCase(recipe, settings);
    if (out.report->surface <= out.report->limit) {
        out.caseFailure = "the limit " + CaseFigure(out.report->limit, 3, job.format.decimalSymbol) +
                          " %C lies above the surface carbon at the end, " +
                          CaseFigure(out.report->surface, 3, job.format.decimalSymbol) +
                          " %C: the load has no case to that limit";
    }
    CaseSettings sampled = settings;
    sampled.snapshotTimes = DepthHistoryTimes(total);
    out.historyTimes = DepthHistoryTimesText(sampled.snapshotTimes);
    out.history = SimulateRecipeCase(recipe, sampled);
    return out;
}

std::string CaseFiguresText(const CaseOutcome& outcome, char d) {
    if (!outcome.report) return {};
    // As kilnwise-calc case prints them.
    return CaseFiguresLines(*outcome.report, d, outcome.boostSeconds, outcome.diffuseSeconds);
}

} // namespace kilnwise::workbench
