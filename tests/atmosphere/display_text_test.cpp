// A log's bytes shown as text: UTF-8 kept, every other byte read as the
// Windows Western code page writes it.

#include "atmosphere/log/display_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {
namespace {

struct DisplayCase {
    const char* name;
    std::string bytes;
    std::string shown;
    std::optional<std::size_t> firstNonUtf8;
};

TEST(DisplayText, ReadsWhatIsNotUtf8AsWindows1252) {
    const std::vector<DisplayCase> cases = {
        {"ASCII", "Temp (F)", "Temp (F)", {}},
        {"a UTF-8 degree sign", "Temp (\xC2\xB0" "F)", "Temp (\xC2\xB0" "F)", {}},
        {"a four-byte character", "\xF0\x9F\x94\xA5", "\xF0\x9F\x94\xA5", {}},
        {"a Windows-1252 degree sign", "Temp (\xB0" "F)", "Temp (\xC2\xB0" "F)", 6},
        {"the euro sign of 0x80", "\x80", "\xE2\x82\xAC", 0},
        {"a byte the code page leaves undefined", "a\x81", "a\xEF\xBF\xBD", 1},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF", 0},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", 0},
        {"a sequence cut short", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", 2},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC", 0},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayUtf8(c.bytes), c.shown);
        EXPECT_EQ(FirstNonUtf8Byte(c.bytes), c.firstNonUtf8);
    }
}

// A field of megabytes shown as its start: never a character cut in two,
// a byte read as Windows-1252 counted as one, an ellipsis only where
// something was left out.
TEST(DisplayText, CutsALongTextBeforeTheCharacterThatCrossesTheLimit) {
    struct CutCase {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::string shown;
    };
    const std::vector<CutCase> cases = {
        {"shorter than the limit", "1100", 8, "1100"},
        {"exactly the limit", "12345678", 8, "12345678"},
        {"longer", "123456789", 8, "12345678\xE2\x80\xA6"},
        {"a degree sign across the limit", "1234567\xC2\xB0" "F", 8, "1234567\xE2\x80\xA6"},
        {"a four-byte character across it", "12345\xF0\x9F\x94\xA5", 8, "12345\xE2\x80\xA6"},
        {"a Windows-1252 byte before it", "1234567\xB0" "F", 8, "1234567\xC2\xB0\xE2\x80\xA6"},
        {"megabytes", std::string(50'000'000, 'x'), 200, std::string(200, 'x') + "\xE2\x80\xA6"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayUtf8(c.bytes, c.limit), c.shown);
    }
}

} // namespace
} // namespace kilnwise::atmosphere
