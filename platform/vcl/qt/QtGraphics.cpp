#include "QtGraphics.h"

#include "FontStandIns.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace vcl::qt {
namespace {

// System colour indices as layouts store them, and the palette role that plays their part here.
constexpr std::array<std::pair<TColor, QPalette::ColorRole>, 8> SystemRoles{{
    {0x05, QPalette::Base},            // window
    {0x08, QPalette::WindowText},      // window text
    {0x0D, QPalette::Highlight},       // highlight
    {0x0E, QPalette::HighlightedText}, // highlight text
    {0x0F, QPalette::Button},          // button face
    {0x10, QPalette::Dark},            // button shadow
    {0x12, QPalette::ButtonText},      // button text
    {0x14, QPalette::Light},           // button highlight
}};

} // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        const TColor index = color & 0xFF;
        const auto it = std::find_if(SystemRoles.begin(), SystemRoles.end(),
                                     [&](const auto& entry) { return entry.first == index; });
        const QPalette palette = QGuiApplication::palette();
        return palette.color(it != SystemRoles.end() ? it->second : QPalette::WindowText);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font) {
    const TFontStandIn* standIn = FindFontStandIn(font.Name);
    QFont result(ResolveFontFamily(font.Name, font.Charset));
    result.setStyleHint(standIn ? standIn->Hint : QFont::AnyStyle);
    result.setPixelSize(std::max(1, font.Height));
    result.setBold(font.Bold);
    result.setItalic(false);
    result.setUnderline(false);
    return result;
}

void ApplyFont(QWidget& widget, const TFont& font) {
    widget.setFont(ToQFont(font));
    QPalette palette = widget.palette();
    const QColor colour = ToQColor(font.Color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::All, role, colour);
    }
    widget.setPalette(palette);
}

} // namespace vcl::qt
