// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSystem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vcl::qt {
namespace {

// Settles which Qt platform plugin is used, by way of the environment, then holds Qt's messages
// back while the application object connects. The held messages, the handler that was there before
// and the program's name share one static TWatch, since Qt gives a message handler no pointer of
// the caller's. ChooseWindowSystem and WatchConnection belong before the application object,
// ConnectionEstablished after it. A fatal message in between ends the process, and the held ones
// then serve only to word the line it prints.
struct THeldMessage {
    QtMsgType Type;
    std::string File, Function, Category;
    int Line;
    QString Text;
};

struct TWatch {
    QtMessageHandler Previous = nullptr;
    std::string Program;
    std::vector<THeldMessage> Held;
};

TWatch& Watch() {
    static TWatch watch;
    return watch;
}

// Built by appending: GCC 12 at -O3 warns wrongly (-Wrestrict) about "\"" + std::string.
std::string Quoted(const QByteArray& value) {
    std::string quoted(1, '"');
    quoted += value.toStdString();
    quoted += '"';
    return quoted;
}

// What could not be opened, as the user would name it.
std::string MissingDisplay(const std::vector<THeldMessage>& held) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Searched before the displays are looked at: a missing plugin fails even where the display
    // itself is good.
    for (const THeldMessage& message : held) {
        if (message.Text.contains(QStringLiteral("Could not find the Qt platform plugin"))) {
            return "cannot start: Qt's platform plugin " + Quoted(platform.isEmpty() ? "xcb" : platform) +
                   " is not installed";
        }
    }
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (platform.startsWith("wayland")) {
        return "cannot open the Wayland display " + Quoted(wayland.isEmpty() ? QByteArray("wayland-0") : wayland);
    }
    if (platform.isEmpty() || platform.startsWith("xcb")) {
        if (x.isEmpty()) {
            return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        }
        return "cannot open the X display " + Quoted(x);
    }
    return "cannot start on the window system " + Quoted(platform);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    TWatch& watch = Watch();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", watch.Program.c_str(), MissingDisplay(watch.Held).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Copied, because the context's pointers need not outlive this call. Qt may leave them null,
    // and a std::string must not be built from null.
    watch.Held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                          context.category ? context.category : "", context.line, text});
}

} // namespace

void ChooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool waylandAlone = qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // With no display at all, X11 is the one to complain about.
    qputenv("QT_QPA_PLATFORM", waylandAlone ? "wayland" : "xcb");
}

void WatchConnection(const char* programPath) {
    TWatch& watch = Watch();
    const std::string path = programPath ? programPath : "";
    // "/usr/bin/demo" has its last slash at 8, so the name starts at 9: "demo". Without a slash,
    // npos + 1 wraps to 0 and the whole path is kept.
    watch.Program = path.substr(path.find_last_of('/') + 1);
    watch.Held.clear();
    watch.Previous = qInstallMessageHandler(HoldMessage);
}

void ConnectionEstablished() {
    TWatch& watch = Watch();
    // Put back before the replay; otherwise HoldMessage would take each message in again.
    qInstallMessageHandler(watch.Previous);
    for (const THeldMessage& message : std::exchange(watch.Held, {})) {
        const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                         message.Category.c_str());
        qt_message_output(message.Type, context, message.Text);
    }
}

} // namespace vcl::qt
