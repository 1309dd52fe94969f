// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

class QWidget;

namespace vcl::qt {

// The picture of a form that the X server paints the moment it maps the window, so that its very first
// frame on the screen already shows the form's contents; it goes once the program's own drawing is
// on the screen and the window manager's frame is round the whole window.
class TFirstPicture {
public:
    explicit TFirstPicture(QWidget& window) : window_(window) {}

    // Paints the window as it is now; Put gives the picture to its native window for the mapping.
    void Take();
    void Put();
    // Once the window's first frame is on the screen. A manager that sizes its frame only after
    // mapping it (kwin) has shown a sliver of the window so far: the picture stays until the frame has
    // uncovered the rest, so that what it uncovers shows it at once.
    void FirstExposed();
    // An uncovered part of the window has been reported.
    void Exposed();

private:
    QWidget& window_;
    QImage picture_;
    bool up_ = false; // drawn, and the picture kept until the frame is round it
};

} // namespace vcl::qt
