// TextToNumber against glibc's strtold on the same texts: the four start-up
// texts a refresh reads, and a mixed set of signs, fractions, exponents and
// long digit strings. Every text has at most 19 digits and a decimal
// exponent within +-27, where both give the nearest extended value, so each
// result is checked against strtold bit for bit before timing.

#include "calc/number_text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Realistic = {"0.15", "1049", "800", ".315"};

const std::vector<std::string> Mixed = {
    "0.15",         "1049",        "-273.15",      " 42 ",         "+820.7",
    "1.5e+3",       "6.02214076E23", "1E-27",      "0.000123456",  "-0.599207424320349",
    "9999999999999999999", "123456789.0123456789", ".5", "7.", "-0",
    "3.792E-11",
};

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

template <typename Convert>
void Run(benchmark::State& state, const std::vector<std::string>& texts, Convert convert) {
    for (const std::string& text : texts) {
        if (!SameBits(kilnwise::TextToNumber(text, kilnwise::NumberFormat{}), std::strtold(text.c_str(), nullptr))) {
            state.SkipWithError(("TextToNumber and strtold differ on '" + text + "'").c_str());
            return;
        }
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            long double value = convert(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(texts.size()));
}

long double ViaKilnwise(const std::string& text) { return kilnwise::TextToNumber(text, kilnwise::NumberFormat{}); }
long double ViaStrtold(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

void BM_TextToNumber_Realistic(benchmark::State& state) { Run(state, Realistic, ViaKilnwise); }
void BM_Strtold_Realistic(benchmark::State& state) { Run(state, Realistic, ViaStrtold); }
void BM_TextToNumber_Mixed(benchmark::State& state) { Run(state, Mixed, ViaKilnwise); }
void BM_Strtold_Mixed(benchmark::State& state) { Run(state, Mixed, ViaStrtold); }

BENCHMARK(BM_TextToNumber_Realistic);
BENCHMARK(BM_Strtold_Realistic);
BENCHMARK(BM_TextToNumber_Mixed);
BENCHMARK(BM_Strtold_Mixed);

} // namespace
