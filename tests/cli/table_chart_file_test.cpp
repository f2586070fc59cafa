// kilnwise-calc table --svg as a writer of the user's file: the file named
// is the complete new chart or the old file byte for byte, never a part;
// a failure says the system's reason and exits with the failure status; a
// read-only file is refused and kept; a writable one keeps its permissions
// and owner; a symbolic link stays a link to the file that gets the chart.

#include "cli/commands/table.h"

#include "command_report.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace kilnwise::cli;
using namespace kilnwise::cli::test_support;
using kilnwise::testing::ScratchFolder;
using kilnwise::testing::SmallDisk;

namespace fs = std::filesystem;

// Some 400 curves' points: a chart of well over 64 KiB.
const std::vector<std::string_view> LargeChart = {"--probe", "900:1300:1", "--temp", "800:1000:10"};

// A file that can't be opened gives an empty string, which differs from the non-empty contents the
// tests compare with.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates a file that exists instead of making a new one, so its permissions and owner
// stay. The stream closes at the end of the statement.
void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

Report TableSvg(const fs::path& target) {
    std::vector<std::string_view> arguments = LargeChart;
    // The argument list holds only views, so this string must live until the command has run.
    const std::string name = target.string();
    arguments.push_back("--svg");
    arguments.push_back(name);
    return Run(RunTableCommand, arguments);
}

// The chart those arguments give, written where there is room.
std::string ExpectedChart() {
    // Callers compare this byte for byte with charts written elsewhere, so the chart must depend
    // on the ranges alone and not on the target's name.
    ScratchFolder folder("kilnwise-chart-file");
    const Report report = TableSvg(folder.Path() / "chart.svg");
    EXPECT_EQ(report.status, ExitSuccess) << report.err;
    return ReadAll(folder.Path() / "chart.svg");
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    // lstat describes a symbolic link itself and not the file it leads to. If it fails, the test
    // is marked failed and the zeroed status is returned.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(TableChartFileTest, FullDiskKeepsTheOldFileAndSaysWhy) {
    const std::string chart = ExpectedChart();
    // The chart must be larger than the most space left free below, or the last round would
    // succeed.
    ASSERT_GT(chart.size(), 64u * 1024u);
    const std::string old = "<svg>the chart of last week</svg>\n";
    // With nothing free not a byte fits; with 8 or 64 KiB the write can begin and then runs out
    // part way.
    for (const std::uint64_t free : {0u, 8u * 1024u, 64u * 1024u}) {
        SCOPED_TRACE(free);
        SmallDisk disk(1024 * 1024);
        if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
        const fs::path target = disk.Path() / "chart.svg";
        WriteAll(target, old);
        // The old file has to be in place before the disk is filled, since afterwards there may be
        // no room for it.
        ASSERT_TRUE(disk.LeaveFree(free));
        const Report report = TableSvg(target);
        EXPECT_EQ(report.status, ExitFailure);
        EXPECT_EQ(report.out, "");
        EXPECT_EQ(report.err, "kilnwise-calc: cannot write the chart to '" + target.string() +
                                  "': No space left on device\n");
        EXPECT_TRUE(ReadAll(target) == old) << "the old file is changed";
        // No temporary file is left to take the space.
        EXPECT_EQ(FolderNames(disk.Path()), (std::vector<std::string>{"chart.svg", "filler"}));
    }
}

// Root gets no exemption here, although the system lets root open such a file for writing. The
// refusal therefore has to come from the permission bits and not just from a failed open.
TEST(TableChartFileTest, ReadOnlyFileIsRefusedAndKept) {
    ScratchFolder folder("kilnwise-chart-file");
    const fs::path target = folder.Path() / "chart.svg";
    const std::string old = "<svg>kept</svg>\n";
    for (const mode_t mode : {mode_t{0444}, mode_t{0400}}) {
        SCOPED_TRACE(mode);
        WriteAll(target, old);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        const struct stat before = StatusOf(target);
        const Report report = TableSvg(target);
        EXPECT_EQ(report.status, ExitFailure);
        EXPECT_EQ(report.err, "kilnwise-calc: cannot write the chart to '" + target.string() +
                                  "': the file is read-only; it was left as it was\n");
        EXPECT_TRUE(ReadAll(target) == old) << "the old file is changed";
        const struct stat after = StatusOf(target);
        // The same inode shows that the file was not replaced by a copy with equal contents.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Makes the file writable again so that the next round can put the old text back.
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    }
}

TEST(TableChartFileTest, WritableFileKeepsItsPermissionsAndOwner) {
    ScratchFolder folder("kilnwise-chart-file");
    const fs::path target = folder.Path() / "chart.svg";
    const std::string chart = ExpectedChart();
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0755}}) {
        SCOPED_TRACE(mode);
        WriteAll(target, "old");
        // Setting the mode outright avoids the umask, which could turn 0664 into 0644 when the
        // file is created.
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        // Another user's file, which root may write.
        const bool root = ::geteuid() == 0;
        // Giving a file to another user needs privilege, so ownership is checked only when running
        // as root.
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
        }
        const Report report = TableSvg(target);
        EXPECT_EQ(report.status, ExitSuccess) << report.err;
        EXPECT_TRUE(ReadAll(target) == chart) << "not the chart whole";
        const struct stat after = StatusOf(target);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        // The mask drops the file type and keeps the permission and special bits: 0100640 becomes
        // 0640. The inode is not compared, so a new file may take the old one's place if it
        // carries over mode and owner.
        EXPECT_EQ(after.st_mode & 07777, mode);
        if (root) {
            EXPECT_EQ(after.st_uid, 4321u);
            EXPECT_EQ(after.st_gid, 8765u);
        }
    }
}

TEST(TableChartFileTest, SymbolicLinkStaysALinkToTheChart) {
    ScratchFolder folder("kilnwise-chart-file");
    const std::string chart = ExpectedChart();
    const fs::path real = folder.Path() / "charts" / "real.svg";
    fs::create_directory(folder.Path() / "charts");
    struct Case {
        const char* name;
        bool targetExists;
    };
    for (const Case c : {Case{"to an existing file", true}, Case{"to a file yet to be made", false}}) {
        SCOPED_TRACE(c.name);
        // Removing a file that isn't there is no error, so the first round needs no special case.
        // In the second round the link leads to nothing when the command starts.
        fs::remove(real);
        if (c.targetExists) WriteAll(real, "old");
        const fs::path link = folder.Path() / "link.svg";
        fs::remove(link);
        // A relative link is resolved from the folder that holds it, not from the working
        // directory, so the chart must land in charts beside the link.
        fs::create_symlink("charts/real.svg", link);
        const Report report = TableSvg(link);
        EXPECT_EQ(report.status, ExitSuccess) << report.err;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(fs::read_symlink(link), fs::path("charts/real.svg"));
        EXPECT_TRUE(ReadAll(real) == chart) << "not the chart whole";
        // A temporary file left next to the real chart would show up in this list.
        EXPECT_EQ(FolderNames(folder.Path() / "charts"), std::vector<std::string>{"real.svg"});
    }
}

} // namespace
