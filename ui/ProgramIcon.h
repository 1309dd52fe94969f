#pragma once

#include <QIcon>

namespace ui {

// The program's icon, drawn at 16 to 256 pixels. Every size is read as the PNG it is, without asking
// the image plugins what the file might be.
//
// The small sizes are what the window manager shows in title bars and lists; they are read at
// once. The large ones (for docks and window switchers) cost more to read than the whole first frame
// of the main window and are read once that frame is on the screen.
QIcon SmallProgramIcon();
QIcon FullProgramIcon();

// Gives every window the small icon now and the full one after the main form's first frame.
void SetProgramIcon();

} // namespace ui
