// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11/X11Window.h"

// Built where the X11 client library is not found: the program never takes itself to be on X11, and
// every form does what it does on any other window system.
namespace vcl::qt::x11 {

bool Running() {
    return false;
}

bool AskFrameExtents(QWindow&) {
    return false;
}

std::optional<QMargins> AwaitFrameExtents(QWindow&, bool) {
    return std::nullopt;
}

bool ManagerWritesFrameExtents(QWindow&) {
    return false;
}

bool FrameExtentsWritten(QWindow&, const QByteArray&, const void*) {
    return false;
}

std::vector<WId> ClientStacking() {
    return {};
}

void SkipTaskBarAndPager(QWindow&) {}

std::optional<QRect> ServerGeometry(QWindow&) {
    return std::nullopt;
}

void ReturnTo(QWindow&, QRect) {}

void SetFirstPicture(QWindow&, const QImage&) {}

void ClearFirstPicture(QWindow&) {}

bool Framed(QWindow&) {
    return true;
}

void SetIcon(QWindow&, std::span<const std::byte>, bool) {}

std::optional<QRect> ServerExposure(QWindow&, const QByteArray&, const void*) {
    return std::nullopt;
}

} // namespace vcl::qt::x11
