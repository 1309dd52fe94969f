// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf8Text.h"

#include <utility>

namespace vcl::qt {
namespace {

constexpr char32_t Replacement = u'?'; // for a lone surrogate, as QString::toUtf8 has it

// The code point that starts at i, and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> CodePointAt(const QString& text, qsizetype i) {
    const char16_t unit = text.at(i).unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        return {QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()), 2};
    }
    return {QChar::isSurrogate(unit) ? Replacement : char32_t(unit), 1};
}

std::size_t Utf8Length(char32_t point) {
    return point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
}

} // namespace

std::size_t Utf8Size(const QString& text) {
    std::size_t length = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [point, units] = CodePointAt(text, i);
        length += Utf8Length(point);
        i += units;
    }
    return length;
}

std::string ToUtf8(const QString& text) {
    std::string out(Utf8Size(text), '\0');
    std::size_t at = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [point, units] = CodePointAt(text, i);
        const std::size_t bytes = Utf8Length(point);
        if (bytes == 1) {
            out[at] = char(point);
        } else {
            // The lead byte's marker bits, then six bits a byte from the top.
            constexpr unsigned char Lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
            out[at] = char(Lead[bytes] | (point >> (6 * (bytes - 1))));
            for (std::size_t k = 1; k < bytes; ++k) {
                out[at + k] = char(0x80 | ((point >> (6 * (bytes - 1 - k))) & 0x3F));
            }
        }
        at += bytes;
        i += units;
    }
    return out;
}

} // namespace vcl::qt
