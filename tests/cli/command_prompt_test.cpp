// kilnwise-calc as typed at a command prompt: file names with characters
// outside the Windows ANSI code page (č, 炉) reach the very file named, in a
// folder whose name has them too; a message names such a file as given; and
// the help switches Windows users type. The same cases run on Linux, where
// the names are plain UTF-8 bytes.

#include "support/child_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace kilnwise::cli::testing {
namespace {

namespace fs = std::filesystem;

// The UTF-8 bytes of a path, which is what the program's arguments carry.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path FromUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

class CommandPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.empty());
        folder_ = scratch_ / FromUtf8("Öfen č 炉");
        ASSERT_TRUE(fs::create_directory(folder_));
    }

    using Run = kilnwise::testing::ChildOutcome;

    // The program with the arguments, its streams in files of the scratch
    // folder (not of folder_, whose contents some cases check).
    Run RunCalc(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv = {KILNWISE_CALC_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return kilnwise::testing::RunChildCapturing(argv, {}, scratch_);
    }

    // The names of the files in folder_, as UTF-8.
    std::set<std::string> FolderContents() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) names.insert(Utf8(entry.path().filename()));
        return names;
    }

    const kilnwise::testing::ScratchFolder scratchFolder_{"kilnwise-command-prompt-test"};
    const fs::path& scratch_ = scratchFolder_.Path();
    fs::path folder_;
};

const std::string Log = "time,probe,temp,co,alloy,percent\n1,1100,900,.315,0,1\n2,1049,800,.315,0,1\n";

TEST_F(CommandPromptTest, BatchReadsALogWhoseNameIsOutsideTheCodePage) {
    // The same log under a plain name gives the rows to expect.
    const fs::path plain = scratch_ / "plain.csv";
    std::ofstream(plain, std::ios::binary) << Log;
    const Run expected = RunCalc({"batch", Utf8(plain)});
    ASSERT_EQ(expected.status, 0) << expected.err;

    for (const char* name : {"Pec_č.csv", "炉.csv"}) {
        SCOPED_TRACE(name);
        const fs::path log = folder_ / FromUtf8(name);
        std::ofstream(log, std::ios::binary) << Log;
        const Run run = RunCalc({"batch", Utf8(log)});
        EXPECT_EQ(run.status, 0);
        // Only the log's own notices (its columns' assumed units), never
        // a word about its name.
        EXPECT_EQ(run.err, expected.err);
        EXPECT_EQ(run.out, expected.out);
    }
}

TEST_F(CommandPromptTest, TableWritesTheChartToExactlyTheFileNamed) {
    const std::vector<std::string> table = {"table", "--probe", "1000:1100:50", "--temp", "850:950:50", "--svg"};
    std::vector<std::string> toStdout = table;
    toStdout.push_back("-");
    const Run expected = RunCalc(toStdout);
    ASSERT_EQ(expected.status, 0) << expected.err;

    const std::string name = "Diagramm_č炉.svg";
    std::vector<std::string> toFile = table;
    toFile.push_back(Utf8(folder_ / FromUtf8(name)));
    const Run run = RunCalc(toFile);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Nothing else appears beside it: no look-alike name, no temporary file.
    EXPECT_EQ(FolderContents(), std::set<std::string>{name});
    EXPECT_EQ(kilnwise::testing::ReadWholeFile(folder_ / FromUtf8(name)), expected.out);
}

TEST_F(CommandPromptTest, AFailureNamesTheFileAsGiven) {
    const std::string missing = Utf8(folder_ / FromUtf8("Fehlt_č炉.csv"));
    const Run run = RunCalc({"batch", missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("'" + missing + "'"), std::string::npos) << run.err;

    // A chart that cannot be written (its folder does not exist) names its file.
    const std::string unwritable = Utf8(folder_ / FromUtf8("fehlt_č") / FromUtf8("炉.svg"));
    const Run chart = RunCalc({"table", "--probe", "1000:1100:50", "--svg", unwritable});
    EXPECT_EQ(chart.status, 1);
    EXPECT_NE(chart.err.find("'" + unwritable + "'"), std::string::npos) << chart.err;
}

TEST_F(CommandPromptTest, HelpSwitchesGiveTheSameHelpAsHelp) {
    std::vector<std::string> switches = {"-?"};
#ifdef _WIN32
    switches.push_back("/?");
#endif
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{{}, {"batch"}, {"table"}}) {
        std::vector<std::string> withHelp = command;
        withHelp.push_back("--help");
        const Run expected = RunCalc(withHelp);
        ASSERT_EQ(expected.status, 0);
        for (const std::string& helpSwitch : switches) {
            std::vector<std::string> arguments = command;
            arguments.push_back(helpSwitch);
            SCOPED_TRACE(arguments.size() == 1 ? arguments[0] : arguments[0] + " " + arguments[1]);
            const Run run = RunCalc(arguments);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expected.out);
            EXPECT_EQ(run.err, "");
        }
    }
}

} // namespace
} // namespace kilnwise::cli::testing
