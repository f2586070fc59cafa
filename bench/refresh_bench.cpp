// The window's full refresh on the start-up inputs (four conversions, the
// model, the result text), against the same work as a programmer would
// write it with glibc: strtold, expl and snprintf.

#include "calc/carbon_potential.h"
#include "calc/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string Percent = "0.15";
const std::string Probe = "1049";
const std::string Temp = "800";
const std::string Co = ".315";
constexpr int StartUpAlloy = 0;

std::string KilnwiseRefresh() {
    return kilnwise::NumberToText(kilnwise::ComputeCarbonPotential(StartUpAlloy, Percent, Probe, Temp, Co, kilnwise::NumberFormat{}), kilnwise::NumberFormat{});
}

// The model in long double with glibc's exponential; the 17 digits keep
// the text as informative as the window's 15.
void GlibcRefresh(char (&text)[64]) {
    const long double b = std::strtold(Percent.c_str(), nullptr);
    const long double q = kilnwise::AlloyFactor(StartUpAlloy, b);
    const long double e = std::strtold(Probe.c_str(), nullptr);
    const long double t = std::strtold(Temp.c_str(), nullptr);
    const long double p = std::strtold(Co.c_str(), nullptr);
    const long double x = (e - 820.7L) / ((t + 273.15L) * 0.04302L);
    const long double ex = expl(x);
    const long double result = (ex * 3.792L) / (ex + (324.3L * q) / p);
    std::snprintf(text, sizeof text, "%.17Le", result);
}

void BM_Refresh_Kilnwise(benchmark::State& state) {
    if (KilnwiseRefresh() != "0.455311757025905") {
        state.SkipWithError("start-up result is not 0.455311757025905");
        return;
    }
    for (auto _ : state) {
        std::string text = KilnwiseRefresh();
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Refresh_Kilnwise);

void BM_Refresh_Glibc(benchmark::State& state) {
    char text[64];
    GlibcRefresh(text);
    if (std::string(text).rfind("4.55311757025905", 0) != 0) {
        state.SkipWithError("glibc start-up result does not begin 4.55311757025905");
        return;
    }
    for (auto _ : state) {
        GlibcRefresh(text);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Refresh_Glibc);

// The model's share of a refresh: the four conversions and the arithmetic
// under its floating-point scope, without the result text.
void BM_ComputeCarbonPotential(benchmark::State& state) {
    if (kilnwise::NumberToText(kilnwise::ComputeCarbonPotential(StartUpAlloy, Percent, Probe, Temp, Co, kilnwise::NumberFormat{}), kilnwise::NumberFormat{}) !=
        "0.455311757025905") {
        state.SkipWithError("start-up result is not 0.455311757025905");
        return;
    }
    for (auto _ : state) {
        long double value = kilnwise::ComputeCarbonPotential(StartUpAlloy, Percent, Probe, Temp, Co, kilnwise::NumberFormat{});
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ComputeCarbonPotential);

} // namespace
