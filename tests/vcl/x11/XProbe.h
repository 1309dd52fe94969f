// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QVector>

// What the X server and the window manager say about windows, asked on a connection of our own
// so that nothing Qt believes about its windows gets in the way.
class XProbe {
public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool Connected() const;
    xcb_atom_t Atom(const char* name);

    // The window manager's frame round a client window as _NET_FRAME_EXTENTS gives it (the client
    // itself without a manager), in root coordinates.
    QRect FrameGeometry(xcb_window_t client);
    // What the window manager says its frame takes on each side (_NET_FRAME_EXTENTS).
    QMargins FrameExtents(xcb_window_t client);
    xcb_window_t TransientFor(xcb_window_t client);
    QVector<xcb_atom_t> Atoms(xcb_window_t window, const char* property);
    QByteArray Bytes(xcb_window_t window, const char* property);
    xcb_window_t ActiveWindow();
    // The window that has the keyboard.
    xcb_window_t InputFocus();
    // Whether the window manager lists the atom in _NET_SUPPORTED.
    bool ManagerSupports(const char* name);
    // Client windows from bottom to top.
    QVector<xcb_window_t> Stacking();
    // ICCCM state: 1 normal, 3 iconic, 0 withdrawn or unknown.
    int WmState(xcb_window_t client);

    // Requests as a pager or a person moving a window would make them.
    void MoveResize(xcb_window_t client, QRect geometry);
    void RequestClose(xcb_window_t client);
    void Activate(xcb_window_t client);
    void Iconify(xcb_window_t client);
    // Returns once the server has handled everything sent on this connection.
    void Sync();

private:
    xcb_window_t Root() const;

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};
