// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Looking at what a widget drew: renderings, the ink on them, and what is on the screen.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// What the widget draws, rendered afresh.
inline QImage Render(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a shown top-level window currently has on the screen (its backing store, on offscreen).
inline QImage OnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool IsInk(QRgb pixel, QColor background) {
    return (pixel & 0xFFFFFF) != (background.rgb() & 0xFFFFFF);
}

// The smallest rectangle within area holding every pixel that is not the background colour;
// empty when there is none.
inline QRect InkBounds(const QImage& image, QColor background, QRect area = {}) {
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsInk(image.pixel(x, y), background)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

inline bool HasInk(const QImage& image, QColor background, QRect area) {
    return !InkBounds(image, background, area).isEmpty();
}

} // namespace testsupport
