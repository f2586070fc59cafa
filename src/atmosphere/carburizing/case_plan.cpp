#include "atmosphere/carburizing/case_plan.h"
#include "atmosphere/carburizing/case_temperature.h"

#include "atmosphere/carburizing/austenite_range.h"
#include "atmosphere/carburizing/recipe.h"
#include "atmosphere/wording/case_depth_text.h"
#include "atmosphere/wording/case_field_text.h"

#include <algorithm>
#include <cmath>

namespace kilnwise::atmosphere {

namespace {

constexpr double DiffuseChunk = 60.0;        // s, between looks at the profile
constexpr double LongestPlan = LongestRecipeSeconds;

struct Trial {
    bool ended = false;  // the diffuse brought the case to the wanted surface
    double diffuse = 0, depth = 0, surface = 0, mass = 0;
};

double MostCarbon(const CaseSolver& solver) {
    double most = 0;
    for (const ProfilePoint& p : solver.Profile()) most = std::max(most, p.carbon);
    return most;
}

Trial Simulate(const PlanRequest& r, double boostSeconds) {
    CaseSolver solver(r.model);
    const SurfaceKind kind = r.saturated ? SurfaceKind::Saturated : SurfaceKind::Transfer;
    solver.Advance(boostSeconds, {r.celsius, kind, r.boost});
    solver.Flush();
    Trial trial;
    const double ceiling = r.surface + PlanSurfaceTolerance;
    double before = MostCarbon(solver);
    double depthBefore = solver.DepthTo(r.limit), surfaceBefore = solver.SurfaceCarbon();
    if (before <= ceiling) {
        trial = {true, 0, depthBefore, surfaceBefore, solver.MassIntake()};
        return trial;
    }
    while (solver.Elapsed() - boostSeconds < LongestPlan) {
        solver.Advance(DiffuseChunk, {r.celsius, kind, r.surface});
        solver.Flush();
        const double now = MostCarbon(solver);
        const double depth = solver.DepthTo(r.limit), surface = solver.SurfaceCarbon();
        if (now <= ceiling) {
            // The moment between the two looks at which the excess reached the ceiling.
            const double share = before > now ? (before - ceiling) / (before - now) : 1.0;
            trial.ended = true;
            trial.diffuse = solver.Elapsed() - boostSeconds - DiffuseChunk * (1 - share);
            trial.depth = depthBefore + (depth - depthBefore) * share;
            trial.surface = surfaceBefore + (surface - surfaceBefore) * share;
            trial.mass = solver.MassIntake();
            return trial;
        }
        before = now;
        depthBefore = depth;
        surfaceBefore = surface;
    }
    return trial;
}

} // namespace

PlanOutcome PlanCycle(const PlanRequest& r, char decimal) {
    PlanOutcome outcome;
    const double acm = AusteniteCarbonLimit(r.celsius);
    if (r.surface > acm) {
        outcome.failure = "the wanted surface " + CaseFigure(r.surface, 3, decimal) + " %C is more carbon than austenite holds at " +
                          CaseTemperatureOf(r.celsius, decimal, r.fahrenheit).Text() + " (" + CaseFigure(acm, 3, decimal) +
                          " %C, the Acm line): the case cannot be reached";
        return outcome;
    }
    if (r.boost <= r.surface + PlanSurfaceTolerance) {
        outcome.failure = r.windowWords ? FieldBoostNotAboveSurfaceText(r.boost, r.surface, decimal)
                                        : BoostNotAboveSurfaceText(r.boost, r.surface, "give --boost above it", decimal);
        return outcome;
    }
    if (r.limit >= r.surface) {
        outcome.failure = "the limit " + CaseFigure(r.limit, 3, decimal) + " %C lies at or above the wanted surface " +
                          CaseFigure(r.surface, 3, decimal) + " %C: no depth has that case";
        return outcome;
    }
    // Regula falsi (Illinois) on the boost time, the depth rising with it.
    auto f = [&](double boost, Trial& trial) {
        trial = Simulate(r, boost);
        ++outcome.simulations;
        return trial.depth - r.depth;
    };
    double lo = 60.0, hi = 3600.0;
    Trial tlo, thi;
    double flo = f(lo, tlo);
    if (flo > 0) {
        outcome.failure = "the wanted depth " + CaseFigure(r.depth * 1e3, 3, decimal) +
                          " mm is reached with less than a minute of boost: plan a single step at the wanted "
                          "surface instead";
        return outcome;
    }
    double fhi = f(hi, thi);
    while (fhi < 0 && thi.ended && hi < LongestPlan) {
        lo = hi;
        flo = fhi;
        tlo = thi;
        hi = std::min(hi * 2, LongestPlan);
        fhi = f(hi, thi);
    }
    if (!thi.ended) {
        outcome.failure = "after a boost of " + CaseDuration(hi, decimal) +
                          " the diffuse does not bring the case down to the wanted surface within 2000 h: the case "
                          "cannot be reached";
        return outcome;
    }
    if (fhi < 0) {
        outcome.failure = "the wanted depth " + CaseFigure(r.depth * 1e3, 3, decimal) +
                          " mm is not reached within 2000 h of boost: the case cannot be reached";
        return outcome;
    }
    int side = 0;
    Trial t = thi;
    for (int iteration = 0; iteration < 60; ++iteration) {
        double mid = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(mid > lo && mid < hi)) mid = 0.5 * (lo + hi);
        const double fm = f(mid, t);
        if (std::abs(fm) <= 1e-3 * r.depth || hi - lo < 1.0) {
            outcome.boostSeconds = mid;
            outcome.diffuseSeconds = t.diffuse;
            outcome.depth = t.depth;
            outcome.surface = t.surface;
            outcome.massIntake = t.mass;
            return outcome;
        }
        if (fm < 0) {
            lo = mid;
            flo = fm;
            if (side == -1) fhi /= 2;
            side = -1;
        } else {
            hi = mid;
            fhi = fm;
            if (side == 1) flo /= 2;
            side = 1;
        }
    }
    outcome.failure = "the boost time did not settle on the wanted depth; the case cannot be planned";
    return outcome;
}

} // namespace kilnwise::atmosphere
