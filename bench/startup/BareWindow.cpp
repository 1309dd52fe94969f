// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt itself takes to put a window on the screen: one label with a Cyrillic text in a plain window,
// the size of the questionnaire's client area.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Привет"));
    window.resize(744, 499);
    auto* label = new QLabel(QStringLiteral("Привет, мир"), &window);
    label->move(16, 16);
    window.show();
    return application.exec();
}
