#pragma once

#include "vcl/Graphics.h"

#include <QFont>
#include <QString>

#include <span>
#include <string_view>

namespace vcl::qt {

// A family that layouts name and the installed faces that take its place, best first. Every
// stand-in covers Cyrillic, since the program's texts are Russian whatever character set a font names.
struct TFontStandIn {
    std::string_view Name;
    std::span<const std::string_view> Candidates;
    QFont::StyleHint Hint;
};

std::span<const TFontStandIn> FontStandIns();

// The stand-ins for a family that layouts name; none for a family the table does not know.
const TFontStandIn* FindFontStandIn(std::string_view name);

// The installed family to use for a layout's family name: the family itself when it is installed
// (and, for the Cyrillic character set, covers Cyrillic), else its first installed stand-in.
QString ResolveFontFamily(std::string_view name, TFontCharset charset);

} // namespace vcl::qt
