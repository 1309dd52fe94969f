// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/backend/Accelerator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

using vcl::backend::TAcceleratorMark;

namespace {

struct TAcceleratorCase {
    const char* Name;
    std::string_view Caption; // UTF-8
    std::string_view Shown;
    const char* BeforeMark; // the shown text before the marked character; null: no mark
    const char* Marked;     // the marked character
};

void PrintTo(const TAcceleratorCase& c, std::ostream* os) {
    *os << c.Name;
}

// The same captions are read in every code unit width a backend holds its text in.
std::u32string Utf32(std::string_view utf8) {
    std::u32string result;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        result += value;
        i += length;
    }
    return result;
}

std::u16string Utf16(std::string_view utf8) {
    std::u16string result;
    for (char32_t c : Utf32(utf8)) {
        if (c > 0xFFFF) {
            result += char16_t(0xD800 + ((c - 0x10000) >> 10));
            result += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            result += char16_t(c);
        }
    }
    return result;
}

template <typename Char> std::basic_string<Char> Encode(std::string_view utf8) {
    if constexpr (sizeof(Char) == 1) {
        return std::basic_string<Char>(utf8);
    } else if constexpr (sizeof(Char) == 2) {
        const std::u16string units = Utf16(utf8);
        return std::basic_string<Char>(units.begin(), units.end());
    } else {
        const std::u32string units = Utf32(utf8);
        return std::basic_string<Char>(units.begin(), units.end());
    }
}

const TAcceleratorCase Cases[] = {
    {"Empty", "", "", nullptr, nullptr},
    {"Plain", "Вычислить", "Вычислить", nullptr, nullptr},
    {"FirstCharacter", "&Файл", "Файл", "", "Ф"},
    {"InnerCyrillic", "Вы&ход", "Выход", "Вы", "х"},
    {"LastCharacter", "аб&в", "абв", "аб", "в"},
    {"AsciiLetter", "&Brantel", "Brantel", "", "B"},
    {"DoubleShowsOne", "Игнат && Звягин", "Игнат & Звягин", nullptr, nullptr},
    {"DoubleThenMark", "&&&x", "&x", "&", "x"},
    {"MarkThenDouble", "&x&&", "x&", "", "x"},
    {"FourShowTwo", "a&&&&b", "a&&b", nullptr, nullptr},
    {"LastMarkCounts", "&a&b", "ab", "a", "b"},
    {"LastOfThreeMarks", "&Имя &и &фамилия", "Имя и фамилия", "Имя и ", "ф"},
    {"MarkBeforeSpace", "a& b", "a b", "a", " "},
    {"TrailingLoneMark", "имя&", "имя", nullptr, nullptr},
    {"TrailingMarkAfterMark", "&имя&", "имя", "", "и"},
    {"OnlyAMark", "&", "", nullptr, nullptr},
    {"TrailingOddRun", "a&&&", "a&", nullptr, nullptr},
    {"LineBreakKept", "a\r\n&b", "a\r\nb", "a\r\n", "b"},
    {"BeforeSurrogatePair", "x&\U0001D400y", "x\U0001D400y", "x", "\U0001D400"},
    {"AfterSurrogatePair", "\U0001D400&я", "\U0001D400я", "\U0001D400", "я"},
    {"BeforeCombiningMark", "&е\u0301ж", "е\u0301ж", "", "е"},
};

template <typename Char> void CheckCase(const TAcceleratorCase& c) {
    const std::basic_string<Char> caption = Encode<Char>(c.Caption);
    const auto shown = vcl::backend::ShownCaption(std::basic_string_view<Char>(caption));
    EXPECT_EQ(shown.Text, Encode<Char>(c.Shown));
    const TAcceleratorMark& mark = shown.Mark;
    const char32_t key = c.Marked ? Utf32(c.Marked).front() : 0;
    if (c.Marked) {
        EXPECT_EQ(mark.Index, std::ptrdiff_t(Encode<Char>(c.BeforeMark).size()));
        EXPECT_EQ(mark.Length, std::ptrdiff_t(Encode<Char>(c.Marked).size()));
    } else {
        EXPECT_EQ(mark.Index, -1);
        EXPECT_EQ(mark.Length, 0);
    }
    EXPECT_EQ(mark.Key, key);
    EXPECT_EQ(vcl::backend::AcceleratorKey(std::basic_string_view<Char>(caption)), key);
}

class AcceleratorTest : public testing::TestWithParam<TAcceleratorCase> {};

TEST_P(AcceleratorTest, ReadsAlikeInEveryWidth) {
    {
        SCOPED_TRACE("UTF-8");
        CheckCase<char>(GetParam());
    }
    {
        SCOPED_TRACE("UTF-16");
        CheckCase<char16_t>(GetParam());
    }
    {
        SCOPED_TRACE("wchar_t");
        CheckCase<wchar_t>(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, AcceleratorTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Read aloud: no marks, one line feed for each line break, a space for each tab.
TEST(SpokenCaptionTest, HasNoMarksNorControlCharactersButLineFeeds) {
    constexpr std::string_view caption = "&Дата\tи время:\r\nсегодня\rзавтра\nИгнат && Ко&";
    constexpr std::string_view spoken = "Дата и время:\nсегодня\nзавтра\nИгнат & Ко";
    EXPECT_EQ(vcl::backend::SpokenCaption(caption), spoken);
    const std::u16string wide = Encode<char16_t>(caption);
    EXPECT_EQ(vcl::backend::SpokenCaption(std::u16string_view(wide)), Encode<char16_t>(spoken));
    const std::wstring native = Encode<wchar_t>(caption);
    EXPECT_EQ(vcl::backend::SpokenCaption(std::wstring_view(native)), Encode<wchar_t>(spoken));
}

// What is not a whole character after a mark is marked one code unit long, never more.
TEST(AcceleratorTest, MarksOneCodeUnitOfWhatIsNoWholeCharacter) {
    const std::u16string loneHigh = u"&\xD800x";
    const auto utf16 = vcl::backend::ShownCaption(std::u16string_view(loneHigh));
    EXPECT_EQ(utf16.Text, u"\xD800x");
    EXPECT_EQ(utf16.Mark.Index, 0);
    EXPECT_EQ(utf16.Mark.Length, 1);
    EXPECT_EQ(utf16.Mark.Key, 0xD800U);

    for (std::string_view malformed : {"&\xFFx", "&\xD0", "&\xD0x", "&\xE0\x80\x80", "&\xED\xA0\x80"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(malformed)));
        const auto utf8 = vcl::backend::ShownCaption(malformed);
        EXPECT_EQ(utf8.Text, malformed.substr(1));
        EXPECT_EQ(utf8.Mark.Index, 0);
        EXPECT_EQ(utf8.Mark.Length, 1);
        EXPECT_EQ(utf8.Mark.Key, 0xFFFDU);
    }
}

} // namespace
