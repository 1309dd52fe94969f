#include "Forms.h"
#include "QtTestMain.h"

#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include <QAbstractScrollArea>
#include <QObject>
#include <QScrollBar>

// The questionnaire right after start-up: where the focus is, what Space does, where Tab goes.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        uitest::CreateForms();
        QVERIFY(uitest::ShowMainForm());
    }

    void cleanup() { uitest::DestroyForms(); }

    // Nothing has touched the window since it was first shown.
    void firstFocusIsTraitOneAndSpaceTicksIt() {
        QCOMPARE(QApplication::focusWidget(), Form1->LMDCheckBoxes[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(Form1->LMDCheckBoxes[0]->isChecked());
        for (std::size_t n = 1; n < Form1->LMDCheckBoxes.size(); ++n) {
            QVERIFY2(!Form1->LMDCheckBoxes[n]->isChecked(), qPrintable(QString("trait %1").arg(n + 1)));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!Form1->LMDCheckBoxes[0]->isChecked());
    }

    // Tab runs through the traits, the name box and the five buttons, then back to trait 1;
    // Shift+Tab goes the same way backwards.
    void tabSequence_data() {
        QTest::addColumn<bool>("backwards");
        QTest::addRow("Tab") << false;
        QTest::addRow("Shift+Tab") << true;
    }
    void tabSequence() {
        QFETCH(bool, backwards);
        QStringList expected;
        for (int n = 1; n <= engine::TraitCount; ++n) {
            expected << QString("LMDCheckBox%1").arg(n);
        }
        expected << "Edit1"
                 << "Button1"
                 << "Button2"
                 << "Button3"
                 << "Button4"
                 << "Button5";
        if (backwards) {
            std::reverse(expected.begin(), expected.end());
        }
        expected << expected.front();

        Form1->LMDCheckBoxes[0]->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), Form1->LMDCheckBoxes[0]);
        if (backwards) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QStringList visited;
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited << focus->objectName();
            QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QCOMPARE(visited, expected);
    }

    // Entering the name box with Tab selects all of its text, ready to be typed over.
    void tabIntoNameSelectsIt() {
        lmd::TLMDCheckBox* last = Form1->LMDCheckBoxes.back();
        last->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
        QCOMPARE(Form1->Edit1->selectedText(), QString("Игнат Звягин"));
        QTest::keyClicks(Form1->Edit1, "Jan");
        QCOMPARE(Form1->Edit1->text(), QString("Jan"));
    }

    // At their designed sizes the windows hold all their controls: no scroll bars.
    void noScrollBarsAtDesignedSize_data() {
        QTest::addColumn<QString>("form");
        QTest::addRow("questionnaire") << QString("Form1");
        QTest::addRow("result") << QString("Form3");
        QTest::addRow("exit question") << QString("Form4");
    }
    void noScrollBarsAtDesignedSize() {
        QFETCH(QString, form);
        vcl::TForm* window = nullptr;
        for (vcl::TForm* candidate : vcl::Application->Forms()) {
            if (candidate->objectName() == form) {
                window = candidate;
            }
        }
        QVERIFY(window);
        window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* scroller = window->findChild<QAbstractScrollArea*>();
        QVERIFY(scroller);
        QStringList outside;
        for (QWidget* control : window->Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect r = control->geometry();
            if (r.right() >= scroller->viewport()->width() || r.bottom() >= scroller->viewport()->height()) {
                outside << QString("%1 %2,%3 %4x%5")
                               .arg(control->objectName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height());
            }
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        window->Hide();
    }
};

STELVAR_QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
