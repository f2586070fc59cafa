// kilnwise-calc table in-process: every cell, in every output form, is the
// model's result for the texts printed in its row and column; ranges and
// sizes that cannot make a table are refused.

#include "support/number_formats.h"
#include "cli/commands/table.h"
#include "cli/commands/calculate.h"

#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"

#include "command_report.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Runs the table command in-process and holds its output against the carbon potential model,
// called directly. A test hands argument texts to a helper that captures status, standard output
// and standard error. The splitting helpers then cut the output into lines and cells, and each
// cell's expected text is computed from the probe and temperature printed beside it. A shared list
// of tables drives the CSV and the aligned-text test, so both forms are checked on the same
// inputs. The remaining tests pin captions, decimal comma, limits, messages and exit statuses.
Report Table(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunTableCommand, arguments, format);
}

// Keeps empty parts: n separators give n + 1 parts, so "1049,,0.45" becomes "1049", "" and "0.45".
// A failed CSV cell therefore still holds its column. Empty text gives one empty part, never an
// empty vector, which is why back() is valid from the start.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The final line break leaves an empty last part, which is dropped here. The check does not stop
// the function, so text without that break is reported and then loses its last line. Empty output
// gives no lines at all; a caller that indexes the result needs output to be there.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    EXPECT_EQ(lines.back(), "") << "the output ends without a line break";
    lines.pop_back();
    return lines;
}

// Runs of blanks count as one separator, unlike in Split, so a blank cell would vanish and shift
// the cells after it. The aligned table's "-" for a failed cell keeps the word count right.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Where each word of the line ends.
std::vector<std::size_t> WordEnds(const std::string& line) {
    // An end is the position just after the word's last character: "ab  c" gives 2 and 5. Only
    // blanks separate words here.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i + 1);
    }
    return ends;
}

// The model's text for one cell, computed on its own; "" where it fails.
std::string SingleComputation(int alloy, const std::string& percent, const std::string& probe,
                              const std::string& temperature, const std::string& co, NumberFormat format = Point) {
    // Formatting stays inside the try, so a failure there also gives "". Other exception types
    // pass through and fail the test instead of counting as an expected failed cell.
    try {
        return NumberToText(kilnwise::ComputeCarbonPotential(alloy, percent, probe, temperature, co, format), format);
    } catch (const kilnwise::EKilnwiseError&) {
        return "";
    }
}

// The index goes to the model and alloyText to the command line, so the two must name the same
// alloy; otherwise the comparison sets two different computations against each other. The texts
// vary on purpose: a list name, a lower-case name and a bare index.
struct Conditions {
    int alloy;
    std::string alloyText, percent, co;
};

// The tables under test: alloys with their percentages, a descending range,
// a negative CO term (from the alloy factor: a CO at or below 0 is refused),
// and a column at absolute zero, whose cells fail; its ranges reach beyond
// where the probe and the model hold, once on each axis.
struct TableCase {
    std::string probe, temp;
    Conditions conditions;
    std::size_t rows, columns;
    bool someFail;
    // The number of axes that reach beyond the model's range, each reported in one line of its own
    // on standard error.
    std::size_t warnings = 0;
};
// Both ends of a range count: 1000:1200:25 gives 200 / 25 + 1 = 9 rows. The step 0.1 has no exact
// binary form, yet 820.7:821:0.1 must still give four rows, with 821 as the last. The counts are
// written out by hand so that they check the command's own counting.
const std::vector<TableCase> TableCases = {
    {"1000:1200:25", "850:950:50", {0, "(None)", "0.15", ".315"}, 9, 3, false},
    {"1200:1000:-40", "780:1000:20", {3, "chromium", "1.2", "0.2"}, 6, 12, false},
    {"820.7:821:0.1", "800", {8, "8", "0.5", "0.4"}, 4, 1, false},
    {"-50:150:50", "-273.15:-200:73.15", {8, "Vanadium", "10", "0.3"}, 5, 2, true, 2},
};

// Failed cells outrank warnings: the last table has both, and its status is ExitPartial.
int StatusOf(const TableCase& c) { return c.someFail ? ExitPartial : c.warnings > 0 ? ExitOutsideModel : ExitSuccess; }

// The views point into the strings of c, so c must outlive the returned vector. The entries of
// TableCases do; a temporary TableCase would leave the views dangling.
std::vector<std::string_view> Arguments(const TableCase& c) {
    return {"--probe", c.probe, "--temp", c.temp, "--alloy", c.conditions.alloyText,
            "--percent", c.conditions.percent, "--co", c.conditions.co};
}

class TableCommandTest : public testing::Test {
protected:
};

TEST_F(TableCommandTest, CsvCellsEqualSingleComputations) {
    for (const TableCase& c : TableCases) {
        std::vector<std::string_view> arguments = Arguments(c);
        arguments.push_back("--csv");
        const Report report = Table(arguments);
        EXPECT_EQ(report.status, StatusOf(c)) << Describe(arguments);
        // Failed cells are summed up in one line, each axis beyond the
        // model's range in another; full success is silent.
        EXPECT_EQ(report.err.empty(), !c.someFail && c.warnings == 0) << report.err;
        // The last table expects three lines: one for its failed cells and two for its axes.
        EXPECT_EQ(std::count(report.err.begin(), report.err.end(), '\n'), (c.someFail ? 1 : 0) + c.warnings)
            << report.err;

        const std::vector<std::string> lines = Lines(report.out);
        // Fatal, because the indexing below relies on the size. It ends the whole test, so the
        // tables after this one are not run.
        ASSERT_EQ(lines.size(), c.rows + 1) << report.out;
        const std::vector<std::string> header = Split(lines[0], ',');
        ASSERT_EQ(header.size(), c.columns + 1) << lines[0];
        EXPECT_EQ(header[0], "probe_mV");
        bool failureSeen = false;
        for (std::size_t row = 1; row < lines.size(); ++row) {
            const std::vector<std::string> fields = Split(lines[row], ',');
            ASSERT_EQ(fields.size(), c.columns + 1) << lines[row];
            for (std::size_t column = 1; column < fields.size(); ++column) {
                // The inputs are the printed axis texts, not values worked out from the range. An
                // axis text rounded for display would thus show up as a cell that does not match.
                const std::string expected = SingleComputation(c.conditions.alloy, c.conditions.percent,
                                                               fields[0], header[column], c.conditions.co);
                EXPECT_EQ(fields[column], expected) << fields[0] << " mV, " << header[column] << " C";
                failureSeen = failureSeen || expected.empty();
            }
        }
        // Makes sure the table meant to fail really has a failed cell, since two empty texts would
        // otherwise compare equal without notice.
        EXPECT_EQ(failureSeen, c.someFail) << Describe(arguments);
    }
}

TEST_F(TableCommandTest, AlignedCellsEqualSingleComputationsAndLineUp) {
    for (const TableCase& c : TableCases) {
        const Report report = Table(Arguments(c));
        EXPECT_EQ(report.status, StatusOf(c));
        std::vector<std::string> lines = Lines(report.out);
        // Cells at or above the soot limit are marked in the gap after
        // them (check_command_test checks which), explained in a last line.
        if (!lines.empty() && lines.back().starts_with("* ")) lines.pop_back();
        // A blank takes the place of each mark, instead of the mark being erased, so that no
        // character moves and the word ends stay comparable. Left in, a mark would become part of
        // the cell's word.
        for (std::string& line : lines) std::replace(line.begin(), line.end(), '*', ' ');
        // The two extra lines are the caption and the column header.
        ASSERT_EQ(lines.size(), c.rows + 2) << report.out;
        EXPECT_TRUE(lines[0].starts_with("Carbon potential in %C; CO partial pressure " + c.conditions.co))
            << lines[0];
        // Right-aligned: every cell ends where its column's header ends.
        const std::vector<std::string> header = Words(lines[1]);
        ASSERT_EQ(header.size(), c.columns + 3) << lines[1]; // "mV", "\\", "degC", then the temperatures
        // Drops the ends of "mV" and "\", so the end of "degC" comes first and stands for the
        // probe column. That leaves columns + 1 ends, as many as a row has words.
        std::vector<std::size_t> headerEnds = WordEnds(lines[1]);
        headerEnds.erase(headerEnds.begin(), headerEnds.begin() + 2);
        for (std::size_t row = 2; row < lines.size(); ++row) {
            const std::vector<std::string> words = Words(lines[row]);
            ASSERT_EQ(words.size(), c.columns + 1) << lines[row];
            EXPECT_EQ(WordEnds(lines[row]), headerEnds) << lines[1] << "\n" << lines[row];
            for (std::size_t column = 1; column < words.size(); ++column) {
                // The header has two more words ahead of the temperatures than a row has ahead of
                // its cells, so column 1 belongs to header[3].
                const std::string expected = SingleComputation(c.conditions.alloy, c.conditions.percent,
                                                               words[0], header[column + 2], c.conditions.co);
                EXPECT_EQ(words[column], expected.empty() ? "-" : expected);
            }
        }
    }
}

TEST_F(TableCommandTest, CaptionNamesTheAlloyWithItsPercentage) {
    // With only the probe given, the caption shows the defaults. The default CO keeps its own
    // spelling, .315, whereas a converted one is written 0.315 below.
    EXPECT_EQ(Lines(Table({"--probe", "1000"}).out)[0],
              "Carbon potential in %C; CO partial pressure .315, alloy (None)");
    // An alloy given by index is captioned by name, and its percentage appears only when there is
    // an alloy.
    EXPECT_EQ(Lines(Table({"--probe", "1000", "--alloy", "6", "--percent", "1.5", "--co", "0.2"}).out)[0],
              "Carbon potential in %C; CO partial pressure 0.2, alloy Aluminium 1.5 %");
    // A CO in another unit is captioned as the fraction it is, as a person writes it.
    EXPECT_EQ(Lines(Table({"--probe", "1000", "--co", "20%"}).out)[0],
              "Carbon potential in %C; CO partial pressure 0.2, alloy (None)");
    EXPECT_EQ(Lines(Table({"--probe", "1000", "--co", "31.5", "--unit", "co=%"}).out)[0],
              "Carbon potential in %C; CO partial pressure 0.315, alloy (None)");
}

TEST_F(TableCommandTest, DecimalCommaSeparatesCsvWithSemicolons) {
    // Three probes, 1000, 1000,5 and 1001, under a header make four lines, so lines[2] is the row
    // for 1000,5. Two temperatures and the probe make three fields.
    const Report report = Table({"--probe", "1000:1001:0,5", "--temp", "800,5:900,5:100", "--percent", "0,15",
                                 "--co", "0,315", "--csv"}, Comma);
    ASSERT_EQ(report.status, ExitSuccess) << report.err;
    const std::vector<std::string> lines = Lines(report.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "probe_mV;800,5;900,5");
    const std::vector<std::string> fields = Split(lines[2], ';');
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "1000,5");
    EXPECT_EQ(fields[2], SingleComputation(0, "0,15", "1000,5", "900,5", "0,315", Comma));
    // Rules out that both sides are empty or both written with a point, either of which would pass
    // the comparison above.
    EXPECT_NE(fields[2].find(','), std::string::npos);
}

TEST_F(TableCommandTest, RefusesMoreThanAHundredThousandCells) {
    // 1000 x 100 is exactly 100000 cells, the largest table allowed.
    const Report most = Table({"--probe", "1:1000:1", "--temp", "1:100:1", "--csv"});
    EXPECT_EQ(most.status, ExitOutsideModel);  // 1 to 100 degrees C
    EXPECT_EQ(Lines(most.out).size(), 1001u);

    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view message;
    };
    // The first two cases lie just past the limit, by rows and then by columns. The 1E30 case can
    // only finish if the size is refused before any cell is computed. In the last, 1E4000 /
    // 1E-4000 is 1E8000, beyond even an 80-bit long double, so the message gives no count.
    const std::vector<Case> cases = {
        {{"--probe", "1:100001:1"},
         "the table would have 100001 x 1 = 100001 cells, more than the 100000 allowed "
         "(narrow a range or take a larger step)"},
        {{"--probe", "1:1000:1", "--temp", "1:101:1"},
         "the table would have 1000 x 101 = 101000 cells, more than the 100000 allowed "
         "(narrow a range or take a larger step)"},
        {{"--probe", "0:1E30:1", "--temp", "0:1E30:1"},
         "the table would have 1E30 x 1E30 = 1E60 cells, more than the 100000 allowed "
         "(narrow a range or take a larger step)"},
        {{"--probe", "0:1E4000:1E-4000"},
         "the table would have more cells than can be counted, more than the 100000 allowed "
         "(take a larger step)"},
    };
    for (const Case& c : cases) {
        const Report report = Table(c.arguments);
        EXPECT_EQ(report.status, ExitUsageError) << Describe(c.arguments);
        EXPECT_EQ(report.out, "");
        // The line break in the expected text pins the end of the message, while more text may
        // follow it.
        EXPECT_TRUE(report.err.starts_with("kilnwise-calc: " + std::string(c.message) + "\n")) << report.err;
    }
}

TEST_F(TableCommandTest, UsageErrorsPrintTheCommandsUsage) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view message;
    };
    // Each case breaks one rule and would otherwise reach a later stage. In the last, 700:1000:10
    // gives 300 / 10 + 1 = 31 temperatures; the limit of 24 applies to the chart, not to the text
    // table or CSV.
    const std::vector<Case> cases = {
        {{}, "option '--probe' is required (FROM:TO:STEP in mV)"},
        {{"--temp", "800:900:50"}, "option '--probe' is required (FROM:TO:STEP in mV)"},
        {{"--probe", "1000:1100"}, "option '--probe' takes FROM:TO:STEP or a single value, not '1000:1100'"},
        {{"--probe", "1000", "--temp", "1:2:3:4"}, "option '--temp' takes FROM:TO:STEP or a single value, not '1:2:3:4'"},
        {{"--probe", "1000:1100:0"}, "option '--probe': the step must not be zero"},
        {{"--probe", "1000", "--temp", "900:800:10"},
         "option '--temp': the step 10 leads away from 800 (a descending range takes a negative step)"},
        {{"--probe", "1000", "--csv", "--svg", "out.svg"}, "options '--csv' and '--svg' exclude each other"},
        {{"--probe", "1000", "--svg="}, "option '--svg' needs a file name, or '-'"},
        {{"--probe", "1000", "--csv=yes"}, "option '--csv' takes no value"},
        {{"--probe", "1000", "--target", "1"}, "unknown option '--target'"},
        {{"--probe", "1000", "chart.svg"}, "unexpected argument 'chart.svg'"},
        {{"--probe", "1000", "--alloy", "9"},
         "unknown alloy '9' (expected a list item such as 'Chromium', or an index 0 to 8)"},
        {{"--probe", "1000", "--temp", "700:1000:10", "--svg", "-"},
         "a chart draws at most 24 temperatures, one curve each; 31 asked (use --csv or the text table for more)"},
    };
    for (const Case& c : cases) {
        const Report report = Table(c.arguments);
        EXPECT_EQ(report.status, ExitUsageError) << Describe(c.arguments);
        // Matters most for "--svg -", where the chart itself would go to standard output: the
        // refusal must come before anything is written.
        EXPECT_EQ(report.out, "") << Describe(c.arguments);
        EXPECT_TRUE(report.err.starts_with("kilnwise-calc: " + std::string(c.message) + "\n")) << report.err;
        EXPECT_NE(report.err.find("Usage: kilnwise-calc table --probe"), std::string::npos) << report.err;
    }
}

TEST_F(TableCommandTest, SummarisesFailedCellsNamingTheFirst) {
    // The step 1073.15 leads from -273.15 straight to 800, giving two temperatures. Both probes
    // fail in the first column, hence 2 of 4, and the first one named is at probe 1000.
    const Report report = Table({"--probe", "1000:1100:100", "--temp", "-273.15:800:1073.15", "--csv"});
    EXPECT_EQ(report.status, ExitPartial);
    EXPECT_EQ(report.err, "kilnwise-calc: 2 of 4 cells failed; first: probe 1000, temp -273.15: "
                          "temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's fault code?)\n");
}

TEST_F(TableCommandTest, DefaultsFollowTheDecimalComma) {
    const Report report = Table({"--probe", "1049", "--csv"}, Comma);
    EXPECT_EQ(report.status, ExitSuccess) << report.err;
    // The same digits as the run with a decimal point in StatusOutputAndErrorOfTypicalRuns; only
    // the decimal sign and the separator differ.
    EXPECT_EQ(report.out, "probe_mV;800\n1049;0,455311757025905\n");
}

TEST_F(TableCommandTest, NamesTheTextThatDoesNotConvert) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view err;
    };
    // '1000:1100:' has three parts, the last one empty, so it gets as far as conversion, while
    // '1000:1100' is refused for its form as a usage error. A single value is named FROM.
    const std::vector<Case> cases = {
        {{"--probe", "1000:x:10"}, "kilnwise-calc: probe TO: 'x' is not a valid floating point value\n"},
        {{"--probe", "1000:1100:"}, "kilnwise-calc: probe STEP: '' is not a valid floating point value\n"},
        {{"--probe", "1000", "--temp", "hot"},
         "kilnwise-calc: temp FROM: 'hot' is not a valid floating point value\n"},
        {{"--probe", "1000", "--co", "1,5"},
         "kilnwise-calc: co: '1,5' is not a valid floating point value\n"},
        // The percentage is read first, as by the model, even with no alloy.
        {{"--probe", "x", "--percent", "y"},
         "kilnwise-calc: percent: 'y' is not a valid floating point value\n"},
    };
    for (const Case& c : cases) {
        const Report report = Table(c.arguments);
        // Text that does not convert is a failure, not a usage error, and the exact comparison of
        // the error text below shows that no usage follows it.
        EXPECT_EQ(report.status, ExitFailure) << Describe(c.arguments);
        EXPECT_EQ(report.out, "");
        EXPECT_EQ(report.err, c.err);
    }
}

TEST_F(TableCommandTest, StatusOutputAndErrorOfTypicalRuns) {
    // Each entry gives arguments, status, standard output and standard error. Some error texts are
    // just the start of a message that other tests here check in full.
    ExpectRuns(RunTableCommand, {
        {{"--probe", "1049", "--csv"}, ExitSuccess, "probe_mV,800\n1049,0.455311757025905\n", ""},
        {{"--probe", "1049", "--temp", "-273.15:800:1073.15", "--csv"}, ExitPartial,
         "probe_mV,-273.15,800\n1049,,0.455311757025905\n",
         "kilnwise-calc: 1 of 2 cells failed; first: probe 1049, temp -273.15: temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's fault code?)\n"},
        {{"--probe", "1:100001:1"}, ExitUsageError, "", "kilnwise-calc: the table would have 100001 x 1"},
        {{"--probe", "1049", "--svg", "/nonexistent-folder/chart.svg"}, ExitFailure, "",
         "kilnwise-calc: cannot write the chart to '/nonexistent-folder/chart.svg'"},
        {{"--probe", "1049:1000:1"}, ExitUsageError, "", "kilnwise-calc: option '--probe': the step 1 leads away"},
    });
}

TEST_F(TableCommandTest, HelpWinsOverEverythingElse) {
    // The range "1:2" would be refused on its own, and -h comes after it, so help must be
    // recognised before the other options are judged.
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--help"}, {"--probe", "1:2", "-h"}}) {
        const Report report = Table(arguments);
        EXPECT_EQ(report.status, ExitSuccess);
        EXPECT_TRUE(report.out.starts_with("Usage: kilnwise-calc table --probe RANGE")) << report.out;
        EXPECT_NE(report.out.find("Example: kilnwise-calc table"), std::string::npos);
        EXPECT_EQ(report.err, "");
    }
}

} // namespace
