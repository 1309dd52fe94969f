// SPDX-License-Identifier: GPL-3.0-or-later
// A small program that starts up and ends as the real one does, reporting on standard output what
// happened to its forms, for the application tests to read.

#include "TestForms.h"
#include "vcl/TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

// Builds the application object and, by the mode in the first argument, either prints the program
// name or creates three forms and runs the event loop. The forms tell of their own showing,
// closing and destruction through Report, and the other modes provoke one ending each: a
// constructor that throws, EndAtOnce, or the closing of the main window. Each line is flushed as
// it is written, so that it is already out if the process ends without returning from main.
void Report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

template <class Base> class TReportingForm : public Base {
public:
    TReportingForm() {
        this->Shows.OnEvent = [] { Report(QStringLiteral("shown")); };
        this->Closes.OnEvent = [] { Report(QStringLiteral("close event")); };
    }
    // Runs before the base's destructor, once for each form, so the reader can count the forms
    // destroyed by counting these lines.
    ~TReportingForm() override { Report(QStringLiteral("destroyed CountingForm")); }
};

using TMain = TReportingForm<TMainTestForm>;
using TSecond = TReportingForm<TSecondTestForm>;
using TThird = TReportingForm<TThirdTestForm>;

class TFailingForm : public TSecondTestForm {
public:
    // The base is complete when this throws, so its destructor runs and the exception goes on
    // through CreateForm's caller.
    TFailingForm() { throw std::runtime_error("Not enough timers available"); }
};

// Answers the start-up failure's message box as a person would, after noting its text.
void AnswerMessageBoxes() {
    // Has to be ticking before the box opens: the box blocks its caller, and only the box's own
    // event loop can then deliver the timeout.
    auto* answer = new QTimer(QCoreApplication::instance());
    QObject::connect(answer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                Report(QStringLiteral("message: ") + box->text());
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    answer->start(10);
}

} // namespace

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("name")) {
        Report(QStringLiteral("name: ") + QCoreApplication::applicationName());
        return 0;
    }
    TMain* main = nullptr;
    TSecond* second = nullptr;
    TThird* third = nullptr;
    try {
        application.Initialize({.Version = "1", .ApplicationId = "org.example.formsprobe"});
        application.CreateForm(main);
        application.CreateForm(second);
        if (mode == QLatin1String("failing-start")) {
            AnswerMessageBoxes();
            TFailingForm* failing = nullptr;
            application.CreateForm(failing);
        }
        application.CreateForm(third);
        if (mode == QLatin1String("end-at-once")) {
            // The lambdas hold references to main's locals, which stay alive because Run is called
            // in the same scope.
            QTimer::singleShot(0, [&] {
                second->Show();
                third->Show();
                QTimer::singleShot(0, [] {
                    // Queued ahead of EndAtOnce, so it is already pending when the program ends;
                    // its line appears only if the loop goes on.
                    QTimer::singleShot(0, [] { Report(QStringLiteral("event after the end")); });
                    Report(QStringLiteral("ending"));
                    vcl::Application->EndAtOnce();
                });
            });
        } else if (mode == QLatin1String("close-main")) {
            QTimer::singleShot(0, [&] {
                second->Show();
                QTimer::singleShot(0, [&] { main->Window().close(); });
            });
        }
        const int code = application.Run();
        Report(QStringLiteral("returned %1").arg(code));
        return code;
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
}
