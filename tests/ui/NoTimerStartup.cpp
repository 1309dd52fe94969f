// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with the program's own start-up, ui/Project1.cpp: from the moment the application object
// exists no timer can be had, and the message box that start-up shows is answered as a person would,
// after its text has been written to standard output.

#include "vcl/backend/WidgetSet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

void Report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void NoTimersAndAnswerTheMessage() {
    vcl::backend::SetTimerStarter([](int, std::function<void()>) { return nullptr; });
    // QTimer itself is not refused: only the labels ask for timers through the starter.
    auto* answer = new QTimer(qApp);
    QObject::connect(answer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) {
                continue;
            }
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                Report(QStringLiteral("message: ") + box->text());
                box->button(QMessageBox::Ok)->click();
            } else {
                Report(QStringLiteral("window shown: ") + widget->objectName());
            }
        }
    });
    answer->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(NoTimersAndAnswerTheMessage)
