// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QtGui/qwindowdefs.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class QWindow;

// What the forms ask of the X server and the window manager beyond what Qt asks for itself. Every
// function does nothing (or answers nothing) when the application does not run on X11.
namespace vcl::qt::x11 {

bool Running();

// The frame the window manager will draw round the window, asked for before the window is first
// mapped (_NET_REQUEST_FRAME_EXTENTS). AskFrameExtents sends the question and returns at once, false
// when the manager cannot be asked; AwaitFrameExtents then gives the answer, in the window's own
// pixels (device-independent), waiting a short while for it unless told not to wait, and nothing
// when none came. Between the two the program may go on with work of its own.
bool AskFrameExtents(QWindow& window);
std::optional<QMargins> AwaitFrameExtents(QWindow& window, bool wait = true);

// Whether the window manager writes _NET_FRAME_EXTENTS on the windows it frames, and whether an X
// server event says that it has just written them on this window.
bool ManagerWritesFrameExtents(QWindow& window);
bool FrameExtentsWritten(QWindow& window, const QByteArray& eventType, const void* message);

// The windows the window manager stacks, from bottom to top (_NET_CLIENT_LIST_STACKING); empty where
// it does not say.
std::vector<WId> ClientStacking();

// Keeps a withdrawn window out of task bars and pagers. The window manager forgets the request each
// time it withdraws the window, so it is made again before every mapping.
void SkipTaskBarAndPager(QWindow& window);

// Where the window's client area lies on the screen, in the server's own pixels; nothing for a
// window that the server does not have.
std::optional<QRect> ServerGeometry(QWindow& window);

// Puts a withdrawn window back where the server had it, once the window manager has let go of it: a
// manager may move a window as it withdraws it (mutter puts it at its frame's corner), and a window
// is mapped where the server has it, whatever Qt believes.
void ReturnTo(QWindow& window, QRect serverGeometry);

// Gives a withdrawn window a background that the X server paints the moment it maps the window, so
// that its very first frame on the screen already shows this picture, laid from the window's top-left
// corner (of a larger picture the window shows what it covers); ClearFirstPicture returns to no
// background once the program has drawn the window itself.
void SetFirstPicture(QWindow& window, const QImage& picture);
void ClearFirstPicture(QWindow& window);

// Whether every window the window manager has put round the window is at least as large as it. A
// manager may map its frame before it sizes it (kwin's is 1 × 1 at first); until then most of the
// window is still to be uncovered.
bool Framed(QWindow& window);

// Sets the window's icon (_NET_WM_ICON) to these values, sent a part at a time; where they lie in
// read-only data mapped from a file, each part's pages are let go once it has gone to the server.
void SetIcon(QWindow& window, std::span<const std::byte> values, bool mappedFromFile);

// The part of the window that an X server event reports as exposed (uncovered or newly mapped), in
// the window's own pixels; the whole window when the server announces more parts to follow, since Qt
// takes those in without showing them to anyone. Nothing for any other event.
std::optional<QRect> ServerExposure(QWindow& window, const QByteArray& eventType, const void* message);

} // namespace vcl::qt::x11
