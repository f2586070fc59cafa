#include "atmosphere/run_report/run_report.h"

#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/run_report/row_fan_out.h"
#include "atmosphere/run_report/sha256.h"
#include "atmosphere/wording/results/run_report_text.h"

#include <array>
#include <exception>

namespace kilnwise::atmosphere {

namespace {

// The log's bytes on their way to the pipeline, each one fed to the digest.
class DigestingSource : public ByteSource {
public:
    explicit DigestingSource(ByteSource& source) : source_(source) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t read = source_.Read(buffer, size);
        digest_.Update(std::string_view(buffer, read));
        return read;
    }
    // The rest of the log, which a run that ended early left unread.
    void ReadToEnd() {
        std::array<char, 64 * 1024> buffer;
        while (Read(buffer.data(), buffer.size()) > 0) {
        }
    }
    std::string HexDigest() { return digest_.HexDigest(); }

private:
    ByteSource& source_;
    Sha256 digest_;
};

class DiscardingSink : public ByteSink {
public:
    void Write(std::string_view) override {}
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

} // namespace

RunReport RunLogReport(ByteSource& source, const RunReportRequest& request) {
    RunReport report;
    report.logName = request.logName;
    StatisticsCollector statistics(request.statistics);
    // The report's chart draws none of the inputs' columns.
    LogChartCollector chart(false);
    std::vector<RowSink*> sinks = {&statistics};
    if (request.withChart) sinks.push_back(&chart);
    RowFanOut fanOut(sinks);

    DigestingSource digesting(source);
    DiscardingSink discard;
    BatchOptions options = request.options;
    options.rowSink = &fanOut;
    report.outcome = RunBatchPipeline(digesting, discard, options);
    statistics.Finish();
    report.notices = LinesOf(report.outcome.notices);
    if (report.outcome.status == LogStatus::Failed || report.outcome.status == LogStatus::Cancelled) {
        report.failure = report.notices.empty() ? std::string("the log could not be read") : report.notices.back();
        return report;
    }
    if (!statistics.problem().empty()) {
        report.failure = statistics.problem();
        return report;
    }
    try {
        digesting.ReadToEnd();
    } catch (const std::exception& error) {
        report.failure = error.what();
        return report;
    }
    report.checksum = digesting.HexDigest();
    report.mapping = statistics.mapping();
    for (const auto* band : {&request.statistics.carbonBand, &request.statistics.temperatureBand}) {
        if (*band) report.bands.push_back(BandText(**band, statistics.temperatureSetpointUnit(), request.format));
    }
    if (const auto& stretch = request.statistics.stretch) {
        report.bands.push_back(stretch->kind == StretchChoice::Kind::Rows
                                   ? RowStretchText(stretch->firstRow, stretch->lastRow)
                                   : TimeStretchText(stretch->from, stretch->to, request.format));
    }
    if (report.outcome.rows == 0) report.notes.push_back(NoRowsText());
    report.figures = FiguresOf(statistics, request.format, report.notes);
    report.carbonOut = statistics.statistics().run().carbonOut;
    report.temperatureOut = statistics.statistics().run().temperatureOut;
    if (request.withChart) report.chart = chart.Snapshot();
    return report;
}

} // namespace kilnwise::atmosphere
