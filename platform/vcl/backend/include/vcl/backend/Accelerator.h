// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Captions with accelerator marks, as every backend reads them: a lone '&' is not shown and marks the
// character after it, which is underlined and is the caption's accelerator key; "&&" shows one '&'.
// With several marks the last one counts; a lone '&' at the very end marks nothing and is not shown.
//
// Written once over code units, for UTF-8 (char), UTF-16 (char16_t, and wchar_t where it is 16 bits
// wide, as on Windows) and UTF-32 (wchar_t elsewhere): a backend runs it on the text it holds, without
// converting it first. A marked character is a whole code point: a surrogate pair, or the bytes of one
// UTF-8 sequence.

namespace vcl::backend {

struct TAcceleratorMark {
    std::ptrdiff_t Index = -1; // where the marked character starts in the shown text, in code units; -1: none
    std::ptrdiff_t Length = 0; // its code units
    char32_t Key = 0;          // the marked character itself, 0 without a mark
};

struct TShownLength {
    std::size_t Length = 0; // code units written
    TAcceleratorMark Mark;
};

// Writes the caption as it is shown into shown, which has room for caption.size() code units.
template <typename Char> TShownLength WriteShownCaption(std::basic_string_view<Char> caption, Char* shown);

// Writes the caption as it is read aloud into spoken, with room for caption.size() code units: as shown,
// with every line break (CR LF, a lone CR or LF) as one LF and every tab as a space, so that no control
// character but the line feed reaches a listener. Gives the code units written.
template <typename Char> std::size_t WriteSpokenCaption(std::basic_string_view<Char> caption, Char* spoken);

// The raw index of the '&' that counts in the caption, or -1.
template <typename Char> std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<Char> caption);

// The caption's accelerator key: the character its mark underlines, 0 when it has none.
template <typename Char> char32_t AcceleratorKey(std::basic_string_view<Char> caption);

// The same, into strings of their own.
template <typename Char> struct TShownCaption {
    std::basic_string<Char> Text;
    TAcceleratorMark Mark;
};

template <typename Char> TShownCaption<Char> ShownCaption(std::basic_string_view<Char> caption) {
    TShownCaption<Char> result{std::basic_string<Char>(caption.size(), Char()), {}};
    const TShownLength written = WriteShownCaption(caption, result.Text.data());
    result.Text.resize(written.Length);
    result.Mark = written.Mark;
    return result;
}

template <typename Char> std::basic_string<Char> SpokenCaption(std::basic_string_view<Char> caption) {
    std::basic_string<Char> spoken(caption.size(), Char());
    spoken.resize(WriteSpokenCaption(caption, spoken.data()));
    return spoken;
}

extern template TShownLength WriteShownCaption(std::basic_string_view<char>, char*);
extern template TShownLength WriteShownCaption(std::basic_string_view<char16_t>, char16_t*);
extern template TShownLength WriteShownCaption(std::basic_string_view<wchar_t>, wchar_t*);
extern template std::size_t WriteSpokenCaption(std::basic_string_view<char>, char*);
extern template std::size_t WriteSpokenCaption(std::basic_string_view<char16_t>, char16_t*);
extern template std::size_t WriteSpokenCaption(std::basic_string_view<wchar_t>, wchar_t*);
extern template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<char>);
extern template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<char16_t>);
extern template std::ptrdiff_t AcceleratorMarkIndex(std::basic_string_view<wchar_t>);
extern template char32_t AcceleratorKey(std::basic_string_view<char>);
extern template char32_t AcceleratorKey(std::basic_string_view<char16_t>);
extern template char32_t AcceleratorKey(std::basic_string_view<wchar_t>);

} // namespace vcl::backend
