// SPDX-License-Identifier: GPL-3.0-or-later

#include "FramePlacement.h"

#include "QtGraphics.h"
#include "x11/X11Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace vcl::qt {
namespace {

// The window manager's frame as last learnt on any form, standing in for the frame of a form whose
// own frame is not yet known; nothing until one is learnt.
std::optional<QMargins>& KnownFrame() {
    static std::optional<QMargins> frame;
    return frame;
}

// Margins that a window manager's frame can have: none negative, none wider than this. Qt reckons a
// frame from the window manager's own window round the form, and a manager that has only begun to
// frame it (kwin's frame is 1 × 1 at first) gives margins that would make the form far larger than
// designed.
constexpr int WidestFrameEdge = 128;

bool PlausibleFrame(QMargins frame) {
    for (const int edge : {frame.left(), frame.top(), frame.right(), frame.bottom()}) {
        if (edge < 0 || edge > WidestFrameEdge) {
            return false;
        }
    }
    return true;
}

// At a fractional scale Qt asks the window manager to size the window in steps of the device pixels
// that one layout pixel rounds to (2 at 1.5), and a manager that keeps to the steps takes the size
// down to the step below. The length asked for is raised until what remains after that still
// covers the length wanted.
int CoveringAfterSteps(int wanted, qreal ratio) {
    const int step = std::max(1, qRound(ratio));
    for (int asked = wanted;; ++asked) {
        const int granted = qRound(asked * ratio) / step * step;
        if (qRound(granted / ratio) >= wanted) {
            return asked;
        }
    }
}

QPoint CentredIn(QSize area, QSize outer) {
    const TPoint origin = CentredOrigin(FromQSize(area), FromQSize(outer));
    return QPoint(origin.X, origin.Y);
}

} // namespace

TFramePlacement::TFramePlacement(QWidget& window, const TFormDesign& design, std::function<QSize()> controlsExtent)
    : window_(window), design_(design), controlsExtent_(std::move(controlsExtent)) {}

QMargins TFramePlacement::ExpectedFrame(bool asked) const {
    if (asked) {
        // Every form waits for its own answer, which comes within a millisecond or two: a frame
        // learnt on another window is not always this one's, and a window mapped with the wrong
        // frame moves once it is on the screen.
        if (const std::optional<QMargins> answer = x11::AwaitFrameExtents(*window_.windowHandle());
            answer && PlausibleFrame(*answer)) {
            KnownFrame() = *answer;
            return *answer;
        }
    }
    // Elsewhere the platform may know its frame already (Qt's own decorations on Wayland); failing
    // that, the frame of an earlier form stands in until this one's is seen.
    const QMargins reported = window_.windowHandle()->frameMargins();
    return reported.isNull() || !PlausibleFrame(reported) ? KnownFrame().value_or(QMargins()) : reported;
}

QSize TFramePlacement::ClientSize(QMargins frame) const {
    const QSize client =
        QSize(design_.Width, design_.Height).shrunkBy(frame).expandedTo(controlsExtent_()).expandedTo(QSize(1, 1));
    const qreal ratio =
        window_.windowHandle() ? window_.windowHandle()->devicePixelRatio() : window_.devicePixelRatioF();
    return QSize(CoveringAfterSteps(client.width(), ratio), CoveringAfterSteps(client.height(), ratio));
}

QPoint TFramePlacement::FirstOrigin(QSize outer) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return QPoint(design_.Left, design_.Top);
    }
    switch (design_.Position) {
    case TPosition::poScreenCenter:
        return screen->geometry().topLeft() + CentredIn(screen->geometry().size(), outer);
    case TPosition::poDesktopCenter:
        return CentredIn(screen->virtualSize(), outer);
    case TPosition::poDesigned:
        break;
    }
    return QPoint(design_.Left, design_.Top);
}

void TFramePlacement::Place(QMargins frame) {
    const QSize client = ClientSize(frame);
    const QPoint origin = FirstOrigin(client.grownBy(frame));
    // The client area goes inside the frame, so that the frame's corner lands on the origin.
    window_.setGeometry(QRect(origin + QPoint(frame.left(), frame.top()), client));
    placedInFrame_ = frame;
}

void TFramePlacement::FitFrame() {
    std::optional<QMargins> frame;
    if (x11::Running()) {
        // What the window manager says it draws, once it has said it; until then (kwin writes it a
        // little after the first exposure) the form waits for it and is fitted once it comes.
        frame = x11::AwaitFrameExtents(*window_.windowHandle(), false);
        if (!frame && x11::ManagerWritesFrameExtents(*window_.windowHandle())) {
            awaitingFrameExtents_ = true;
            return;
        }
    }
    if (!frame) {
        frame = window_.windowHandle()->frameMargins();
    }
    if (PlausibleFrame(*frame) && *frame != placedInFrame_ && window_.windowState() == Qt::WindowNoState) {
        KnownFrame() = *frame;
        Place(*frame);
    }
}

QMargins TFramePlacement::LastKnownFrame() {
    return KnownFrame().value_or(QMargins());
}

void TFramePlacement::NativeEvent(const QByteArray& eventType, const void* message) {
    if (awaitingFrameExtents_ && x11::FrameExtentsWritten(*window_.windowHandle(), eventType, message)) {
        awaitingFrameExtents_ = false;
        FitFrame();
    }
}

} // namespace vcl::qt
