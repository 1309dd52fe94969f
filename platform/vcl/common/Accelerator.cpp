// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/backend/Accelerator.h"

#include <algorithm>
#include <type_traits>

namespace vcl::backend {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Length counts the code units read from the string, also for a malformed sequence.
struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 1;
};

// A malformed sequence counts as one code unit standing for U+FFFD.
TCodePoint DecodeUtf8(std::basic_string_view<char> s, std::size_t i) {
    // char may be signed; unsigned values make the range comparisons below work for bytes from
    // 0x80 up.
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    // Continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up cannot start a valid sequence and
    // get length 0.
    const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > s.size()) {
        return {Replacement, 1};
    }
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // The bytes D0 96 give 0x10, then 0x10 << 6 | 0x16, which is U+0416.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            return {Replacement, 1};
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Two-byte overlong forms were already refused by their lead byte, so the longer ones are left
    // to check, along with surrogates and values past the Unicode range.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {Replacement, 1};
    }
    return {value, length};
}

template <typename Char> TCodePoint CodePointAt(std::basic_string_view<Char> s, std::size_t i) {
    if constexpr (sizeof(Char) == 1) {
        return DecodeUtf8(s, i);
    } else {
        // Going through the unsigned type keeps a signed wchar_t from being sign-extended.
        const auto unit = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(s[i]));
        if constexpr (sizeof(Char) == 2) {
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.size()) {
                const auto low = static_cast<char32_t>(s[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600. A surrogate
                    // without its partner is returned as it is, with length 1.
                    return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 2};
                }
            }
        }
        return {unit, 1};
    }
}

} // namespace

// Output never outgrows the caption, since each '&' either disappears or stands for a pair. "A&&B
// &C" becomes "A&B C" with the mark at index 4.
template <typename Char> TShownLength WriteShownCaption(std::basic_string_view<Char> caption, Char* shown) {
    TShownLength result;
    Char* out = shown;
    std::size_t i = 0;
    while (true) {
        // Runs without marks are copied whole: most captions have none.
        const std::size_t mark = std::min(caption.find(Char('&'), i), caption.size());
        out = std::copy(caption.begin() + std::ptrdiff_t(i), caption.begin() + std::ptrdiff_t(mark), out);
        if (mark + 1 >= caption.size()) {
            break; // the end, or a lone mark at the very end
        }
        // Pairs are taken from the left: in "&&&x" the first two show one '&' and the third marks
        // x.
        if (caption[mark + 1] == Char('&')) {
            *out++ = Char('&');
            i = mark + 2;
            continue;
        }
        const TCodePoint marked = CodePointAt(caption, mark + 1);
        // Overwritten by each later mark, so the last one stays.
        result.Mark = {out - shown, std::ptrdiff_t(marked.Length), marked.Value};
        // Steps over the '&' alone; the marked character is copied with the next run.
        i = mark + 1;
    }
    result.Length = std::size_t(out - shown);
    return result;
}

template <typename Char> std::size_t WriteSpokenCaption(std::basic_string_view<Char> caption, Char* spoken) {
    // The shown text is written into the same buffer and then rewritten in place. That works
    // because out never passes i: each step reads one or two units and writes one. "a\r\n\tb" ends
    // as a, LF, space, b: four units.
    const std::size_t length = WriteShownCaption(caption, spoken).Length;
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const Char c = spoken[i];
        if (c == Char('\r')) {
            if (i + 1 < length && spoken[i + 1] == Char('\n')) {
                ++i;
            }
            spoken[out++] = Char('\n');
        } else {
            spoken[out++] = c == Char('\t') ? Char(' ') : c;
        }
    }
    return out;
}

template <typename Char> std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<Char> caption) {
    std::ptrdiff_t last = -1;
    // Follows the same pairing as WriteShownCaption but counts in the raw caption: "A&&B &C" gives
    // 5. An '&' in last place ends the loop unmarked. For an empty caption size() - 1 wraps around
    // to npos, which the failed find() equals, so the loop does not start.
    for (std::size_t i = caption.find(Char('&')); i < caption.size() - 1; i = caption.find(Char('&'), i)) {
        if (caption[i + 1] == Char('&')) {
            i += 2;
        } else {
            last = std::ptrdiff_t(i);
            i += 1;
        }
    }
    return last;
}

template <typename Char> char32_t AcceleratorKey(std::basic_string_view<Char> caption) {
    const std::ptrdiff_t mark = AcceleratorMarkIndex(caption);
    // The index found is never the caption's last, so a character always follows it.
    return mark < 0 ? 0 : CodePointAt(caption, std::size_t(mark) + 1).Value;
}

// The templates' bodies are in this source file, so each character type callers use needs its
// instantiation here, matching the header's extern declarations.
template TShownLength WriteShownCaption(std::basic_string_view<char>, char*);
template TShownLength WriteShownCaption(std::basic_string_view<char16_t>, char16_t*);
template TShownLength WriteShownCaption(std::basic_string_view<wchar_t>, wchar_t*);
template std::size_t WriteSpokenCaption(std::basic_string_view<char>, char*);
template std::size_t WriteSpokenCaption(std::basic_string_view<char16_t>, char16_t*);
template std::size_t WriteSpokenCaption(std::basic_string_view<wchar_t>, wchar_t*);
template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<char>);
template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<char16_t>);
template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<wchar_t>);
template char32_t AcceleratorKey(std::basic_string_view<char>);
template char32_t AcceleratorKey(std::basic_string_view<char16_t>);
template char32_t AcceleratorKey(std::basic_string_view<wchar_t>);

} // namespace vcl::backend
