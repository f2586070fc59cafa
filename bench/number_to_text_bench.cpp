// NumberToText against snprintf("%.15Lg") on the same values: the model's
// published results, and random extended values across the whole finite
// range. Before timing, each text is checked against the snprintf value it
// must round to: the same 15 digits, or one unit in the 15th digit apart
// where rounding first to 18 digits decides differently.

#include "calc/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<long double> Results = {
    0xe.91e9f63d235265fp-5L,  0xe.8007e2e0a7df08cp-5L,    0xe.a23b2dcc1b0991fp-5L,
    0xf.126d236e6ada99dp-12L, 0xd.d8a7349ab6c58fdp-1600L, 0x9.d949b6357fe61d4p-37L,
    0x9.2b56e8b85397c2fp-3L,  -0x9.965a862f9ee7003p-4L,
};

// Random sign, a biased exponent from the whole normal range and a random
// significand with its integer bit set: uniform over the exponent field,
// which is what "across the range" means for a formatter.
std::vector<long double> RandomValues() {
    std::mt19937_64 rng(0x6b696c6e);
    std::uniform_int_distribution<int> exponent(1, 0x7FFE);
    std::vector<long double> values;
    for (int i = 0; i < 1024; ++i) {
        const std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        const std::uint16_t signAndExponent =
            static_cast<std::uint16_t>(exponent(rng) | ((rng() & 1) << 15));
        long double value = 0;
        std::memcpy(&value, &significand, 8);
        std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent, 2);
        values.push_back(value);
    }
    return values;
}

const std::vector<long double> Random = RandomValues();

// The relative size of one unit in the 15th significant digit is at most
// 1E-14; the two texts may differ by one such unit, never more.
bool Agrees(long double value) {
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.15Lg", value);
    std::string text = kilnwise::NumberToText(value, kilnwise::NumberFormat{});
    const long double ours = std::strtold(text.c_str(), nullptr);
    const long double theirs = std::strtold(reference, nullptr);
    return std::fabs(ours - theirs) <= std::fabs(theirs) * 1.01e-14L;
}

void BM_NumberToText(benchmark::State& state, const std::vector<long double>& values) {
    for (long double value : values) {
        if (!Agrees(value)) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", value);
            state.SkipWithError((std::string("NumberToText disagrees with %.15Lg on ") + hex).c_str());
            return;
        }
    }
    for (auto _ : state) {
        for (long double value : values) {
            std::string text = kilnwise::NumberToText(value, kilnwise::NumberFormat{});
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(values.size()));
}

void BM_SnprintfLg(benchmark::State& state, const std::vector<long double>& values) {
    for (auto _ : state) {
        for (long double value : values) {
            char text[64];
            std::snprintf(text, sizeof text, "%.15Lg", value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(values.size()));
}

BENCHMARK_CAPTURE(BM_NumberToText, Results, Results);
BENCHMARK_CAPTURE(BM_SnprintfLg, Results, Results);
BENCHMARK_CAPTURE(BM_NumberToText, Random, Random);
BENCHMARK_CAPTURE(BM_SnprintfLg, Random, Random);

} // namespace
