// kilnwise-calc started by a double-click in Explorer: Windows gives the
// program a console of its own, which closes with it. Without
// arguments the program then says what it is and waits for Enter. On a
// console it shares (a command prompt's), or with arguments, it does its
// work and ends at once.
// For the double-click the test leaves the console before the program runs.

#include "program_on_console.h"

#include <gtest/gtest.h>

#include <string>

namespace kilnwise::cli::testing {
namespace {

const std::wstring NoteStart = L"kilnwise-calc is a command-line program";

TEST(StartedAloneTest, ADoubleClickShowsTheNoteUntilEnter) {
    const ProgramOnConsole program(L"", false);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForScreen(L"Press Enter")) << "the screen shows: " << Narrow(program.Screen());
    EXPECT_NE(program.Screen().find(L"kilnwise-calc --help"), std::wstring::npos);
    EXPECT_FALSE(program.Ended()) << "the program ended before Enter";
    program.PressEnter();
    ASSERT_TRUE(program.WaitForEnd()) << "still running after Enter";
    EXPECT_EQ(program.ExitCode(), 0);
}

TEST(StartedAloneTest, OnASharedConsoleOrWithArgumentsTheProgramJustRuns) {
    struct Case {
        const wchar_t* arguments;
        bool testStaysOnConsole;
    };
    for (const Case& c : {Case{L"", true}, Case{L" --version", false}, Case{L" --probe 1100", false}}) {
        SCOPED_TRACE("arguments '" + Narrow(c.arguments) +
                     (c.testStaysOnConsole ? "', console shared" : "', console of its own"));
        const ProgramOnConsole program(c.arguments, c.testStaysOnConsole);
        ASSERT_TRUE(program.Started());
        const bool ended = program.WaitForEnd();
        const std::wstring screen = program.Screen();
        EXPECT_TRUE(ended) << "still running: it waits for Enter";
        EXPECT_EQ(program.ExitCode(), 0);
        EXPECT_EQ(screen.find(NoteStart), std::wstring::npos) << Narrow(screen);
        // What it printed instead: a result or the version, a digit in either.
        EXPECT_NE(screen.find_first_of(L"0123456789"), std::wstring::npos);
        if (!ended) program.PressEnter();
    }
}

} // namespace
} // namespace kilnwise::cli::testing
