// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TForm.h"

#include <QByteArray>
#include <QMargins>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

namespace vcl::qt {

// Where a form's window goes at its first showing, within the window manager's frame: the frame's
// top-left corner at the designed or centred position, the outer size as designed, except that the
// client area never starts smaller than the controls. The frame is the one the window manager says
// it draws (asked before mapping, or said later, as kwin does), else the one Qt reckons, else the one
// last learnt on any form.
class TFramePlacement {
public:
    TFramePlacement(QWidget& window, const TFormDesign& design, std::function<QSize()> controlsExtent);

    // The frame to reckon with before mapping; asked: the window manager was asked for it.
    QMargins ExpectedFrame(bool asked) const;
    // The client size for a frame, so that the controls fit and the outer size is as designed.
    QSize ClientSize(QMargins frame) const;
    // Puts the client area inside the frame, so that the frame's corner lands where designed.
    void Place(QMargins frame);
    // After mapping: the frame the window manager draws, if it differs from the one placed in.
    void FitFrame();
    // An X server event, which may bring the frame a window manager says only after mapping.
    void NativeEvent(const QByteArray& eventType, const void* message);

    // The frame last learnt on any form; none until one is learnt.
    static QMargins LastKnownFrame();

private:
    QPoint FirstOrigin(QSize outer) const;

    QWidget& window_;
    const TFormDesign& design_;
    std::function<QSize()> controlsExtent_;
    QMargins placedInFrame_;            // the frame the first placement reckoned with
    bool awaitingFrameExtents_ = false; // shown, and fitted once the window manager says its frame
};

} // namespace vcl::qt
