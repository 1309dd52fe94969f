// SPDX-License-Identifier: GPL-3.0-or-later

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

// The font matcher's hint for each kind of face.
constexpr std::array<std::pair<backend::TFaceKind, QFont::StyleHint>, 5> FaceHints{{
    {backend::TFaceKind::SansSerif, QFont::SansSerif},
    {backend::TFaceKind::Serif, QFont::Serif},
    {backend::TFaceKind::Monospace, QFont::TypeWriter},
    {backend::TFaceKind::Casual, QFont::Cursive},
    {backend::TFaceKind::Titling, QFont::Decorative},
}};

QFont::StyleHint HintFor(const backend::TFontStandIn* standIn) {
    for (const auto& [kind, hint] : FaceHints) {
        if (standIn && standIn->Kind == kind) {
            return hint;
        }
    }
    return QFont::AnyStyle;
}

} // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        // The low byte is the index into the system colours: 0x0F finds the Button role, while an
        // index without a row, such as 0x06, falls back to WindowText.
        const TColor index = color & 0xFF;
        const auto it = std::find_if(SystemRoles.begin(), SystemRoles.end(),
                                     [&](const auto& entry) { return entry.first == index; });
        const QPalette palette = QGuiApplication::palette();
        return palette.color(it != SystemRoles.end() ? it->second : QPalette::WindowText);
    }
    // Red sits in the lowest byte and blue in the third, so 0xFF8000 gives red 0, green 128, blue
    // 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QFont ToQFont(const TFont& font) {
    QFont result(ResolveFontFamily(font.Name, font.Charset));
    // The hint is looked up by the layout's own font name, not by the family resolved above.
    result.setStyleHint(HintFor(backend::FindFontStandIn(font.Name)));
    // Qt rejects pixel sizes of zero or less, so such a height becomes 1.
    result.setPixelSize(std::max(1, font.Height));
    result.setBold(font.Bold);
    result.setItalic(false);
    result.setUnderline(false);
    return result;
}

void ApplyFont(QWidget& widget, const TFont& font) {
    widget.setFont(ToQFont(font));
    // Starting from the widget's present palette keeps its other roles, backgrounds among them.
    QPalette palette = widget.palette();
    const QColor colour = ToQColor(font.Color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Setting all colour groups gives disabled and inactive widgets this text colour too. A
        // system colour is resolved once here, so later palette changes need another call.
        palette.setColor(QPalette::All, role, colour);
    }
    widget.setPalette(palette);
}

} // namespace vcl::qt
