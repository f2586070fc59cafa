// The decimal symbol from the user's numeric locale. A locale with a comma
// is taken from the machine or compiled for the test; the fallbacks need none.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <locale.h>
#include <langinfo.h>
#include <optional>
#include <string>
#include <vector>

#include "calc/decimal_symbol.h"
#include "calc/number_text.h"
#include "support/compiled_locale.h"
#include "support/scratch_folder.h"

namespace kilnwise {
namespace {

TEST(DecimalSymbolFromRadix, OneByteOrThePoint) {
    struct Case {
        const char* radix;
        char expected;
    };
    const Case cases[] = {
        {".", '.'},
        {",", ','},
        {"'", '\''},
        {"\xB7", '\xB7'},     // one byte of an 8-bit code page
        {"", '.'},            // empty setting: never the NUL character
        {nullptr, '.'},
        {",,", '.'},
        {"\xD9\xAB", '.'},    // U+066B ARABIC DECIMAL SEPARATOR in UTF-8
        {"\xE2\x80\xA4", '.'}, // U+2024 in UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radix == nullptr ? std::string("null") : std::string(c.radix));
        EXPECT_EQ(detail::DecimalSymbolFromRadix(c.radix), c.expected);
    }
}

// Sets locale variables for one test and restores the previous environment
// afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    static constexpr const char* Variables[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};

    void SetUp() override {
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(Variables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(Variables[i]);
            }
        }
    }

    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

    // The symbol after LoadDecimalSymbol, starting from a value no locale has.
    static char Loaded() {
        return LoadDecimalSymbol();
    }

    // A locale whose radix is a comma: an installed one, else de_DE compiled
    // into a scratch folder that LOCPATH then points to. Nothing when neither
    // can be had.
    static std::optional<std::string> CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
            if (HasCommaRadix(name)) {
                return name;
            }
        }
        const std::optional<std::string> folder = CompiledLocaleFolder();
        if (!folder) {
            return std::nullopt;
        }
        Set("LOCPATH", folder->c_str());
        return HasCommaRadix("de_DE.UTF-8") ? std::optional<std::string>("de_DE.UTF-8") : std::nullopt;
    }

private:
    static bool HasCommaRadix(const char* name) {
        locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (locale == static_cast<locale_t>(nullptr)) {
            return false;
        }
        const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, locale), ",") == 0;
        freelocale(locale);
        return comma;
    }

    // Compiled once per test program and removed when it ends.
    static std::optional<std::string> CompiledLocaleFolder() {
        struct ScratchLocales {
            kilnwise::testing::ScratchFolder scratch{"kilnwise-locales"};
            bool compiled = !scratch.Path().empty() && kilnwise::testing::CompileCommaLocale(scratch.Path());
        };
        static const ScratchLocales scratch;
        return scratch.compiled ? std::optional<std::string>(scratch.scratch.Path().string()) : std::nullopt;
    }

    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, PointWhenNothingIsSet) { EXPECT_EQ(Loaded(), '.'); }

TEST_F(LocaleEnvironment, PointForTheCAndPosixLocales) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        Set("LC_ALL", name);
        EXPECT_EQ(Loaded(), '.');
    }
}

TEST_F(LocaleEnvironment, PointWhenTheLocaleCannotBeHad) {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        SCOPED_TRACE(variable);
        Set(variable, "xx_NOWHERE.UTF-8");
        EXPECT_EQ(Loaded(), '.');
        unsetenv(variable);
    }
}

TEST_F(LocaleEnvironment, CommaFromEachVariableInPriorityOrder) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a comma radix is installed or can be compiled";
    }
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        char expected;
    };
    const char* c = comma->c_str();
    const Case cases[] = {
        {c, nullptr, nullptr, ','},
        {nullptr, c, nullptr, ','},
        {nullptr, nullptr, c, ','},
        {"C", c, c, '.'},       // LC_ALL overrides the others
        {nullptr, "C", c, '.'}, // LC_NUMERIC overrides LANG
        {nullptr, c, "C", ','},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (k.lcAll ? k.lcAll : "-") + " LC_NUMERIC=" +
                     (k.lcNumeric ? k.lcNumeric : "-") + " LANG=" + (k.lang ? k.lang : "-"));
        for (const auto& [name, value] : {std::pair{"LC_ALL", k.lcAll}, std::pair{"LC_NUMERIC", k.lcNumeric},
                                          std::pair{"LANG", k.lang}}) {
            if (value != nullptr) {
                Set(name, value);
            } else {
                unsetenv(name);
            }
        }
        EXPECT_EQ(Loaded(), k.expected);
    }
}

TEST_F(LocaleEnvironment, ProcessLocaleIsLeftAlone) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) {
        GTEST_SKIP() << "no locale with a comma radix is installed or can be compiled";
    }
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    Set("LC_ALL", comma->c_str());
    EXPECT_EQ(Loaded(), ',');
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), before);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

} // namespace
} // namespace kilnwise
