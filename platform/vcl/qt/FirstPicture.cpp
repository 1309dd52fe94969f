// SPDX-License-Identifier: GPL-3.0-or-later

#include "FirstPicture.h"

#include "x11/X11Window.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vcl::qt {

// Grabs a window's contents, hands them to its native window for the mapping, and clears them at
// the first exposure if the frame is there by then, otherwise at a later one.
void TFirstPicture::Take() {
    picture_ = window_.grab().toImage();
}

void TFirstPicture::Put() {
    if (!picture_.isNull()) {
        x11::SetFirstPicture(*window_.windowHandle(), picture_);
        picture_ = QImage();
    }
}

void TFirstPicture::FirstExposed() {
    up_ = !x11::Framed(*window_.windowHandle());
    if (!up_) {
        x11::ClearFirstPicture(*window_.windowHandle());
    }
}

void TFirstPicture::Exposed() {
    if (up_ && x11::Framed(*window_.windowHandle())) {
        // Reset before the clearing is queued, so that further expose reports don't queue it
        // again.
        up_ = false;
        // Once Qt has painted what the frame uncovered.
        QTimer::singleShot(0, &window_, [this] { x11::ClearFirstPicture(*window_.windowHandle()); });
    }
}

} // namespace vcl::qt
