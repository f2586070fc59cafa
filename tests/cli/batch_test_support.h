#pragma once
// In-memory input and output for the batch pipeline, and the carbon
// potential text a row should get, computed on its own.

#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "atmosphere/log/log_pipeline.h"
#include "cli/commands/calculate.h"
#include "support/number_formats.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace kilnwise::cli::testing {

// Hands out its text at most readSize bytes per call, so that records and
// quotes straddle the reads.
class TextSource : public ByteSource {
public:
    TextSource(std::string_view text, std::size_t readSize) : text_(text), readSize_(readSize) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, readSize_, text_.size()});
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }

private:
    std::string_view text_;
    std::size_t readSize_;
};

class TextSink : public ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// NumberToText of a single computation; an empty text stands for the
// window's start-up value of that input, in format.
inline std::string ExpectedResult(std::string_view probe = {}, std::string_view temp = {}, std::string_view co = {},
                                  int alloyIndex = 0, std::string_view percent = {}, NumberFormat format = Point) {
    CalculationRequest startup;
    for (std::string* text : {&startup.alloyPercent, &startup.probeVoltage, &startup.temperature, &startup.coPressure}) {
        std::replace(text->begin(), text->end(), '.', format.decimalSymbol);
    }
    auto orStartup = [](std::string_view text, const std::string& value) {
        return text.empty() ? std::string_view(value) : text;
    };
    return NumberToText(ComputeCarbonPotential(alloyIndex, orStartup(percent, startup.alloyPercent),
                                               orStartup(probe, startup.probeVoltage),
                                               orStartup(temp, startup.temperature), orStartup(co, startup.coPressure), format), format);
}

} // namespace kilnwise::cli::testing
