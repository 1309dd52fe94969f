// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "X11Icon.h"

#include <QIcon>

#include <optional>

namespace vcl::qt {

// The program's icon, drawn at 16 to 256 pixels.
//
// The small sizes are what the window manager shows in title bars and lists; they are read at
// once, from bare pixels made with the pictures, so that start-up needs no image decoder. The large
// ones (for docks and window switchers) cost more to read than the whole first frame of the main
// window and are read once that frame is on the screen, each as the PNG it is, without asking the
// image plugins what the file might be.
QIcon SmallProgramIcon();
QIcon FullProgramIcon();

// The icon as X11 window managers take it, read in place from the pictures stored with the program;
// nothing where it cannot be read so (a machine that orders its bytes the other way).
std::optional<TX11Icon> X11ProgramIcon();

// On X11 gives the forms the icon as X11 window managers take it, sent as it is; elsewhere gives every
// window the small icon now and the full one after the main form's first frame.
void SetProgramIcon();

} // namespace vcl::qt
