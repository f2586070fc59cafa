#pragma once
// A locale whose decimal symbol is a comma, compiled into a folder of the
// test's own (glibc reads compiled locales from LOCPATH), so that a test
// needs no locale installed on the machine.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kilnwise::testing {

// The locale's name in folder, where CompileCommaLocale puts it.
inline constexpr const char* CommaLocaleName = "de_DE.UTF-8";

// False where localedef or its locale sources are missing.
inline bool CompileCommaLocale(const std::filesystem::path& folder) {
    const std::filesystem::path compiled = folder / CommaLocaleName;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + compiled.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(compiled / "LC_NUMERIC");
}

} // namespace kilnwise::testing
