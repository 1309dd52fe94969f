// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a text of the given size on the X clipboard for others to paste, until it is ended; or
// prints the length, in UTF-16 code units, of the text on the clipboard now.
//   clipboard_owner MEGABYTES     prints "ready" once the clipboard is its own
//   clipboard_owner --read
#include <QApplication>
#include <QClipboard>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--read") {
        std::printf("%lld\n", static_cast<long long>(QGuiApplication::clipboard()->text().size()));
        return 0;
    }
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 4;
    const qsizetype length = qsizetype(megabytes * 1024 * 1024);
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += QStringLiteral("Игнат Звягин ");
    }
    text.truncate(length);
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
