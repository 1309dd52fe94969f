// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vcl::qt {

// The toolkit's texts are UTF-8; Qt's are QString.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The code units of a Qt text, for the logic every backend shares.
inline std::u16string_view Utf16Units(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

// Encoded straight into a string of exactly the length it needs, so that a text of any length (a
// name pasted whole) is held once more, not three times over as by way of a QByteArray; a lone
// surrogate becomes '?', as QString::toUtf8 makes it.
std::string ToUtf8(const QString& text);
// The length ToUtf8 gives the text, in bytes, found without encoding it.
std::size_t Utf8Size(const QString& text);

} // namespace vcl::qt
