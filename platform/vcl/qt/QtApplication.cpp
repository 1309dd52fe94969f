// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtApplication.h"

#include "QtGraphics.h"
#include "WindowSystem.h"
#include "x11/X11Window.h"

#include <QFileInfo>
#include <QLibraryInfo>

#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace vcl::qt {
namespace {

// The name a task bar shows for the program: the executable's file name without its extension,
// the first letter in upper case and the rest in lower case.
QString ProgramName(const QString& executablePath) {
    const QString base = QFileInfo(executablePath).completeBaseName().toLower();
    return base.isEmpty() ? base : base.left(1).toUpper() + base.mid(1);
}

// The largest single piece of start-up, and the same in every program that draws text with Qt here:
// fontconfig parses its configuration and reads its font caches once per process. Nothing of it
// waits for the window system, so it runs on a thread of its own while Qt connects to the display
// and sets itself up; fontconfig takes the configuration made there as its own.
std::jthread& EarlyFontConfiguration() {
    static std::jthread reading;
    return reading;
}

void StartReadingFontConfiguration() {
#if defined(__unix__)
    // Fontconfig comes with Qt's own libraries, loaded before the program runs; linked to the
    // program as well, it would be searched first for every symbol the loader binds.
    using TFcInit = int (*)();
    if (const auto init = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit"))) {
        EarlyFontConfiguration() = std::jthread([init] { init(); });
    }
#endif
}

} // namespace

TQtApplication* QtApplication() {
    return qobject_cast<TQtApplication*>(QCoreApplication::instance());
}

// Runs before the QApplication part of the object connects to the window system.
int& TQtApplication::BeforeConnecting(int& argc, char** argv) {
    StartReadingFontConfiguration();
    ChooseWindowSystem();
    WatchConnection(argc > 0 ? argv[0] : nullptr);
    return argc;
}

TQtApplication::TQtApplication(int& argc, char** argv)
    : QApplication(BeforeConnecting(argc, argv), argv), fontConfiguration_(std::move(EarlyFontConfiguration())) {
    ConnectionEstablished();
    // The main form's close box ends the program, whatever else is still visible; no other
    // window's closing may end it.
    setQuitOnLastWindowClosed(false);
    setApplicationName(ProgramName(applicationFilePath()));
}

void TQtApplication::Initialize() {
    // Qt looks up its first font below; had fontconfig not finished, Qt would read it all again.
    if (fontConfiguration_.joinable()) {
        fontConfiguration_.join();
    }
    // Qt's own windows (an edit box's context menu, a message box) speak in the layouts' default
    // font, as the forms do. It also spares start-up a face that nothing shows: a line edit lays out
    // its empty text in the application's font before it takes the font of its window.
    setFont(ToQFont(TFont{}));
    // Only the catalogue of Qt's base module: the widgets the program uses take their texts from it,
    // and the others would cost start-up time for nothing.
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexts_);
    }
}

bool TQtApplication::OnX11() {
    return x11::Running();
}

void TQtApplication::SetX11Icon(std::optional<TX11Icon> icon) {
    x11Icon_ = icon;
}

} // namespace vcl::qt
