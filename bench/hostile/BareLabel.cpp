// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for a long name on the result window's name line: a bare QLabel, in a window of the
// result window's size, given a text of the given size when Space is pressed in its main window, and
// shown. A second Space gives it another text of the same size.
//   bare_label MEGABYTES
// The text is the clipboard owner's: "Игнат Звягин " over and over.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace {

QString NameOf(qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += QStringLiteral("Игнат Звягин ");
    }
    text.truncate(length);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 1;
    const QString name = NameOf(qsizetype(megabytes * 1024 * 1024));

    QWidget result;
    result.setWindowTitle(QStringLiteral("Bare result"));
    result.resize(403, 314);
    QLabel label(&result);
    label.setGeometry(0, 56, 393, 17);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setWordWrap(true);
    // Its native window made ahead, as the program makes its own, so that it can be watched.
    result.winId();

    QPushButton calculate(QStringLiteral("Вычислить"));
    calculate.setWindowTitle(QStringLiteral("Bare main"));
    calculate.resize(746, 526);
    int presses = 0;
    QObject::connect(&calculate, &QPushButton::clicked, [&] {
        QString text = name;
        if (++presses % 2 == 0 && !text.isEmpty()) {
            text[text.size() - 1] = u'.';
        }
        label.setText(text);
        result.show();
    });
    calculate.show();
    return application.exec();
}
