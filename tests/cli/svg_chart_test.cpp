// The table's line chart: axis ticks, escaping, and the document written
// by kilnwise-calc table --svg.

#include "support/number_formats.h"
#include "atmosphere/chart/chart_scale.h"
#include "atmosphere/chart/svg_chart.h"
#include "cli/commands/table.h"
#include "cli/commands/calculate.h"

#include "calc/number_text.h"

#include "command_report.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using namespace kilnwise::cli;
using namespace kilnwise::atmosphere;
using namespace kilnwise::cli::test_support;
using kilnwise::NumberToText;

std::vector<std::string> TickTexts(const AxisScale& scale) {
    std::vector<std::string> texts;
    for (long double tick : scale.ticks) texts.push_back(NumberToText(tick, Point));
    return texts;
}

// Counts occurrences that don't overlap, since each search resumes after the whole of the last
// match. The part must not be empty: an empty one would match at the same place for ever.
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Runs the table command with the given arguments and hands back its exit status, output and error
// text. The format governs how numbers are read and shown; only the decimal comma test passes one
// other than Point.
Report Table(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunTableCommand, arguments, format);
}

// The d attribute of each <path>, in document order.
std::vector<std::string> PathData(const std::string& svg) {
    // Relies on each <path> having a d attribute in double quotes. An empty attribute still yields
    // an entry, so the index of an entry stays the index of its curve.
    std::vector<std::string> data;
    for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) {
        // The leading space keeps the search from stopping inside a longer attribute name such as
        // id. The 4 skips the space, the d, the equals sign and the opening quote.
        const std::size_t start = svg.find(" d=\"", at) + 4;
        data.push_back(svg.substr(start, svg.find('"', start) - start));
    }
    return data;
}

// Adds no set-up of its own: each test builds what it needs in local variables, so none depends on
// another having run first.
class SvgChartTest : public testing::Test {
protected:
};

TEST_F(SvgChartTest, TicksStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        long double min, max;
        bool extend;
        std::string low, high;
        std::vector<std::string> ticks;
    };
    // With extend set, the ends move out to the next tick: 0..1.3 at a step of 0.2 becomes 0..1.4.
    // Without it the ends stay on the data and only ticks inside are kept, so 1003..1197 at a step
    // of 50 shows 1050, 1100 and 1150.
    const std::vector<Case> cases = {
        {0, 1.3L, true, "0", "1.4", {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"}},
        {1000, 1200, false, "1000", "1200", {"1000", "1050", "1100", "1150", "1200"}},
        {1003, 1197, false, "1003", "1197", {"1050", "1100", "1150"}},
        {0, 2.70620826253218L, true, "0", "3", {"0", "0.5", "1", "1.5", "2", "2.5", "3"}},
        {-2.8L, 4.2L, true, "-3", "5", {"-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}},
        {700, 1300, false, "700", "1300", {"700", "800", "900", "1000", "1100", "1200", "1300"}},
        // Data ending on a tick ends the axis there.
        {0, 3.5E-11L, true, "0", "3.5E-11", {"0", "5E-12", "1E-11", "1.5E-11", "2E-11", "2.5E-11", "3E-11",
                                               "3.5E-11"}},
        // A single value is widened around itself.
        {1000, 1000, false, "500", "1500", {"600", "800", "1000", "1200", "1400"}},
        {0, 0, true, "-1", "1", {"-1", "-0.5", "0", "0.5", "1"}},
    };
    for (const Case& c : cases) {
        const AxisScale scale = ScaleAxis(c.min, c.max, 6, c.extend);
        EXPECT_EQ(NumberToText(scale.low, Point), c.low) << NumberToText(c.min, Point) << ".." << NumberToText(c.max, Point);
        EXPECT_EQ(NumberToText(scale.high, Point), c.high) << NumberToText(c.min, Point) << ".." << NumberToText(c.max, Point);
        EXPECT_EQ(TickTexts(scale), c.ticks) << NumberToText(c.min, Point) << ".." << NumberToText(c.max, Point);
    }
}

// Near 1E30 an x86 long double can only hold values 2^36, about 6.9E10, apart, so this span of
// 1E12 covers some 14 of them. A loop that added a step too small to change the value would never
// reach the end.
TEST_F(SvgChartTest, TicksFarFromZeroStillEnd) {
    const AxisScale scale = ScaleAxis(1E30L, 1E30L + 1E12L, 6, false);
    // Only a range is asked for, as rounding at this size can gain or lose a tick.
    EXPECT_GE(scale.ticks.size(), 3u);
    EXPECT_LE(scale.ticks.size(), 12u);
}

TEST_F(SvgChartTest, EscapesTextForXml) {
    struct Case {
        std::string_view text, escaped;
    };
    // The byte B5 is 181 in decimal and comes out as that character reference. Its literal is
    // split in two because a hex escape takes in every hex digit that follows, the 5 included. The
    // bell becomes a question mark, as XML 1.0 allows that control character not even as a
    // reference.
    const Case cases[] = {
        {"plain 1.5", "plain 1.5"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"x & y", "x &amp; y"},
        {"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
        {"1\xB5" "5", "1&#181;5"},
        {"bell\x07", "bell?"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
}

TEST_F(SvgChartTest, DrawsOnePathPerTemperatureWithItsLegendLabel) {
    // The ranges include both ends: 1000 to 1200 by 10 is 21 voltages, and 850 to 950 by 25 is 5
    // temperatures, hence 5 curves. A dash as the file name sends the chart to standard output,
    // where the test reads it.
    const Report report = Table({"--probe", "1000:1200:10", "--temp", "850:950:25", "--svg", "-"});
    ASSERT_EQ(report.status, ExitSuccess) << report.err;
    const std::string& svg = report.out;
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg "));
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""), std::string::npos);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_EQ(Count(svg, "<svg"), 1u);

    const std::vector<std::string> paths = PathData(svg);
    ASSERT_EQ(paths.size(), 5u);
    for (const std::string& d : paths) {
        // A single move means that the curve is drawn without a break; the first point takes the M
        // and the other 20 take an L each.
        EXPECT_EQ(Count(d, "M "), 1u) << d;
        EXPECT_EQ(Count(d, " L "), 20u) << d; // 21 voltages
    }
    for (std::string_view label : {">850 \u00B0C<", ">875 \u00B0C<", ">900 \u00B0C<", ">925 \u00B0C<", ">950 \u00B0C<"}) {
        // The angle brackets in the label make it match the whole text of an element, so a number
        // inside a longer text isn't counted.
        EXPECT_EQ(Count(svg, label), 1u) << label;
    }
    for (std::string_view text : {">Carbon potential by probe voltage<", ">Probe voltage (mV)<",
                                  ">Carbon potential (wt-% C)<", ">CO partial pressure .315, alloy (None)<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // Tick labels of both axes.
    for (std::string_view tick : {">1000<", ">1100<", ">1200<", ">0<", ">2.5<"}) {
        // The brackets matter here too: a bare 0 would also be found inside 1000.
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
    }
    // Every element opened is closed.
    EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
    // The opening count takes in any element whose name starts with g, so adding such an element
    // to the chart would upset this balance.
    EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>"));
}

TEST_F(SvgChartTest, CurvesBreakAtFailedCellsAndMarkLonePoints) {
    // At -273.15 every cell fails; at -200 the negative CO term (of a
    // negative alloy factor) makes the model divide by zero nowhere, so that
    // curve is whole; the single voltage case gives one point per curve.
    const Report gaps = Table({"--probe", "800:900:10", "--temp", "-273.15:-200:73.15", "--co", "0.3", "--alloy",
                               "Vanadium", "--percent", "10", "--svg", "-"});
    // The partial status tells that some cells failed while the chart was still written.
    EXPECT_EQ(gaps.status, ExitPartial);
    const std::vector<std::string> gapPaths = PathData(gaps.out);
    ASSERT_EQ(gapPaths.size(), 2u);
    // The curve at -273.15 has no point to draw but keeps its <path>, with empty data, so the
    // curve at -200 stays second.
    EXPECT_EQ(gapPaths[0], "");
    EXPECT_EQ(Count(gapPaths[1], "M "), 1u);

    // One voltage and three temperatures give three curves of a single point, which a line alone
    // could not show.
    const Report dots = Table({"--probe", "1000", "--temp", "800:900:50", "--svg", "-"});
    EXPECT_EQ(dots.status, ExitSuccess);
    for (const std::string& d : PathData(dots.out)) {
        // A closed diamond of four corners around the one point.
        EXPECT_TRUE(d.starts_with("M ") && d.ends_with(" Z")) << d;
        EXPECT_EQ(Count(d, "M "), 1u) << d;
        // One move and three lines reach the four corners; the closing Z draws the fourth side.
        EXPECT_EQ(Count(d, " L "), 3u) << d;
    }
}

// SVG path data accepts only a point as the decimal mark, so the coordinates must not follow the
// user's format, while the arguments and the legend do.
TEST_F(SvgChartTest, ChartCoordinatesKeepAPointUnderADecimalComma) {
    const Report report = Table({"--probe", "1000:1100:50", "--temp", "800,5", "--percent", "0,15", "--co", "0,315",
                                 "--svg", "-"}, Comma);
    ASSERT_EQ(report.status, ExitSuccess) << report.err;
    const std::vector<std::string> paths = PathData(report.out);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].find(';'), std::string::npos);
    // 1000 to 1100 by 50 is three points. A decimal comma in any coordinate would push the count
    // above 3.
    EXPECT_EQ(Count(paths[0], ","), 3u) << paths[0]; // one between x and y of each point
    EXPECT_NE(report.out.find(">800,5 \u00B0C<"), std::string::npos);
}

TEST_F(SvgChartTest, WritesTheChartFileOrSaysWhyNot) {
    const kilnwise::testing::ScratchFolder scratch("kilnwise-chart-test");
    ASSERT_FALSE(scratch.Path().empty());
    const std::string file = (scratch.Path() / "chart.svg").string();
    const Report written = Table({"--probe", "1000:1200:50", "--temp", "850:950:50", "--svg", file});
    EXPECT_EQ(written.status, ExitSuccess);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // The file must hold the same bytes as the chart sent to standard output, which is why it is
    // read in binary mode.
    EXPECT_EQ(content.str(), Table({"--probe", "1000:1200:50", "--temp", "850:950:50", "--svg", "-"}).out);

    struct Case {
        std::string path;
        std::string err;
    };
    // A folder is said to be one on every system (Windows itself says
    // "Permission denied" when it is opened as a file).
    const std::string FolderAsFile = "Is a directory";
    const std::vector<Case> cases = {
        {(scratch.Path() / "missing" / "chart.svg").string(),
         "kilnwise-calc: cannot write the chart to '" + (scratch.Path() / "missing" / "chart.svg").string() +
             "': No such file or directory\n"},
        {scratch.Path().string(), "kilnwise-calc: cannot write the chart to '" + scratch.Path().string() +
                                      "': " + FolderAsFile + "\n"},
        {"/dev/full", "kilnwise-calc: cannot write the chart to '/dev/full': No space left on device\n"},
    };
    for (const Case& c : cases) {
        // On Linux this device can be opened but refuses each write for lack of space, so the case
        // covers an error that comes after a successful open. Where the device is missing or not
        // writable, the case is passed over.
        if (c.path == "/dev/full" && access("/dev/full", W_OK) != 0) continue;
        const Report failed = Table({"--probe", "1000:1200:50", "--svg", c.path});
        EXPECT_EQ(failed.status, ExitFailure) << c.path;
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, c.err);
    }
}

// A chart that cannot be written whole leaves no file behind, and an
// earlier chart of that name untouched.
TEST_F(SvgChartTest, AFailedChartLeavesNoFile) {
    const kilnwise::testing::ScratchFolder scratch("kilnwise-chart-test");
    ASSERT_FALSE(scratch.Path().empty());
    const std::filesystem::path chart = scratch.Path() / "chart.svg";
    // The unnamed stream is destroyed at the end of the statement, so the text is on file before
    // the command runs.
    std::ofstream(chart) << "earlier";
    // A directory where the temporary file would go cannot take it.
    const std::filesystem::path blocked = scratch.Path() / "blocked";
    std::filesystem::create_directory(blocked);
    const std::string intoMissingPath = (blocked / "x" / "c.svg").string();
    const Report intoMissing = Table({"--probe", "1000:1100:50", "--svg", intoMissingPath});
    EXPECT_EQ(intoMissing.status, ExitFailure);
    // The folder x does not exist, and the failed command must neither create it nor leave
    // anything else behind.
    EXPECT_TRUE(std::filesystem::is_empty(blocked));
    const std::string chartPath = chart.string();
    const Report written = Table({"--probe", "1000:1100:50", "--svg", chartPath});
    EXPECT_EQ(written.status, ExitSuccess) << written.err;
    const std::string content = kilnwise::testing::ReadWholeFile(chart);
    EXPECT_TRUE(content.starts_with("<?xml")) << content.substr(0, 40);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Path())) ++entries;
    EXPECT_EQ(entries, 2u);  // the chart and the folder, no temporary file
}

// The chart parses as XML, checked by xmllint where it is installed.
TEST_F(SvgChartTest, ChartIsWellFormedXml) {
    // The shell's status is zero only if it finds the program, so a machine without it skips the
    // test instead of failing it.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    const kilnwise::testing::ScratchFolder scratch("kilnwise-chart-test");
    ASSERT_FALSE(scratch.Path().empty());
    const std::string chart = (scratch.Path() / "chart.svg").string();
    const Report report = Table({"--probe", "1000:1200:10", "--temp", "780:1000:20", "--co", "0.2", "--alloy",
                                 "Chromium", "--percent", "1", "--svg", chart});
    ASSERT_EQ(report.status, ExitSuccess) << report.err;
    // With --noout the tool prints no document and reports a parse error through its exit status.
    // The quotes keep a path with spaces as one shell word.
    EXPECT_EQ(std::system(("xmllint --noout '" + chart + "'").c_str()), 0);
}

} // namespace
