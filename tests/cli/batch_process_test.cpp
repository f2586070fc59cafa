// kilnwise-calc batch as a user runs it: a file or standard input in, rows
// on stdout, one line per problem on stderr, and the exit status. Its usage
// and help texts are checked in-process (batch_arguments_test).

#include "support/number_formats.h"
#include "support/expected_result.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

namespace fs = std::filesystem;

class BatchProcessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.empty()); }

    fs::path WriteFile(const std::string& name, const std::string& text) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    using Run = kilnwise::testing::ChildOutcome;

    // The program with "batch" and the arguments, standard input read from
    // stdinText, under the C locale (decimal point).
    Run RunBatch(const std::vector<std::string>& arguments, const std::string& stdinText = "") const {
        std::vector<std::string> argv = {KILNWISE_CALC_PATH, "batch"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return kilnwise::testing::RunChildCapturing(argv, {"LC_ALL=C"}, folder_, stdinText);
    }

    const kilnwise::testing::ScratchFolder scratch_{"kilnwise-batch-test"};
    const fs::path& folder_ = scratch_.Path();
};

// Every unit stated and every input in a column: a run with nothing to say.
const std::string GoodLog =
    "time,probe (mV),temp (°C),co (atm),alloy,percent\n1,1100,900,.315,0,1\n2,1049,800,.315,0,1\n";
std::string GoodOutput() {
    return "time,probe (mV),temp (°C),co (atm),alloy,percent,carbon_potential,error\n1,1100,900,.315,0,1," +
           ExpectedResult("1100", "900") + ",\n2,1049,800,.315,0,1," + ExpectedResult() + ",\n";
}

const std::string ProbeInMillivolts =
    "assumed: 'probe' in mV (no unit in the header; state one there or with --unit)\n";

TEST_F(BatchProcessTest, EveryRowComputedFromAFileOrStandardInput) {
    const std::string file = WriteFile("log.csv", GoodLog).string();
    for (const auto& [arguments, stdinText] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{file}, ""}, {{"-"}, GoodLog}, {{}, GoodLog}, {{"--separator", ",", file}, ""}}) {
        const Run run = RunBatch(arguments, stdinText);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, GoodOutput());
        EXPECT_EQ(run.err, "");
    }
}

// Bytes pass unchanged from a file or standard input to standard output: a
// text-mode stream would end the input at a Ctrl-Z byte and write LF as CR LF.
TEST_F(BatchProcessTest, CtrlZAndLineEndsPassUnchanged) {
    const std::string log = "probe\r\n1100\r\n\x1A\r\n1049\r\n";
    const std::string file = WriteFile("ctrl-z.csv", log).string();
    for (const auto& [arguments, stdinText] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{{{file}, ""}, {{"-"}, log}}) {
        std::vector<std::string> withConditions = arguments;
        withConditions.insert(withConditions.end(), {"--temp", "800", "--co", ".315", "--alloy", "0"});
        const Run run = RunBatch(withConditions, stdinText);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out.find('\r'), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n1049," + ExpectedResult() + ",\n"), std::string::npos) << run.out;
    }
}

TEST_F(BatchProcessTest, SomeRowsFailedIsStatusThree) {
    const Run run = RunBatch({"-", "--temp", "800", "--co", ".315", "--alloy", "0"}, "probe\n1100\nabc\nn/a\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "probe,carbon_potential,error\n1100," + ExpectedResult("1100") +
                           ",\nabc,,probe: 'abc' is not a valid floating point value\n"
                           "n/a,,probe: 'n/a' is not a valid floating point value\n");
    EXPECT_EQ(run.err, "kilnwise-calc: " + ProbeInMillivolts +
                           "kilnwise-calc: 2 of 3 rows failed; first: line 3: probe: 'abc' is not a valid floating "
                           "point value\n");
}

TEST_F(BatchProcessTest, UnreadableInputIsStatusOneWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string stdinText;
        std::string out;
        std::string err;
    };
    const std::string missing = (folder_ / "missing.csv").string();
    // POSIX opens a folder and fails at the first read; Windows refuses to open it.
#if defined(_WIN32)
    const std::string FolderStep = "cannot open";
#else
    const std::string FolderStep = "cannot read";
#endif
    const std::vector<Case> cases = {
        {{missing}, "", "", "kilnwise-calc: cannot open '" + missing + "': No such file or directory\n"},
        {{folder_.string()}, "", "", "kilnwise-calc: " + FolderStep + " '" + folder_.string() + "': Is a directory\n"},
        {{}, "", "", "kilnwise-calc: no header row: the input is empty\n"},
        {{"-", "--temp=800", "--co=1", "--alloy=0"}, "probe,note\n1100,\"open\n", "probe,note,carbon_potential,error\n",
         "kilnwise-calc: " + ProbeInMillivolts +
             "kilnwise-calc: line 2: a quote opened here is still open at the end of the input\n"},
        // Columns it does not know are never taken for the start-up values.
        // ("Sonde" was such a column before German headers were read.)
        {{}, "timestamp,Kanal 1,T\n06:00,1100,930\n", "",
         "kilnwise-calc: no probe voltage column in the header (its columns: 'timestamp', 'Kanal 1', 'T'): name one "
         "with --column probe=NAME, or give --probe MV for every row\n"},
        {{"/bin/ls"}, "", "", ""},
    };
    for (const Case& c : cases) {
        const Run run = RunBatch(c.arguments, c.stdinText);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.out);
        if (c.err.empty()) {
            EXPECT_TRUE(run.err.starts_with("kilnwise-calc: the input is not text")) << run.err;
        } else {
            EXPECT_EQ(run.err, c.err);
        }
    }
}

TEST_F(BatchProcessTest, FallbacksAreNamedOnStderrWithoutChangingTheStatus) {
    const Run run = RunBatch({"--column", "temp=T"}, "Probe mV,T,x\n1100,900,1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Probe mV,T,x,carbon_potential,error\n1100,900,1," + ExpectedResult("1100", "900") + ",\n");
    // One line for every assumption; no alloy column is plain steel and
    // needs no word.
    EXPECT_EQ(run.err, "kilnwise-calc: assumed: 'T' in °C (no unit in the header; state one there or with --unit); "
                       "co .315 for every row (no column; map one with --column co=NAME, or give --co)\n");
}

TEST_F(BatchProcessTest, ACoPressureAboveOneWithoutAUnitFailsItsRows) {
    const Run run = RunBatch({"--alloy", "0"}, "probe (mV),temp (°C),co\n1049,800,20\n1049,800,31.5\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "kilnwise-calc: assumed: 'co' as a fraction of 1 atm (no unit in the header; state one there "
                       "or with --unit)\n"
                       "kilnwise-calc: 2 of 2 rows failed; first: line 2: co: 20 is above 1, but CO without a unit "
                       "is a fraction of 1 atm: if it is 20 %, that is 0.2; give the unit (20%, or 'CO (%)' in a "
                       "log's header)\n");
}

// The columns a log names are read in the units they state: 20.5 % CO is
// the carbon potential of 0.205, never the start-up CO; a German
// controller's ';' export with decimal commas is read as written.
TEST_F(BatchProcessTest, ACoPercentColumnAndAGermanLogAreReadAsTheyAreWritten) {
    const std::string single = ExpectedResult("1102", "927", "0.205");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string log;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"CO%", {"-"}, "Probe (mV),Temp (°C),CO%\n1102,927,20.5\n",
         "Probe (mV),Temp (°C),CO%,carbon_potential,error\n1102,927,20.5," + single + ",\n"},
        {"Carbon Monoxide %", {"-"}, "Time,Probe mV,Temp C,Carbon Monoxide %\n08:00,1102,927,20.5\n",
         "Time,Probe mV,Temp C,Carbon Monoxide %,carbon_potential,error\n08:00,1102,927,20.5," + single + ",\n"},
        {"--column co=CO% B", {"-", "--column", "co=CO% B"}, "Probe (mV),Temp (°C),CO% A,CO% B\n1102,927,30,20.5\n",
         "Probe (mV),Temp (°C),CO% A,CO% B,carbon_potential,error\n1102,927,30,20.5," + single + ",\n"},
        {"German, Windows-1252", {"-"},
         "Zeit;Sondenspannung (mV);Ofentemperatur (\xB0" "C);CO-Gehalt (Vol.-%)\n08:00;1102;927;20,5\n",
         "Zeit;Sondenspannung (mV);Ofentemperatur (\xB0" "C);CO-Gehalt (Vol.-%);carbon_potential;error\n08:00;1102;927;"
         "20,5;" + ExpectedResult("1102", "927", "0,205", 0, {}, Comma) + ";\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = RunBatch(c.arguments, c.log);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.find("assumed"), std::string::npos) << run.err;
    }
}

// A column that names the CO among other inputs is no column to guess from,
// and while it is there no start-up CO is taken for every row.
TEST_F(BatchProcessTest, AColumnThatNamesCoUnclearlyRefusesTheDefault) {
    const Run run = RunBatch({"-"}, "Probe (mV),Temp (°C),CO/CO2 %\n1102,927,20.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kilnwise-calc: header: column 3 'CO/CO2 %' names the CO partial pressure among other inputs "
                       "(CO partial pressure, CO2) and is not read as it: name its column with --column co=NAME, or "
                       "give --co ATM for every row\n");
    const Run chosen = RunBatch({"-", "--column", "co=CO/CO2 %"}, "Probe (mV),Temp (°C),CO/CO2 %\n1102,927,20.5\n");
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("20.5," + ExpectedResult("1102", "927", "0.205") + ","), std::string::npos) << chosen.out;
}

} // namespace
} // namespace kilnwise::testing
