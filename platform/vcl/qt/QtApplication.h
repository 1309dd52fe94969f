// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "X11Icon.h"

#include <QApplication>
#include <QTranslator>

#include <optional>
#include <thread>

namespace vcl::qt {

// Qt's application object as the program needs it: it chooses the window system itself, and a
// display that cannot be opened ends the process with a one-line message and exit code 1; no window's
// closing ends the event loop by itself.
class TQtApplication : public QApplication {
    Q_OBJECT
public:
    TQtApplication(int& argc, char** argv);

    // Makes Qt's own texts (an edit box's context menu, standard buttons and dialogs) Russian, as
    // the program's are, where Qt's Russian catalogue is installed, and sets them in the layouts'
    // default font ("MS Sans Serif", 11 px, through its stand-in).
    void Initialize();

    // Whether the windows are X11 windows.
    static bool OnX11();
    // On X11 every form gives its window this icon as it is, with no image decoded or converted: the
    // small sizes as the window is made, the rest once it is on the screen. Without it, or
    // elsewhere, windows take the application's QIcon as Qt gives it to them (as they do again after
    // SetX11Icon(std::nullopt)).
    void SetX11Icon(std::optional<TX11Icon> icon);
    const std::optional<TX11Icon>& X11Icon() const { return x11Icon_; }

private:
    static int& BeforeConnecting(int& argc, char** argv);

    // Fontconfig reading its configuration and its caches of the installed fonts, begun before Qt
    // connects to the window system and awaited before the first font is looked up.
    std::jthread fontConfiguration_;
    std::optional<TX11Icon> x11Icon_;
    QTranslator qtTexts_;
};

// The application object while it exists, else null.
TQtApplication* QtApplication();

} // namespace vcl::qt
