#pragma once

#include <QString>

#include <string_view>

namespace vcl {

// Text held as UTF-8 outside Qt (the engine's captions and names, the layouts' font names), as Qt's.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace vcl
