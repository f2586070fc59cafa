// kilnwise-calc's messages on a console: a file name outside the console's
// code page shows as given, through the console's wide-character output.
// (Redirected, the same messages are UTF-8: tests/cli/command_prompt_test.)

#include "program_on_console.h"

#include <gtest/gtest.h>

#include <string>

namespace kilnwise::cli::testing {
namespace {

TEST(ConsoleTextTest, AMessageShowsTheFileNameAsGiven) {
    // Short enough for one line of the screen.
    const std::wstring name = L"C:\\nowhere\\Pec_\u010D\u7089.csv";
    const ProgramOnConsole program(L" batch " + name, true);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForEnd());
    EXPECT_EQ(program.ExitCode(), 1);
    const std::wstring screen = program.Screen();
    EXPECT_NE(screen.find(L"cannot open '" + name + L"'"), std::wstring::npos) << Narrow(screen);
}

} // namespace
} // namespace kilnwise::cli::testing
