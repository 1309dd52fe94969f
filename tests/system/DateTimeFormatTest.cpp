// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

// Monday, 22 December 2025, 14:05:09.
sys::TLocalTime FixedTime() {
    // Minute and second have one digit and the hour is past noon, so that padding and the 12-hour
    // clock show in the results. The fields all differ, so a mix-up of two of them shows too.
    sys::TLocalTime time;
    time.Year = 2025;
    time.Month = 12;
    time.Day = 22;
    time.Hour = 14;
    time.Minute = 5;
    time.Second = 9;
    // Days count from Sunday as 0, so 1 is Monday; months count from 1.
    time.DayOfWeek = 1;
    return time;
}

sys::TLocaleTimeInfo English() {
    // Filled by position: long and short day names from Sunday, long and short month names from
    // January, then the time separator and the date separator.
    return {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
            {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
            {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December"},
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
            ":",
            "/"};
}

// Separators other than the usual ones show where ':' and '/' are taken from the locale.
sys::TLocaleTimeInfo Russian() {
    // The long month names are in the form that follows a day number, as in "22 декабря".
    return {{"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"},
            {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"},
            {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября",
             "декабря"},
            {"янв", "фев", "мар", "апр", "мая", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"},
            ".",
            "-"};
}

struct TPatternCase {
    const char* Pattern;
    const char* English;
    const char* Russian;
};

// GoogleTest finds this by argument-dependent lookup and shows the pattern in its messages;
// without it, it would print the struct's raw bytes.
void PrintTo(const TPatternCase& c, std::ostream* out) {
    *out << c.Pattern;
}

class DateTimeFormatTest : public testing::TestWithParam<TPatternCase> {};

TEST_P(DateTimeFormatTest, FormatsFixedTime) {
    EXPECT_EQ(sys::FormatDateTime(GetParam().Pattern, FixedTime(), English()), GetParam().English);
    EXPECT_EQ(sys::FormatDateTime(GetParam().Pattern, FixedTime(), Russian()), GetParam().Russian);
}

// A dot in a pattern is plain text and stays a dot in both locales, while ':' and '/' change. A
// run of letters longer than a field is split: "ddddd" is "dddd" and then "d", giving "Monday22".
// In "hh dd mm" the day field ends the hour's hold on "mm", which is the month again. An unclosed
// quote runs to the end of the pattern. Cases are named by index because patterns hold characters
// a test name may not, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTimeFormatTest,
    testing::Values(TPatternCase{"dddd, dd.mm.yyyy hh:mm", "Monday, 22.12.2025 14:05", "понедельник, 22.12.2025 14.05"},
                    TPatternCase{"d/m/yy", "22/12/25", "22-12-25"},
                    TPatternCase{"ddd d mmm yyyy", "Mon 22 Dec 2025", "Пн 22 дек 2025"},
                    TPatternCase{"d mmmm", "22 December", "22 декабря"}, TPatternCase{"h:n:s", "14:5:9", "14.5.9"},
                    TPatternCase{"hh:nn:ss", "14:05:09", "14.05.09"},
                    // m after an hour field, with only separators or literals between, is minutes.
                    TPatternCase{"h m", "14 5", "14 5"}, TPatternCase{"hh'h'mm", "14h05", "14h05"},
                    TPatternCase{"mm hh", "12 14", "12 14"}, TPatternCase{"hh dd mm", "14 22 12", "14 22 12"},
                    TPatternCase{"hh mmm", "14 Dec", "14 дек"},
                    // Quoted literals are copied as they stand, separators and letters included.
                    TPatternCase{"'dd:mm' \"yy/\"yyyy", "dd:mm yy/2025", "dd:mm yy/2025"},
                    TPatternCase{"'unterminated dd", "unterminated dd", "unterminated dd"},
                    TPatternCase{"DDDD MM YYYY", "Monday 12 2025", "понедельник 12 2025"},
                    TPatternCase{"ddddd", "Monday22", "понедельник22"},
                    TPatternCase{"hh:nn am/pm", "02:05 pm", "02.05 pm"}, TPatternCase{"h A/P", "2 P", "2 P"},
                    TPatternCase{"[x] = 100%", "[x] = 100%", "[x] = 100%"}, TPatternCase{"", "", ""}),
    [](const testing::TestParamInfo<TPatternCase>& info) { return "Case" + std::to_string(info.index); });

// Midnight is 0 on the 24-hour clock but 12 with am/pm. "yyyy" pads the year 987 to four digits,
// and "yy" keeps a leading zero, as in 07 for 2007.
TEST(DateTimeFormatFieldsTest, PadsAndWrapsEdgeValues) {
    sys::TLocalTime time = FixedTime();
    time.Year = 2007;
    time.Month = 3;
    time.Day = 4;
    time.Hour = 0;
    time.Minute = 0;
    time.DayOfWeek = 0;
    EXPECT_EQ(sys::FormatDateTime("dddd d.m.yy h:nn", time, English()), "Sunday 4.3.07 0:00");
    EXPECT_EQ(sys::FormatDateTime("h am/pm", time, English()), "12 am");
    time.Year = 987;
    EXPECT_EQ(sys::FormatDateTime("yyyy yy", time, English()), "0987 87");
}

// A clock that could not be read as a local time shows nothing rather than whatever the fields hold.
TEST(DateTimeFormatFieldsTest, InvalidTimeFormatsAsNothing) {
    sys::TLocalTime time = FixedTime();
    time.Valid = false;
    // The literal and the unknown letter need no time field, yet they too must give nothing.
    for (const char* pattern : {"dddd, dd.mm.yyyy hh:mm", "'literal'", "x", ""}) {
        EXPECT_EQ(sys::FormatDateTime(pattern, time, English()), "") << pattern;
    }
}

// Four digits are a minimum, not a limit. "yy" is the year modulo 100, never negative: INT_MIN
// ends in 48, and -48 + 100 gives 52. INT_MIN has no positive counterpart in an int, so simply
// negating the year would overflow.
TEST(DateTimeFormatFieldsTest, ExtremeYearsAreWrittenInFull) {
    sys::TLocalTime time = FixedTime();
    time.Year = INT_MAX;
    EXPECT_EQ(sys::FormatDateTime("yyyy yy", time, English()), "2147483647 47");
    time.Year = INT_MIN;
    EXPECT_EQ(sys::FormatDateTime("yyyy yy", time, English()), "-2147483648 52");
}

// Both values lie one past the last name, where a lookup without a range check would read beyond
// the lists. The angle brackets make the empty names visible.
TEST(DateTimeFormatFieldsTest, OutOfRangeFieldsGiveNoName) {
    sys::TLocalTime time = FixedTime();
    time.DayOfWeek = 7;
    time.Month = 13;
    EXPECT_EQ(sys::FormatDateTime("<dddd><mmmm>", time, English()), "<><>");
}

} // namespace
