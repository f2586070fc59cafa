// A run report made from a hand-made log through the pipeline: the
// figures as their CSV names them, with answers known by hand (durations,
// counts, band times) or from the one calculation (each row's carbon
// potential); a time column that cannot be read and a log without one;
// a band that follows a setpoint column; the log's checksum.

#include "support/memory_streams.h"

#include "atmosphere/log/batch_arguments.h"
#include "atmosphere/run_report/band.h"
#include "atmosphere/run_report/run_report.h"
#include "calc/carbon_potential.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

long double Potential(std::string_view probe) {
    return ComputeCarbonPotential(0, "0.15", probe, "925", ".315", NumberFormat{});
}

RunReport Report(const std::string& log, StatisticsChoice choice = {}, unsigned workers = 2) {
    TextSource source(log, 7);
    RunReportRequest request;
    request.logName = "furnace.csv";
    request.options.columns = BatchDefaultChoice(NumberFormat{});
    request.options.workerThreads = workers;
    request.options.blockBytes = 64;  // several blocks in flight
    request.statistics = std::move(choice);
    request.withChart = false;
    return RunLogReport(source, request);
}

std::map<std::string, std::string> Figures(const RunReport& report) {
    std::map<std::string, std::string> figures;
    for (const ReportFigure& figure : report.figures) figures[figure.quantity] = figure.value + " " + figure.unit;
    return figures;
}

BandChoice Band(BandQuantity quantity, std::string_view text) {
    return std::get<BandChoice>(ReadBand(quantity, text, NumberFormat{}));
}

// 08:00 and 08:30 at 1100 mV, 09:00 at 1150 mV, 10:00 failed, 10:15 at
// 1100 mV, across no midnight: 2.25 h, 1 h at each potential.
const std::string HandLog =
    "time,probe_mv,temp_c\n"
    "2026-03-04 08:00:00,1100,925\n"
    "2026-03-04 08:30:00,1100,925\n"
    "2026-03-04 09:00:00,1150,925\n"
    "2026-03-04 10:00:00,n/a,925\n"
    "2026-03-04 10:15:00,1100,925\n";

TEST(RunReport, TheFiguresOfAHandMadeLog) {
    const long double low = Potential("1100"), high = Potential("1150");
    ASSERT_LT(low, high);
    StatisticsChoice choice;
    // From just below the lower potential to between the two.
    const std::string band = NumberToText(low - 0.001L, NumberFormat{}) + ":" +
                             NumberToText((low + high) / 2, NumberFormat{});
    choice.carbonBand = Band(BandQuantity::Carbon, band);
    const RunReport report = Report(HandLog, choice);
    ASSERT_EQ(report.failure, "");
    const auto figures = Figures(report);
    EXPECT_EQ(figures.at("start"), "2026-03-04T08:00:00 ");
    EXPECT_EQ(figures.at("end"), "2026-03-04T10:15:00 ");
    EXPECT_EQ(figures.at("duration"), "2.25 h");
    EXPECT_EQ(figures.at("rows"), "5 ");
    EXPECT_EQ(figures.at("failed_rows"), "1 ");
    EXPECT_EQ(figures.at("min_carbon"), NumberToText(low, NumberFormat{}) + " %C");
    EXPECT_EQ(figures.at("max_carbon"), NumberToText(high, NumberFormat{}) + " %C");
    EXPECT_EQ(figures.at("mean_carbon"), NumberToText((low * 3600 + high * 3600) / 7200, NumberFormat{}) + " %C");
    EXPECT_EQ(figures.at("time_in_band_carbon"), "1 h");
    EXPECT_EQ(figures.at("time_out_of_band_carbon"), "1 h");
    EXPECT_EQ(figures.at("time_without_band_carbon"), "0.25 h");
    EXPECT_EQ(figures.count("time_above_soot_limit"), 0U);  // not computed: said
    bool sootSaid = false;
    for (const std::string& note : report.notes) sootSaid = sootSaid || note.starts_with("time_above_soot_limit:");
    EXPECT_TRUE(sootSaid);
    ASSERT_EQ(report.carbonOut.size(), 1U);
    EXPECT_EQ(report.carbonOut[0].first, 3U);
    // The failure with its line, the mapping with its assumptions.
    ASSERT_EQ(report.outcome.firstFailures.size(), 1U);
    EXPECT_TRUE(report.outcome.firstFailures[0].starts_with("line 5: ")) << report.outcome.firstFailures[0];
    ASSERT_EQ(report.mapping.size(), 5U);
    EXPECT_EQ(report.mapping[0], "Probe voltage: column 'probe_mv', in mV (the header's unit)");
    EXPECT_EQ(report.checksum.size(), 64U);
}

TEST(RunReport, TheSameFiguresWhateverTheWorkersAndBlocks) {
    const auto many = Figures(Report(HandLog, {}, 4));
    EXPECT_EQ(Figures(Report(HandLog, {}, 0)), many);
}

// A controller's fault code in the temperature column fails its row as a
// reading outside physics: it is no temperature, so no temperature figure
// takes it.
TEST(RunReport, AFaultCodeTemperatureIsNoTemperatureFigure) {
    const std::string log =
        "time,probe_mv,temp_c\n"
        "08:00,1100,925\n"
        "08:30,1100,-999\n"
        "09:00,1100,935\n";
    const RunReport report = Report(log);
    ASSERT_EQ(report.failure, "");
    const auto figures = Figures(report);
    EXPECT_EQ(figures.at("failed_rows"), "1 ");
    EXPECT_EQ(figures.at("min_temp"), "925 degC");
    EXPECT_EQ(figures.at("max_temp"), "935 degC");
}

long double PotentialAt(std::string_view probe, std::string_view temperature) {
    return ComputeCarbonPotential(0, "0.15", probe, temperature, ".315", NumberFormat{});
}

// A marked row is computed: one marked for a temperature outside where the
// model holds (a real reading, the furnace heating up) is a carbon figure,
// counted as taken; one marked for a probe voltage outside the probe's
// range (a fault code, reversed wiring) is none, counted as left out, its
// time without a value. The run and a stretch over it say the same.
TEST(RunReport, AMarkedRowIsAFigureUnlessItsProbeVoltageIsAFault) {
    struct Case {
        std::string faultProbe;  // the second row's probe voltage
    };
    const std::vector<Case> cases = {{"-999"}, {"-0.5"}, {"1400.5"}, {"9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faultProbe);
        const std::string log = "time,probe_mv,temp_c\n"
                                "08:00,1100,925\n"
                                "08:30," + c.faultProbe + ",925\n"
                                "09:00,1100,650\n"
                                "09:30,1150,925\n";
        StatisticsChoice choice;
        choice.carbonBand = Band(BandQuantity::Carbon, "0:5");
        choice.stretch = std::get<StretchChoice>(ReadStretch("rows=1:4", NumberFormat{}));
        const RunReport report = Report(log, choice);
        ASSERT_EQ(report.failure, "");
        const long double normal = PotentialAt("1100", "925"), hot = PotentialAt("1150", "925");
        const long double cold = PotentialAt("1100", "650");
        const auto figures = Figures(report);
        for (const std::string prefix : {"", "stretch_"}) {
            SCOPED_TRACE(prefix);
            EXPECT_EQ(figures.at(prefix + "failed_rows"), "0 ");
            EXPECT_EQ(figures.at(prefix + "marked_rows_taken"), "1 ");
            EXPECT_EQ(figures.at(prefix + "marked_rows_left_out"), "1 ");
            EXPECT_EQ(figures.at(prefix + "min_carbon"), NumberToText(std::min({normal, cold, hot}), NumberFormat{}) + " %C");
            EXPECT_EQ(figures.at(prefix + "max_carbon"), NumberToText(std::max({normal, cold, hot}), NumberFormat{}) + " %C");
            EXPECT_EQ(figures.at(prefix + "mean_carbon"), NumberToText((normal * 1800 + cold * 1800) / 3600, NumberFormat{}) + " %C");
            EXPECT_EQ(figures.at(prefix + "time_without_band_carbon"), "0.5 h");
            EXPECT_EQ(figures.at(prefix + "min_temp"), "650 degC");
        }
        bool said = false;
        for (const std::string& note : report.notes) said = said || note.starts_with("marked_rows_left_out: ");
        EXPECT_TRUE(said);
    }
    // A log with no marked row says so in the same figures, and no note.
    const auto plain = Figures(Report(HandLog));
    EXPECT_EQ(plain.at("marked_rows_taken"), "0 ");
    EXPECT_EQ(plain.at("marked_rows_left_out"), "0 ");
}

// A log of elapsed time has no calendar time: its start and end are its
// own count, in hours, and a note says so; no day is counted.
TEST(RunReport, ALogOfElapsedTimeStartsAndEndsInHours) {
    struct Case {
        std::string header, first, last;
    };
    const std::vector<Case> cases = {
        {"Elapsed (min)", "30", "165"},
        {"Elapsed (s)", "1800", "9900"},
        {"Elapsed", "0:30:00", "2:45:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::string log = c.header + ",probe_mv,temp_c\n" + c.first + ",1100,925\n" + c.last + ",1100,925\n";
        const RunReport report = Report(log);
        ASSERT_EQ(report.failure, "");
        const auto figures = Figures(report);
        EXPECT_EQ(figures.at("start"), "0.5 h");
        EXPECT_EQ(figures.at("end"), "2.75 h");
        EXPECT_EQ(figures.at("duration"), "2.25 h");
        EXPECT_EQ(figures.count("end_day"), 0U);
        bool said = false;
        for (const std::string& note : report.notes) said = said || note.find("elapsed time") != std::string::npos;
        EXPECT_TRUE(said);
    }
}

TEST(RunReport, TimesOfDayAcrossMidnightAndASoakAtTheSetpoint) {
    // 23:30 to 00:30 of the next day; the band follows the setpoint column.
    const std::string log =
        "time,probe_mv,temp_c,Temp SP\n"
        "23:30,1100,925,925\n"
        "23:45,1100,925,\n"
        "00:15,1100,925,950\n"
        "00:30,1100,925,950\n";
    StatisticsChoice choice;
    choice.temperatureBand = Band(BandQuantity::Temperature, "column:Temp SP+-5");
    const RunReport report = Report(log, choice);
    ASSERT_EQ(report.failure, "");
    const auto figures = Figures(report);
    EXPECT_EQ(figures.at("start"), "23:30:00 ");
    EXPECT_EQ(figures.at("end"), "00:30:00 ");
    EXPECT_EQ(figures.at("end_day"), "2 ");
    EXPECT_EQ(figures.at("duration"), "1 h");
    EXPECT_EQ(figures.at("time_in_band_temp"), "0.25 h");       // 23:30, at 925 of 925
    EXPECT_EQ(figures.at("time_without_band_temp"), "0.5 h");   // 23:45, no setpoint
    EXPECT_EQ(figures.at("time_out_of_band_temp"), "0.25 h");   // 00:15, 925 against 950
    ASSERT_EQ(report.bands.size(), 1U);
    EXPECT_NE(report.bands[0].find("'Temp SP'"), std::string::npos) << report.bands[0];
}

TEST(RunReport, WithoutAUsableTimeTheFiguresAreByRowsAndTheReasonSaid) {
    struct Case {
        std::string log;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"probe_mv,temp_c\n1100,925\n1150,925\n", "the log has no time column"},
        {"time,probe_mv,temp_c\n08:00,1100,925\n08:61,1150,925\n", "time: row 2, '08:61', is not a time"},
        {"time,probe_mv,temp_c\n2026-03-04 08:00,1100,925\n2026-03-04 07:00,1150,925\n", "lies before the row above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const RunReport report = Report(c.log);
        ASSERT_EQ(report.failure, "");
        const auto figures = Figures(report);
        EXPECT_EQ(figures.count("start"), 0U);
        EXPECT_EQ(figures.count("duration"), 0U);
        EXPECT_EQ(figures.count("mean_carbon"), 0U);
        EXPECT_EQ(figures.at("mean_carbon_by_rows"),
                  NumberToText((Potential("1100") + Potential("1150")) / 2, NumberFormat{}) + " %C");
        EXPECT_EQ(figures.at("rows"), "2 ");
        ASSERT_FALSE(report.notes.empty());
        EXPECT_NE(report.notes.front().find(c.said), std::string::npos) << report.notes.front();
    }
}

TEST(RunReport, TheStretchIsSaidAndALogWithoutRowsToo) {
    StatisticsChoice choice;
    choice.stretch = std::get<StretchChoice>(ReadStretch("hours=0.5:1.5", NumberFormat{}));
    const RunReport report = Report(HandLog, choice);
    ASSERT_EQ(report.bands.size(), 1U);
    EXPECT_EQ(report.bands[0], "Stretch: 0.5 h to 1.5 h after the first row's time");
    EXPECT_EQ(Figures(report).at("stretch_duration"), "1 h");
    const RunReport empty = Report("time,probe_mv,temp_c\n");
    ASSERT_EQ(empty.failure, "");
    EXPECT_EQ(Figures(empty).at("rows"), "0 ");
    EXPECT_EQ(Figures(empty).count("start"), 0U);
    bool said = false;
    for (const std::string& note : empty.notes) said = said || note.find("no rows") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST(RunReport, ABandOnAColumnTheLogLacksIsNoReport) {
    StatisticsChoice choice;
    choice.carbonBand = Band(BandQuantity::Carbon, "column:CP SP+-0.05");
    const RunReport report = Report(HandLog, choice);
    EXPECT_EQ(report.failure, "band 'column:CP SP+-0.05': the log has no column 'CP SP'");
}

TEST(RunReport, TheChecksumIsOfEveryByteOfTheLog) {
    // sha256sum of HandLog.
    EXPECT_EQ(Report(HandLog).checksum, "d3c91512d07f258d6f94574d88ec37eb12280093851c00b8f1bbe2552d1f8daa");
}

TEST(RunReport, FiguresAsCsvLines) {
    std::ostringstream out;
    WriteFiguresCsv({{"rows", "5", ""}, {"duration", "2.25", "h"}}, NumberFormat{}, out);
    EXPECT_EQ(out.str(), "quantity,value,unit\nrows,5,\nduration,2.25,h\n");
    std::ostringstream comma;
    WriteFiguresCsv({{"duration", "2,25", "h"}}, NumberFormat{','}, comma);
    EXPECT_EQ(comma.str(), "quantity;value;unit\nduration;2,25;h\n");
}

} // namespace
} // namespace kilnwise::testing
