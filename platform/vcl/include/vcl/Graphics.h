// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace vcl {

// Colours are 0x00BBGGRR, as the window layouts write them; system colours carry the high bit.
using TColor = std::uint32_t;
constexpr TColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
// The colours keep the names the layouts know them by.
// NOLINTBEGIN(readability-identifier-naming)
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clGreen = Rgb(0, 128, 0);
constexpr TColor clTeal = Rgb(0, 128, 128);
constexpr TColor clBlue = Rgb(0, 0, 255);
// NOLINTEND(readability-identifier-naming)

constexpr bool IsSystemColor(TColor color) {
    return (color & 0x80000000u) != 0;
}

enum class TFontCharset { Default, Cyrillic };

// A font as a window layout names it. Height is the character height in pixels at 96 dpi. The name
// is a literal of the layout, or text that outlives the font.
struct TFont {
    std::string_view Name = "MS Sans Serif";
    int Height = 11;
    TColor Color = clWindowText;
    bool Bold = false;
    TFontCharset Charset = TFontCharset::Default;
    bool operator==(const TFont&) const = default;
};

} // namespace vcl
