#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>
#include <string_view>

class QWidget;

namespace vcl {

// Colours are 0x00BBGGRR, as the window layouts write them; system colours carry the high bit.
using TColor = std::uint32_t;
// The colours keep the names the layouts know them by.
// NOLINTBEGIN(readability-identifier-naming)
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clBlue = RGB(0, 0, 255);
// NOLINTEND(readability-identifier-naming)

enum class TFontCharset { Default, Cyrillic };

// A font as a window layout names it. Height is the character height in pixels at 96 dpi.
struct TFont {
    std::string_view Name = "MS Sans Serif";
    int Height = 11;
    TColor Color = clWindowText;
    bool Bold = false;
    TFontCharset Charset = TFontCharset::Default;
};

// The colour on this system; system colours come from the application palette.
QColor ToQColor(TColor color);

// The Qt font for a layout font: the family or its installed stand-in, the height as a pixel
// size, and for the Cyrillic character set a face that covers Cyrillic.
QFont ToQFont(const TFont& font);

// Sets the widget's font and its text colour.
void ApplyFont(QWidget& widget, const TFont& font);

} // namespace vcl
