// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormIcon.h"

#include "QtApplication.h"
#include "x11/X11Window.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace vcl::qt {
namespace {

// The sizes of an icon up to 64 pixels, which is what title bars and window lists show; nothing
// when the icon has no larger size to leave out.
QIcon SmallSizesOf(const QIcon& icon) {
    constexpr int Largest = 64;
    QIcon small;
    bool larger = false;
    for (const QSize size : icon.availableSizes()) {
        if (size.width() > Largest || size.height() > Largest) {
            larger = true;
        } else {
            small.addPixmap(icon.pixmap(size, 1.0));
        }
    }
    return larger ? small : QIcon();
}

} // namespace

void TFormIcon::BeforeNativeWindow() {
    if (!X11IconToSend() && x11::Running() && !window_.testAttribute(Qt::WA_SetWindowIcon)) {
        if (const QIcon small = SmallSizesOf(window_.windowIcon()); !small.isNull()) {
            window_.setWindowIcon(small);
            interim_ = small.cacheKey();
        }
    }
}

void TFormIcon::NativeWindowMade() {
    if (const TX11Icon* icon = X11IconToSend()) {
        const bool all = icon->SmallBytes == 0 || icon->SmallBytes >= icon->Values.size();
        x11::SetIcon(*window_.windowHandle(), all ? icon->Values : icon->Values.first(icon->SmallBytes),
                     icon->MappedFromFile);
        largeSizesDue_ = !all;
    }
}

void TFormIcon::FirstExposed() {
    if (const TX11Icon* icon = X11IconToSend(); icon && std::exchange(largeSizesDue_, false)) {
        x11::SetIcon(*window_.windowHandle(), icon->Values, icon->MappedFromFile);
    }
    if (const std::optional<qint64> interim = std::exchange(interim_, std::nullopt);
        interim && window_.windowIcon().cacheKey() == *interim) {
        followsApplicationIcon_ = true;
        TakeApplicationIcon();
    }
}

bool TFormIcon::ApplicationIconChanged() {
    if (!followsApplicationIcon_ || window_.testAttribute(Qt::WA_SetWindowIcon)) {
        return false;
    }
    TakeApplicationIcon();
    return true;
}

const TX11Icon* TFormIcon::X11IconToSend() const {
    const TQtApplication* application = QtApplication();
    if (!x11::Running() || !application || !application->X11Icon() || window_.testAttribute(Qt::WA_SetWindowIcon)) {
        return nullptr;
    }
    return &*application->X11Icon();
}

void TFormIcon::TakeApplicationIcon() {
    // A widget given an icon keeps one, even an empty one, in place of the application's: the
    // application's own is given instead, as if it had never been set.
    window_.setWindowIcon(QApplication::windowIcon());
    window_.setAttribute(Qt::WA_SetWindowIcon, false);
}

} // namespace vcl::qt
