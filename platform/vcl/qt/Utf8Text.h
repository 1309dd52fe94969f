#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vcl::qt {

// The toolkit's texts are UTF-8; Qt's are QString.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace vcl::qt
