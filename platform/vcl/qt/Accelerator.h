// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QPainter;
class QFontMetrics;

namespace vcl::qt {

// Text with accelerator marks: a lone '&' is not shown and underlines the next character,
// "&&" shows one '&'.
struct TAcceleratedText {
    QString Plain;            // the text as drawn
    qsizetype Underline = -1; // index into Plain of the underlined character, or -1
};

TAcceleratedText ParseAccelerator(const QString& text);

} // namespace vcl::qt
