// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vcl::qt {

// Chooses the window system before the application object connects to it: the platform the user
// names in QT_QPA_PLATFORM; otherwise X11 wherever an X display is given, XWayland included, since
// only there do windows go where they are designed to go; otherwise Wayland where it alone is given, and X11 again
// where neither is.
void ChooseWindowSystem();

// From WatchConnection until ConnectionEstablished, Qt's own messages are held back; if the
// connection to the window system fails meanwhile, a single line naming the display goes to standard
// error and the process ends at once with exit code 1, instead of Qt's abort. Once the connection
// stands, the held messages go out as Qt would have sent them.
void WatchConnection(const char* programPath);
void ConnectionEstablished();

} // namespace vcl::qt
