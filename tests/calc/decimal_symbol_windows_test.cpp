// The decimal symbol from the Windows regional settings of the calling
// thread: the locale's own symbol, the user's customised one, and the point
// whenever the setting is not a single character.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "calc/decimal_symbol.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace kilnwise {
namespace {

// Restores the thread's locale and the user's decimal symbol setting after
// each test.
class ThreadLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLocale_ = GetThreadLocale();
        char setting[16] = {};
        ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting, sizeof setting), 0);
        savedSetting_ = setting;
    }
    void TearDown() override {
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedSetting_.c_str());
        SetThreadLocale(savedLocale_);
    }

    // The symbol after the user's setting is changed, read as after a change
    // of settings: the thread back on the user's locale, then loaded.
    static char SymbolWithUserSetting(const char* setting) {
        EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting)) << setting;
        EXPECT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
        return LoadDecimalSymbol();
    }

private:
    LCID savedLocale_ = 0;
    std::string savedSetting_;
};

TEST_F(ThreadLocaleTest, TheThreadLocalesOwnSymbol) {
    struct Case {
        LANGID language;
        char expected;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), '.'},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), '.'},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), ','},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), ','},
        {MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT)));
        EXPECT_EQ(LoadDecimalSymbol(), c.expected);
    }
}

TEST_F(ThreadLocaleTest, CommaLocaleReadsCommaNumbers) {
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT)));
    const NumberFormat format = LoadNumberFormat();
    ASSERT_EQ(format.decimalSymbol, ',');
    EXPECT_EQ(TextToNumber("1,5", format), 1.5L);
    EXPECT_THROW(TextToNumber("1.5", format), EConvertError);
    EXPECT_EQ(NumberToText(0.25L, format), "0,25");
}

TEST_F(ThreadLocaleTest, TheUsersCustomisedSymbol) {
    struct Case {
        const char* setting;
        char expected;
    };
    const Case cases[] = {
        {",", ','},
        {"'", '\''},
        {".", '.'},
        {"::", '.'}, // two characters do not fit the buffer: the call fails
        {",.,", '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolWithUserSetting(c.setting), c.expected) << c.setting;
    }
}

} // namespace
} // namespace kilnwise
