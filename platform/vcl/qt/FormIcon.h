// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <optional>

class QWidget;

namespace vcl::qt {

struct TX11Icon;

// A form's window icon. On X11 every size of it goes to the X server with the native window, the
// large ones alone in hundreds of kilobytes, and the window manager reads them all as it maps the
// window: the window is made with the small sizes and given the rest once it is on the screen. The
// application's own X11 icon (TQtApplication::X11Icon) is sent as it is; otherwise the window takes
// the application's QIcon, first its small sizes, then all of it and each new one.
class TFormIcon {
public:
    explicit TFormIcon(QWidget& window) : window_(window) {}

    // Just before and just after the window's native window is made.
    void BeforeNativeWindow();
    void NativeWindowMade();
    // Once the window's first frame is on the screen.
    void FirstExposed();
    // The application's icon has changed; true when the window has taken it.
    bool ApplicationIconChanged();

private:
    const TX11Icon* X11IconToSend() const;
    void TakeApplicationIcon();

    QWidget& window_;
    bool largeSizesDue_ = false;          // the window has only the application's X11 icon's small sizes
    std::optional<qint64> interim_;       // the application icon's small sizes, until the first exposure
    bool followsApplicationIcon_ = false; // takes the application's icon, and each new one
};

} // namespace vcl::qt
