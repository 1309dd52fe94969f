// SPDX-License-Identifier: GPL-3.0-or-later
// Runs against locales compiled into the build tree (see MakeLocales.cmake), found through LOCPATH.
#include "system/Locale.h"
#include "system/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <locale.h>

// Every newlocale() this program makes passes here on its way to the C library, and is counted.
namespace {
// Atomic, since newlocale may be called from any thread. Its initial value is a constant, so it is
// ready even for calls made while other globals are being constructed.
std::atomic<int> LocaleOpenings{0};
}

// A definition in the program comes before the C library's when the dynamic linker resolves the
// name, so calls from the code under test land here. The signature and C linkage must match the
// library's.
extern "C" locale_t newlocale(int categoryMask, const char* name, locale_t base) {
    using TNewLocale = locale_t (*)(int, const char*, locale_t);
    // RTLD_NEXT finds the next definition after this one; calling newlocale by name would only
    // come back here. As a static local it is looked up once, at the first call.
    static const auto real = reinterpret_cast<TNewLocale>(::dlsym(RTLD_NEXT, "newlocale"));
    ++LocaleOpenings;
    return real(categoryMask, name, base);
}

namespace {

// LcAll, LcTime and Lang are the environment, with nullptr for a variable that is not set. The
// fields after them are what must be read or formatted in it.
struct TEnvironmentCase {
    const char* Label;
    const char* LcAll;
    const char* LcTime;
    const char* Lang;
    const char* Monday;
    const char* ShortMonday;
    const char* December;
    const char* TimeSeparator;
    const char* DateSeparator;
    const char* Formatted; // "dddd, dd.mm.yyyy hh:mm" on Monday 22 December 2025 at 14:05
};

// GoogleTest finds this by the argument's type and prints the label in place of the raw bytes of
// the struct.
void PrintTo(const TEnvironmentCase& c, std::ostream* out) {
    *out << c.Label;
}

class LocaleTest : public testing::TestWithParam<TEnvironmentCase> {
protected:
    void SetUp() override {
        ::setenv("LOCPATH", STELVAR_TEST_LOCPATH, 1);
        // All three are set or removed for every case, so nothing is left over from the case
        // before or from the shell that started the tests.
        Set("LC_ALL", GetParam().LcAll);
        Set("LC_TIME", GetParam().LcTime);
        Set("LANG", GetParam().Lang);
    }

    static void Set(const char* variable, const char* value) {
        if (value) {
            ::setenv(variable, value, 1);
        } else {
            ::unsetenv(variable);
        }
    }
};

// Days are indexed from Sunday as 0, so 1 is Monday; months from January as 0, so 11 is December.
TEST_P(LocaleTest, ReadsNamesAndSeparators) {
    const sys::TLocaleTimeInfo info = sys::UserLocaleTimeInfo();
    EXPECT_EQ(info.LongDayNames[1], GetParam().Monday);
    EXPECT_EQ(info.ShortDayNames[1], GetParam().ShortMonday);
    EXPECT_EQ(info.LongMonthNames[11], GetParam().December);
    EXPECT_EQ(info.TimeSeparator, GetParam().TimeSeparator);
    EXPECT_EQ(info.DateSeparator, GetParam().DateSeparator);
}

// The pattern uses "mm" twice: after "dd." it is the month, 12, and after "hh:" the minute, 05.
// The day's name comes from DayOfWeek, not from the date.
TEST_P(LocaleTest, FormatsTheDateTimePattern) {
    sys::TLocalTime time;
    time.Year = 2025;
    time.Month = 12;
    time.Day = 22;
    time.Hour = 14;
    time.Minute = 5;
    time.DayOfWeek = 1;
    EXPECT_EQ(sys::FormatDateTime("dddd, dd.mm.yyyy hh:mm", time, sys::UserLocaleTimeInfo()), GetParam().Formatted);
}

// The date-and-time label asks every second; the locale is opened only when the setting changes.
TEST_P(LocaleTest, OpenedOncePerSetting) {
    sys::UserLocaleTimeInfo(); // whatever an earlier test left set, this one's setting is now read
    // Counted from here, because the reading above may itself have opened the locale.
    const int before = LocaleOpenings;
    for (int tick = 0; tick < 1000; ++tick) {
        EXPECT_EQ(sys::UserLocaleTimeInfo().LongDayNames[1], GetParam().Monday);
    }
    EXPECT_EQ(LocaleOpenings - before, 0);
}

// The cases cover the order of precedence, LC_ALL over LC_TIME over LANG, and the fall back to the
// C locale when none is set or the one named is not installed. The labels become part of the test
// names, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, LocaleTest,
    testing::Values(TEnvironmentCase{"English", "en_US.UTF-8", nullptr, nullptr, "Monday", "Mon", "December", ":", "/",
                                     "Monday, 22.12.2025 14:05"},
                    TEnvironmentCase{"Russian", "ru_RU.UTF-8", nullptr, nullptr, "Понедельник", "Пн", "декабря", ":",
                                     ".", "Понедельник, 22.12.2025 14:05"},
                    TEnvironmentCase{"LcTimeOverLang", nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "Понедельник", "Пн",
                                     "декабря", ":", ".", "Понедельник, 22.12.2025 14:05"},
                    TEnvironmentCase{"LcAllOverLcTime", "en_US.UTF-8", "ru_RU.UTF-8", nullptr, "Monday", "Mon",
                                     "December", ":", "/", "Monday, 22.12.2025 14:05"},
                    TEnvironmentCase{"LangAlone", nullptr, nullptr, "ru_RU.UTF-8", "Понедельник", "Пн", "декабря", ":",
                                     ".", "Понедельник, 22.12.2025 14:05"},
                    TEnvironmentCase{"NotInstalledFallsBackToC", "xx_XX.UTF-8", nullptr, nullptr, "Monday", "Mon",
                                     "December", ":", "/", "Monday, 22.12.2025 14:05"},
                    TEnvironmentCase{"NothingSet", nullptr, nullptr, nullptr, "Monday", "Mon", "December", ":", "/",
                                     "Monday, 22.12.2025 14:05"}),
    [](const testing::TestParamInfo<TEnvironmentCase>& info) { return info.param.Label; });

// Each variable of the setting, and whether it is set at all, counts as a change.
TEST(LocaleSettingTest, EachChangeOpensAgain) {
    ::setenv("LOCPATH", STELVAR_TEST_LOCPATH, 1);
    ::unsetenv("LC_TIME");
    ::unsetenv("LANG");
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    // Gives the first change a known setting to differ from.
    EXPECT_EQ(sys::UserLocaleTimeInfo().LongDayNames[1], "Monday");

    struct TChange {
        const char* Variable;
        const char* Value; // nullptr: unset
        const char* Monday;
    };
    // The changes add up, so their order matters. With LC_ALL gone the C locale is left, then LANG
    // brings Russian, LC_TIME overrides it, and an empty LC_TIME counts as unset and lets LANG
    // through again. The last two leave the names alone and change only where locales are found:
    // nowhere, which gives C, then back to Russian.
    const TChange changes[] = {
        {"LC_ALL", "ru_RU.UTF-8", "Понедельник"},
        {"LC_ALL", "en_US.UTF-8", "Monday"},
        {"LC_ALL", nullptr, "Monday"},
        {"LANG", "ru_RU.UTF-8", "Понедельник"},
        {"LC_TIME", "en_US.UTF-8", "Monday"},
        {"LC_TIME", "", "Понедельник"},
        {"LOCPATH", "/nonexistent", "Monday"},
        {"LOCPATH", STELVAR_TEST_LOCPATH, "Понедельник"},
    };
    for (const TChange& change : changes) {
        change.Value ? ::setenv(change.Variable, change.Value, 1) : ::unsetenv(change.Variable);
        const int before = LocaleOpenings;
        EXPECT_EQ(sys::UserLocaleTimeInfo().LongDayNames[1], change.Monday) << change.Variable;
        // At least one, since how many openings a reading takes is not what is tested; that a
        // change causes one is.
        EXPECT_GE(LocaleOpenings - before, 1) << change.Variable;
        const int after = LocaleOpenings;
        EXPECT_EQ(sys::UserLocaleTimeInfo().LongDayNames[1], change.Monday) << change.Variable;
        // A second reading under the same setting must open nothing, even after a locale that was
        // not found.
        EXPECT_EQ(LocaleOpenings, after) << change.Variable;
    }
}

} // namespace

namespace {

// A strftime-style format and the separators expected from it, including the defaults ":" and "/"
// when it offers none.
struct TSeparatorCase {
    const char* Format;
    const char* TimeSeparator;
    const char* DateSeparator;
};

void PrintTo(const TSeparatorCase& c, std::ostream* out) {
    *out << c.Format;
}

class SeparatorTest : public testing::TestWithParam<TSeparatorCase> {};

// Both functions get the same format, so a time-only format also tests the date default, and the
// other way round.
TEST_P(SeparatorTest, TakesTheFirstSeparatorAfterTheField) {
    EXPECT_EQ(sys::TimeSeparatorOf(GetParam().Format), GetParam().TimeSeparator);
    EXPECT_EQ(sys::DateSeparatorOf(GetParam().Format), GetParam().DateSeparator);
}

// "%p %I-%M" gives "-", because the space follows no hour field. "%OH·%OM" has a modifier to step
// over and a separator of more than one byte to keep whole. In "%Y-%m-%d %H h %M" the time
// separator is the single space after the hour. "%H%M", "%T" and "%r" have no text to take, so the
// default stands.
INSTANTIATE_TEST_SUITE_P(Formats, SeparatorTest,
                         testing::Values(TSeparatorCase{"%H:%M:%S", ":", "/"}, TSeparatorCase{"%H.%M.%S", ".", "/"},
                                         TSeparatorCase{"%T", ":", "/"}, TSeparatorCase{"%r", ":", "/"},
                                         TSeparatorCase{"%p %I-%M", "-", "/"}, TSeparatorCase{"%OH·%OM", "·", "/"},
                                         TSeparatorCase{"%d.%m.%Y", ":", "."},
                                         TSeparatorCase{"%Y-%m-%d %H h %M", " ", "-"}, TSeparatorCase{"%H%M", ":", "/"},
                                         TSeparatorCase{"", ":", "/"}),
                         [](const testing::TestParamInfo<TSeparatorCase>& info) {
                             // The formats hold characters not allowed in test names, so the cases
                             // are numbered.
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
