// The settings-change notices re-read the user's decimal symbol; other
// messages leave it alone, and no message is consumed.

#include "app/regional_settings_filter_windows.h"
#include "calc/number_format.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <windows.h>

#include <string>

namespace kilnwise::app {
namespace {

TEST(RegionalSettingsFilter, SettingsNoticesReloadTheUsersSymbol) {
    char saved[16] = {};
    ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, sizeof saved), 0);
    const LCID savedThreadLocale = GetThreadLocale();
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    // A thread locale other than the user's, with a point of its own: only
    // a reload after going back to the user's locale finds the comma.
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), SORT_DEFAULT);
    const LCID japanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);
    const LCID pointLocale = GetUserDefaultLCID() == english ? japanese : english;

    // '-' until the filter hands on a symbol.
    char applied = '-';
    RegionalSettingsFilter filter([&applied](NumberFormat format) { applied = format.decimalSymbol; });
    struct Case {
        UINT message;
        char expected;
    };
    const Case cases[] = {
        {WM_PAINT, '-'},
        {WM_SETTINGCHANGE, ','},
        {RegisterWindowMessageA("TaskbarCreated"), ','},
        {WM_TIMECHANGE, '-'},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetThreadLocale(pointLocale));
        ASSERT_EQ(LoadDecimalSymbol(), '.');
        applied = '-';
        MSG message{};
        message.message = c.message;
        qintptr result = 0;
        EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &message, &result));
        EXPECT_EQ(applied, c.expected) << c.message;
    }

    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    SetThreadLocale(savedThreadLocale);
}

} // namespace
} // namespace kilnwise::app
