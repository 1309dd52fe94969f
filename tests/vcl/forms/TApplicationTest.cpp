// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TApplication.h"
#include "QtTestMain.h"
#include "TestForms.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

using vcl::Application;

namespace {

// Runs the probe program in one of its modes on the offscreen platform.
struct TProbeRun {
    // The defaults stand for a run that did not finish, so a test that expects a normal exit or
    // code 0 fails on them without a separate check.
    int ExitCode = -1;
    QProcess::ExitStatus Status = QProcess::CrashExit;
    QString Output;
};

// Blocks until the probe ends. The child inherits this process's environment with only the
// platform plugin replaced, so it needs no display.
TProbeRun RunProbe(const QString& program, const QString& mode) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(program, {mode});
    TProbeRun run;
    // False after a minute without an end, and also when the program could not be started. The
    // process is killed and waited for, so that the QProcess is not destroyed with its child still
    // running.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.ExitCode = probe.exitCode();
    run.Status = probe.exitStatus();
    run.Output = QString::fromUtf8(probe.readAllStandardOutput());
    return run;
}

} // namespace

// Tests the application object in two ways. What can be seen from inside is tested on the one
// Application that all the test functions share, with cleanup emptying it after each of them. What
// ends the process, or depends on the executable's file name, is tested by running the probe
// program and reading its exit code and its output lines.
class TApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void firstCreatedFormIsTheMainForm();
    void minimisedWithTheMainForm();
    void mainFormCloseEndsRunEvenWithOthersVisible();
    void formsDeletedElsewhereLeaveTheList();
    void deferredTasksWaitForTheMainFormsFirstFrame();
    void runPreparesTheHiddenFormsAfterTheFirstFrame();
    void endAtOnceGoesThroughTheReplacement();
    void showExceptionShowsTheMessage();
    void startUpFailureEndsWithOneBeforeAnyWindow();
    void endAtOnceForReal();
    void normalEndDestroysEveryForm();
    void programNameFromTheExecutable_data();
    void programNameFromTheExecutable();
};

// Qt Test calls this after each test function, also after a failed one. The loop ends only because
// a form takes itself off the list when it is deleted. Going from the back, the main form, made
// first, goes last.
void TApplicationTest::cleanup() {
    // The replacement a test sets may refer to that test's locals, so it must not outlive the
    // test.
    Application->SetEndAtOnce({});
    while (!Application->Forms().empty()) {
        delete Application->Forms().back();
    }
}

void TApplicationTest::firstCreatedFormIsTheMainForm() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    TThirdTestForm* third = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    Application->CreateForm(third);
    QCOMPARE(Application->MainForm(), main);
    // The list keeps the order of creation.
    QCOMPARE(Application->Forms(), (std::vector<vcl::TForm*>{main, second, third}));
    for (vcl::TForm* form : Application->Forms()) {
        QVERIFY(!form->Visible());
    }
    // Every form is a window of its own, so that all of them stack freely.
    for (QWidget* window : {static_cast<QWidget*>(&main->Window()), static_cast<QWidget*>(&second->Window()),
                            static_cast<QWidget*>(&third->Window())}) {
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowType(), Qt::Window);
        QCOMPARE(window->parentWidget(), nullptr);
    }
}

// Minimising the main form hides the secondary forms, and restoring it brings back those that were
// visible. The third form is never shown before that, so it tells a restored form from one that is
// merely shown along with the rest.
void TApplicationTest::minimisedWithTheMainForm() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    TThirdTestForm* third = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    Application->CreateForm(third);
    main->Show();
    second->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&second->Window()));
    // Moved away from where the first showing put it, so that a form placed anew on return would
    // be noticed.
    second->Window().move(40, 50);
    const QRect place = second->Window().frameGeometry();
    main->Window().showMinimized();
    QVERIFY(!second->Window().isVisible());
    QVERIFY(!third->Window().isVisible());
    main->Window().showNormal();
    QVERIFY(second->Window().isVisible());
    QCOMPARE(second->Window().frameGeometry(), place);
    QVERIFY(!third->Window().isVisible());
    // The hiding must not go through the form's close event.
    QCOMPARE(second->Closes.Count, 0);
    // A form shown again while the main form is minimised stays as it is when the main form returns.
    main->Window().showMinimized();
    second->Show();
    main->Window().showNormal();
    QVERIFY(second->Window().isVisible());
    // Hiding a secondary form by itself leaves the main form alone.
    third->Show();
    third->Hide();
    QVERIFY(!main->Window().isMinimized());
    QVERIFY(main->Window().isVisible());
}

void TApplicationTest::mainFormCloseEndsRunEvenWithOthersVisible() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    TThirdTestForm* third = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    Application->CreateForm(third);
    // The counter runs on through all the tests of this process, so only the difference counts.
    const int destroyedBefore = DestroyedTestForms;

    bool loopGoesOnAfterSecondaryClose = false;
    bool mainShownByRun = false;
    bool stuck = false;
    // Queued now but delivered by the loop inside Run. The test never shows the main form itself,
    // so finding it visible here proves that Run did it.
    QTimer::singleShot(0, [&] {
        mainShownByRun = main->Window().isVisible();
        second->Show();
        third->Show();
        second->Window().close();
        // A second pass through the loop: this is reached only if closing the secondary form did
        // not end Run.
        QTimer::singleShot(0, [&] {
            loopGoesOnAfterSecondaryClose = true;
            // Within a lambda a failed QVERIFY leaves only the lambda. The main form then stays
            // open, and the guard has to end the loop.
            QVERIFY(third->Window().isVisible());
            main->Window().close();
        });
    });
    // Only there so that a fault ends the loop rather than hanging the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        // Any code but 0 would do; it makes the comparison with Run's result fail.
        QApplication::exit(7);
    });
    guard.start(30000);

    QCOMPARE(Application->Run(), 0);
    QVERIFY(!stuck);
    QVERIFY(mainShownByRun);
    QVERIFY(loopGoesOnAfterSecondaryClose);
    // Run has destroyed the forms by the time it returns, so main, second and third must not be
    // used from here on.
    QVERIFY(Application->Forms().empty());
    QCOMPARE(DestroyedTestForms - destroyedBefore, 3);
}

void TApplicationTest::deferredTasksWaitForTheMainFormsFirstFrame() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    std::vector<int> done;
    Application->AfterFirstFrame([&] { done.push_back(1); });
    Application->AfterFirstFrame([&] { done.push_back(2); });
    // A secondary form's frame is not the main form's.
    second->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&second->Window()));
    // Gives a task wrongly set off by the secondary form's frame the time to run before the list
    // is checked.
    QTest::qWait(50);
    QVERIFY(done.empty());
    main->Show();
    QTRY_COMPARE(done, (std::vector<int>{1, 2}));
    // Once the main form is on the screen, a task given later runs as well.
    Application->AfterFirstFrame([&] { done.push_back(3); });
    // The task is queued even now: it does not run within the call, but later from the event loop.
    QVERIFY(done.size() == 2);
    QTRY_COMPARE(done, (std::vector<int>{1, 2, 3}));
}

void TApplicationTest::runPreparesTheHiddenFormsAfterTheFirstFrame() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    TThirdTestForm* third = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    Application->CreateForm(third);
    // Qt sets this attribute when it polishes a widget, which usually happens at its first
    // showing. That it is still unset here makes the later check meaningful.
    QVERIFY(!second->Window().testAttribute(Qt::WA_WState_Polished));
    bool prepared = false;
    bool stuck = false;
    // Given from the first task, the check goes behind the forms' preparation, which Run queues as it
    // shows the main form.
    Application->AfterFirstFrame([&] {
        Application->AfterFirstFrame([&] {
            // The forms must be polished without having been shown: neither visible now nor
            // counted as shown before, since a form is placed at its first showing.
            prepared = second->Window().testAttribute(Qt::WA_WState_Polished) &&
                       third->Window().testAttribute(Qt::WA_WState_Polished) && !second->Window().isVisible() &&
                       !third->Window().isVisible() && !second->Window().ShownBefore() &&
                       !third->Window().ShownBefore();
            // Closing the main form is what lets Run return 0; if the tasks never run, the guard
            // ends the loop with 7.
            main->Window().close();
        });
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        QApplication::exit(7);
    });
    guard.start(30000);
    QCOMPARE(Application->Run(), 0);
    QVERIFY(!stuck);
    QVERIFY(prepared);
}

void TApplicationTest::formsDeletedElsewhereLeaveTheList() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    // A form may be deleted by anyone, not only by the application; the list must not keep a
    // dangling pointer to it.
    delete second;
    QCOMPARE(Application->Forms(), (std::vector<vcl::TForm*>{main}));
    TThirdTestForm* third = nullptr;
    Application->CreateForm(third);
    // The main form owns no other form: deleting it takes only itself off the list.
    delete main;
    QCOMPARE(Application->Forms(), (std::vector<vcl::TForm*>{third}));
    delete third;
    QVERIFY(Application->Forms().empty());
    // The pointer to the main form is cleared as well, although other code deleted that form.
    QCOMPARE(Application->MainForm(), nullptr);
}

// With a replacement set, EndAtOnce calls it once and returns, which lets a test exercise the call
// without losing its own process. The forms get no close event and are left for cleanup to delete.
void TApplicationTest::endAtOnceGoesThroughTheReplacement() {
    TMainTestForm* main = nullptr;
    TSecondTestForm* second = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    main->Show();
    second->Show();
    int asked = 0;
    Application->SetEndAtOnce([&] { ++asked; });
    Application->EndAtOnce();
    QCOMPARE(asked, 1);
    QCOMPARE(main->Closes.Count, 0);
    QCOMPARE(second->Closes.Count, 0);
}

void TApplicationTest::showExceptionShowsTheMessage() {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    // ShowException does not return until the box is answered, so the timer must be started first;
    // it fires in the box's own loop, reads the box and presses OK. Had no box appeared, text and
    // title would stay empty and the comparisons would fail.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    answer.start(10);
    Application->ShowException(std::runtime_error("Not enough timers available"));
    answer.stop();
    QCOMPARE(text, QStringLiteral("Not enough timers available"));
    QCOMPARE(title, QCoreApplication::applicationName());
    QCOMPARE(icon, QMessageBox::Critical);
}

// The probe makes two forms and then one whose constructor throws. The exception's text must reach
// the message box, no form may have been shown by then, and the forms already made must still be
// destroyed before the process ends with 1.
void TApplicationTest::startUpFailureEndsWithOneBeforeAnyWindow() {
    const TProbeRun run = RunProbe(QStringLiteral(FORMS_PROBE), QStringLiteral("failing-start"));
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Output.contains(QStringLiteral("message: Not enough timers available\n")), qPrintable(run.Output));
    QVERIFY2(!run.Output.contains(QStringLiteral("shown")), qPrintable(run.Output));
    QVERIFY2(run.Output.contains(QStringLiteral("destroyed CountingForm\n")), qPrintable(run.Output));
}

// Without a replacement the process really ends, with code 0. All three forms are destroyed, yet
// none gets a close event, an event already queued is not delivered, and Run does not return to
// its caller.
void TApplicationTest::endAtOnceForReal() {
    const TProbeRun run = RunProbe(QStringLiteral(FORMS_PROBE), QStringLiteral("end-at-once"));
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, 0);
    QVERIFY2(run.Output.contains(QStringLiteral("ending\n")), qPrintable(run.Output));
    QCOMPARE(run.Output.count(QStringLiteral("destroyed")), 3);
    QVERIFY2(!run.Output.contains(QStringLiteral("close event")), qPrintable(run.Output));
    QVERIFY2(!run.Output.contains(QStringLiteral("event after the end")), qPrintable(run.Output));
    QVERIFY2(!run.Output.contains(QStringLiteral("returned")), qPrintable(run.Output));
}

// The counterpart of ending at once: here Run returns to the probe's main, which reports the code,
// and the forms are destroyed too, the never shown third one included.
void TApplicationTest::normalEndDestroysEveryForm() {
    const TProbeRun run = RunProbe(QStringLiteral(FORMS_PROBE), QStringLiteral("close-main"));
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Output.count(QStringLiteral("destroyed")), 3);
    QVERIFY2(run.Output.contains(QStringLiteral("returned 0\n")), qPrintable(run.Output));
}

// The name is the file name without its last extension, in lower case but for a capital first
// letter. STELVAR.EXE loses .EXE and becomes Stelvar; my.tool.bin loses only .bin and becomes
// My.tool. The Cyrillic row shows that the change of case is not limited to ASCII.
void TApplicationTest::programNameFromTheExecutable_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addRow("lower case") << "stelvar"
                                << "Stelvar";
    QTest::addRow("upper case with extension") << "STELVAR.EXE"
                                               << "Stelvar";
    QTest::addRow("mixed case, digit") << "Project1.exe"
                                       << "Project1";
    QTest::addRow("only the last extension goes") << "my.tool.bin"
                                                  << "My.tool";
    QTest::addRow("Cyrillic") << "ЗВЕЗДА"
                              << "Звезда";
}

// The name comes from the executable file, so the probe is copied under each file name and run
// from there. The whole output is compared, which also shows that nothing else was printed.
void TApplicationTest::programNameFromTheExecutable() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(file);
    QVERIFY(QFile::copy(QStringLiteral(FORMS_PROBE), copy));
    // The copy must be executable by its owner, whatever permissions came with it.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    const TProbeRun run = RunProbe(copy, QStringLiteral("name"));
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Output, QStringLiteral("name: %1\n").arg(name));
}

STELVAR_QTEST_MAIN(TApplicationTest)
#include "TApplicationTest.moc"
