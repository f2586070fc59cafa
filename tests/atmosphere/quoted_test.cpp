// How every message quotes a text it repeats: what could change the
// message's look (a line break that would start a line of its own, an
// escape sequence, a C1 control) is written visibly; a byte that is no
// UTF-8 is read in the Windows Western code page, so its degree sign shows.

#include "atmosphere/wording/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace kilnwise::atmosphere {
namespace {

TEST(Quoted, ControlCharactersAreWrittenVisibly) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"Temp (°C)", "'Temp (°C)'"},
        {"probe\nkilnwise-calc: 0 rows failed", "'probe\\nkilnwise-calc: 0 rows failed'"},
        {"a\r\nb", "'a\\r\\nb'"},
        {"te\tmp", "'te\\tmp'"},
        {"x\x1b[2J", "'x\\x1b[2J'"},
        {std::string("nul\0byte", 8), "'nul\\x00byte'"},
        {"del\x7f", "'del\\x7f'"},
        {"next\xC2\x85line", "'next\\u0085line'"},
        {"csi\xC2\x9B" "2J", "'csi\\u009b2J'"},
        {"line\xE2\x80\xA8sep", "'line\\u2028sep'"},
        // Bytes of the Windows Western code page, the usual non-UTF-8 log.
        {"Temp (\xB0" "F)", "'Temp (°F)'"},
        {"caf\xE9", "'café'"},
        {"euro\x80", "'euro\\x80'"},
        // Valid UTF-8 beyond the C1 range passes as it is.
        {"Sonde \xE2\x80\x93 mV \xF0\x9F\x94\xA5", "'Sonde \xE2\x80\x93 mV \xF0\x9F\x94\xA5'"},
        // An overlong form and a lone continuation byte are no UTF-8.
        {"\xC0\xAF", "'À¯'"},
        // A surrogate's encoding: its bytes one by one (0xA0 is a no-break space).
        {"\xED\xA0\x80", "'í\xC2\xA0\\x80'"},
        {"", "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.shown) << c.shown;
}

TEST(Quoted, EveryShownTextIsOneLineOfValidUtf8WithoutControls) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
    const std::string shown = EscapedControls(every);
    for (const char c : shown) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u != 0x7F) << static_cast<int>(u);
    }
    // Valid UTF-8: each lead byte has its continuation bytes.
    for (std::size_t i = 0; i < shown.size();) {
        const auto lead = static_cast<unsigned char>(shown[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ASSERT_GE(lead < 0x80 || lead >= 0xC2, true) << i;
        for (std::size_t k = 1; k < length; ++k) {
            ASSERT_LT(i + k, shown.size());
            EXPECT_EQ(static_cast<unsigned char>(shown[i + k]) & 0xC0, 0x80) << i;
        }
        i += length;
    }
}

} // namespace
} // namespace kilnwise::atmosphere
