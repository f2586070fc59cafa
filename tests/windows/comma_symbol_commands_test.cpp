// Every command of kilnwise-calc.exe, given no optional flag, under a user
// whose decimal symbol is a comma: the defaults the user never typed are
// written in that symbol, so each command gives its result instead of
// failing on a start-up value.

#include "support/child_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the user's decimal symbol to ',' for one test and puts it back after.
class CommaSymbolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char setting[16] = {};
        ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting, sizeof setting), 0);
        saved_ = setting;
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
        scratch_ = MakeScratchFolder("kilnwise-comma-symbol-test");
        ASSERT_FALSE(scratch_.empty());
    }
    void TearDown() override {
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    struct Run {
        int status = -1;
        std::string out;
        std::string err;
    };

    Run RunCalc(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv = {KILNWISE_CALC_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Run run;
        run.status = RunChild(argv, {}, {{}, scratch_ / "stdout", scratch_ / "stderr"});
        run.out = ReadFile(scratch_ / "stdout");
        run.err = ReadFile(scratch_ / "stderr");
        return run;
    }

    std::string saved_;
    fs::path scratch_;
};

TEST_F(CommaSymbolTest, EveryCommandWithoutOptionalFlagsGivesItsResult) {
    // A log of the probe voltage and temperature only, as a spreadsheet with
    // a decimal comma writes it: CO, alloy and percent take the start-up values.
    const fs::path log = scratch_ / "log.csv";
    std::ofstream(log, std::ios::binary) << "probe;temp\r\n1049;800\r\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{}, "0,455311757025905\n"},
        {{"setpoint", "--target", "0,455311757025905"}, "1049\n"},
        {{"calibrate", "--measured", "0,455311757025905", "--probe", "1049", "--temp", "800"}, "0,315\n"},
        {{"oxygen", "--probe", "1049", "--temp", "800"}, "4,12789660912887E-21\n"},
        {{"table", "--probe", "1049", "--csv"}, "probe_mV;800\n1049;0,455311757025905\n"},
        {{"batch", log.string()}, "probe;temp;carbon_potential;warning;error\n1049;800;0,455311757025905;;\n"},
    };
    for (const Case& c : cases) {
        const Run run = RunCalc(c.arguments);
        std::string line;
        for (const std::string& a : c.arguments) line += " " + a;
        EXPECT_EQ(run.status, 0) << line << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << line;
    }
}

// A US export: ','-separated, '.' decimals, CRLF line ends. A ',' cannot be
// the decimal mark of its unquoted fields, so the numbers are read with '.'
// and stderr says so, naming --decimal. Rows end in '\n', as every output's.
TEST_F(CommaSymbolTest, CommaSeparatedUsExportIsReadWithPoints) {
    const fs::path log = scratch_ / "us-export.csv";
    std::ofstream(log, std::ios::binary) << "Time,Probe (mV),Temp (C),CO (atm)\r\n08:00,1049,800,.315\r\n"
                                            "08:01,1049.0,800.0,0.315\r\n";
    const Run run = RunCalc({"batch", log.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Time,Probe (mV),Temp (C),CO (atm),carbon_potential,warning,error\n"
                       "08:00,1049,800,.315,0.455311757025905,,\n08:01,1049.0,800.0,0.315,0.455311757025905,,\n");
    EXPECT_NE(run.err.find("decimal mark: '.' for this log, as ',' separates its fields"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--decimal ,"), std::string::npos) << run.err;
}

} // namespace
} // namespace kilnwise::testing
