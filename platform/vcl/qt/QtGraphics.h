// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/Geometry.h"
#include "vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace vcl::qt {

// The colour on this system; system colours come from the application palette.
QColor ToQColor(TColor color);

// The Qt font for a layout font: the family or its installed stand-in, the height as a pixel size,
// and for the Cyrillic character set a face that covers Cyrillic.
QFont ToQFont(const TFont& font);

// Sets the widget's font and its text colour.
void ApplyFont(QWidget& widget, const TFont& font);

inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}
inline TRect FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
inline TSize FromQSize(const QSize& size) {
    return {size.width(), size.height()};
}

} // namespace vcl::qt
