// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the installed face that stands in for each font the layouts name, one a line, for the checks
// of what the program's package must depend on.

#include "FontStandIns.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (const vcl::backend::TFontStandIn& standIn : vcl::backend::FontStandIns()) {
        const QString face = vcl::qt::ResolveFontFamily(standIn.Name, vcl::TFontCharset::Cyrillic);
        std::printf("%s\n", qPrintable(face));
    }
    return 0;
}
