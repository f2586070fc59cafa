// kilnwise-calc report: the statistics of a hand-made log as CSV lines,
// the PDF's text (read back with pdftotext) holding the same figures, the
// failed rows with their lines and the log's checksum; a PDF that cannot be
// written leaves the old file as it was; arguments that make no report are
// refused with the reason.

#include "cli/commands/report.h"

#include "command_report.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kilnwise::cli;
using namespace kilnwise::cli::test_support;
using kilnwise::testing::ScratchFolder;
using kilnwise::testing::SmallDisk;

namespace fs = std::filesystem;

// 08:00 to 10:15, 1100 mV for an hour, 1150 mV for an hour, a failed row
// for a quarter of an hour.
const std::string HandLog =
    "time,probe_mv,temp_c\n"
    "2026-03-04 08:00:00,1100,925\n"
    "2026-03-04 08:30:00,1100,925\n"
    "2026-03-04 09:00:00,1150,925\n"
    "2026-03-04 10:00:00,n/a,925\n"
    "2026-03-04 10:15:00,1100,925\n";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output of a command line; the test fails when it cannot run.
[[maybe_unused]] std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}

struct Line {
    std::string quantity, value, unit;
};

std::vector<Line> CsvLines(const std::string& csv) {
    std::vector<Line> lines;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "quantity,value,unit");
    while (std::getline(in, line)) {
        const std::size_t first = line.find(','), second = line.find(',', first + 1);
        lines.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)});
    }
    return lines;
}

std::string ValueOf(const std::vector<Line>& lines, const std::string& quantity) {
    for (const Line& line : lines) {
        if (line.quantity == quantity) return line.value + (line.unit.empty() ? "" : " " + line.unit);
    }
    return "(missing)";
}

TEST(ReportCommand, TheStatisticsOfAHandMadeLogAsCsvLines) {
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", HandLog).string();
    const auto report = test_support::Run(RunReportCommand, {log, "--csv", "--band", "carbon=0.6:1.0", "--with", "soot-limit",
                                               "--stretch", "rows=2:3"});
    EXPECT_EQ(report.status, 3);  // as batch: a row failed
    const std::vector<Line> lines = CsvLines(report.out);
    EXPECT_EQ(ValueOf(lines, "start"), "2026-03-04T08:00:00");
    EXPECT_EQ(ValueOf(lines, "end"), "2026-03-04T10:15:00");
    EXPECT_EQ(ValueOf(lines, "duration"), "2.25 h");
    EXPECT_EQ(ValueOf(lines, "rows"), "5");
    EXPECT_EQ(ValueOf(lines, "failed_rows"), "1");
    // 1100 mV gives about 0.68 %C at 925 °C, 1150 mV about 1.39 %C: an
    // hour of each.
    EXPECT_EQ(ValueOf(lines, "time_in_band_carbon"), "1 h");
    EXPECT_EQ(ValueOf(lines, "time_out_of_band_carbon"), "1 h");
    EXPECT_EQ(ValueOf(lines, "time_above_soot_limit"), "1 h");
    EXPECT_EQ(ValueOf(lines, "stretch_duration"), "1.5 h");  // 08:30 until 10:00, the row after it
    EXPECT_EQ(ValueOf(lines, "stretch_rows"), "2");
    EXPECT_NE(ValueOf(lines, "min_carbon"), "(missing)");
    EXPECT_NE(report.err.find("line 5: probe: 'n/a'"), std::string::npos) << report.err;
}

// An elapsed-time log's start and end are hours of its own count, in the
// same quantity,value,unit lines; a marked row is said as taken or, for a
// probe fault, left out, and standard error says why.
TEST(ReportCommand, AnElapsedLogsStartAndEndAndItsMarkedRows) {
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", "Elapsed (min),probe_mv,temp_c\n"
                                                        "30,1100,925\n"
                                                        "60,-999,925\n"
                                                        "90,1100,650\n"
                                                        "165,1100,925\n").string();
    const auto report = test_support::Run(RunReportCommand, {log, "--csv"});
    const std::vector<Line> lines = CsvLines(report.out);
    EXPECT_NE(report.out.find("\nstart,0.5,h\nend,2.75,h\nduration,2.25,h\n"), std::string::npos) << report.out;
    EXPECT_EQ(ValueOf(lines, "end_day"), "(missing)");
    EXPECT_EQ(ValueOf(lines, "marked_rows_taken"), "1");
    EXPECT_EQ(ValueOf(lines, "marked_rows_left_out"), "1");
    EXPECT_NE(report.err.find("no date or time of day"), std::string::npos) << report.err;
    EXPECT_NE(report.err.find("marked_rows_left_out: a probe voltage below 0 or above 1400 mV"), std::string::npos)
        << report.err;
}

#ifdef KILNWISE_REPORT_PDF
// The PDF writer is a module the program loads; in this test program,
// which is not kilnwise-calc, it is the build tree's.
void UseTheBuiltReportModule() { setenv("KILNWISE_REPORT_MODULE", KILNWISE_REPORT_MODULE_PATH, 1); }

TEST(ReportCommand, ThePdfHoldsTheSameFiguresTheFailuresAndTheChecksum) {
    UseTheBuiltReportModule();
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", HandLog).string();
    const std::string pdf = (folder.Path() / "furnace.pdf").string();
    const std::vector<std::string_view> common = {log, "--band", "carbon=0.6:1.0", "--band", "temp=900:950"};
    std::vector<std::string_view> csvArguments = common, pdfArguments = common;
    csvArguments.push_back("--csv");
    pdfArguments.insert(pdfArguments.end(), {"--output", pdf});
    const auto csv = test_support::Run(RunReportCommand, csvArguments);
    const auto written = test_support::Run(RunReportCommand, pdfArguments);
    EXPECT_EQ(written.status, 3) << written.err;
    ASSERT_TRUE(fs::exists(pdf)) << written.err;
    EXPECT_TRUE(ReadAll(pdf).starts_with("%PDF-"));
    // pdftotext comes with poppler-utils, among the packages the tests need.
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    const std::vector<Line> lines = CsvLines(csv.out);
    ASSERT_GT(lines.size(), 15U);
    for (const Line& line : lines) {
        // Each figure on its own line of the PDF: value, unit, name.
        bool found = false;
        std::istringstream in(text);
        for (std::string row; std::getline(in, row);) {
            std::istringstream words(row);
            std::vector<std::string> tail;
            for (std::string word; words >> word;) tail.push_back(word);
            std::vector<std::string> expected = {line.value};
            if (!line.unit.empty()) expected.push_back(line.unit);
            expected.push_back(line.quantity);
            found = found || (tail.size() >= expected.size() &&
                              std::equal(expected.rbegin(), expected.rend(), tail.rbegin()));
        }
        EXPECT_TRUE(found) << line.quantity << " = " << line.value << " " << line.unit << " is not in the PDF's text";
    }
    EXPECT_NE(text.find("line 5: probe: 'n/a' is not a valid"), std::string::npos);
    EXPECT_NE(text.find("Probe voltage: column 'probe_mv'"), std::string::npos);
    EXPECT_NE(text.find("kilnwise-calc " KILNWISE_VERSION), std::string::npos);
    const std::string checksum = Output("sha256sum '" + log + "'").substr(0, 64);
    EXPECT_NE(text.find(checksum), std::string::npos) << checksum;
}

TEST(ReportCommand, APdfThatCannotBeWrittenLeavesTheOldFile) {
    UseTheBuiltReportModule();
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", HandLog).string();
    const fs::path readOnly = folder.Write("kept.pdf", "the earlier report");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const auto refused = test_support::Run(RunReportCommand, {log, "--output", readOnly.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll(readOnly), "the earlier report");

    SmallDisk disk(1024 * 1024);
    if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
    const fs::path full = disk.Path() / "full.pdf";
    std::ofstream(full, std::ios::binary) << "the earlier report";
    ASSERT_TRUE(disk.LeaveFree(4096));
    const auto failed = test_support::Run(RunReportCommand, {log, "--output", full.string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("No space left on device"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadAll(full), "the earlier report");
}

#else
TEST(ReportCommand, ABuildWithoutQtSaysItWritesNoPdf) {
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", HandLog).string();
    const fs::path kept = folder.Write("kept.pdf", "the earlier report");
    const auto refused = test_support::Run(RunReportCommand, {log, "--output", kept.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("built without Qt and writes no PDF"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll(kept), "the earlier report");
}
#endif

TEST(ReportCommand, ArgumentsThatMakeNoReportAreRefused) {
    const ScratchFolder folder("kilnwise-report");
    const std::string log = folder.Write("furnace.csv", HandLog).string();
    const std::string pdf = (folder.Path() / "r.pdf").string();
    struct Case {
        std::vector<std::string_view> arguments;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{log}, 2, "needs --output"},
        {{"--csv"}, 2, "needs the LOG"},
        {{log, "--csv", "--output", pdf}, 2, "not both"},
        {{log, "--csv", "--band", "nitrogen=1:2"}, 2, "takes carbon=BAND or temp=BAND"},
        {{log, "--csv", "--band", "carbon=1:0.5"}, 2, "low limit lies above"},
        {{log, "--csv", "--band", "carbon=0.7:0.9", "--band", "carbon=0.6:1"}, 2, "gives carbon twice"},
        {{log, "--csv", "--stretch", "rows=5:2"}, 2, "FIRST not after LAST"},
        {{log, "--csv", "--stretch", "days=1:2"}, 2, "is not rows=FIRST:LAST or hours=FROM:TO"},
        {{log, "--csv", "--column", "nitrogen=x"}, 2, "option '--column' takes"},
        {{log, "--csv", "--band", "temp=column:Temp SP+-5"}, 1, "the log has no column 'Temp SP'"},
        {{log, "--output", log}, 2, "would replace its own log"},
    };
    for (const Case& c : cases) {
        const auto report = test_support::Run(RunReportCommand, c.arguments);
        EXPECT_EQ(report.status, c.status) << report.err;
        EXPECT_NE(report.err.find(c.said), std::string::npos) << report.err;
    }
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(ReadAll(log), HandLog);
}

} // namespace
