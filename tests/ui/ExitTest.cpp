#include "Forms.h"
#include "QtTestMain.h"

#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include <QObject>

// "выход" and the question it asks.
class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        vcl::Application->SetEndAtOnce([this] { ++endRequests_; });
    }

    void cleanupTestCase() { vcl::Application->SetEndAtOnce({}); }

    void init() {
        endRequests_ = 0;
        uitest::CreateForms();
        QVERIFY(uitest::ShowMainForm());
    }

    void cleanup() { uitest::DestroyForms(); }

    // The question has never been shown, so the focus waits on "ДА!" and Enter answers it at once.
    void firstShowingFocusesYesAndEnterEnds() {
        uitest::Click(Form1->Button3);
        QVERIFY(uitest::WaitUntilActive(Form4));
        QCOMPARE(QApplication::focusWidget(), Form4->Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(endRequests_, 1);
        Form4->Hide();
    }

    void answer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("endRequests");
        QTest::addColumn<bool>("stillAsking");
        QTest::addRow("ДА! ends at once") << QString("Button1") << 1 << true;
        QTest::addRow("НЕТ! withdraws the question") << QString("Button2") << 0 << false;
    }
    void answer() {
        QFETCH(QString, button);
        QFETCH(int, endRequests);
        QFETCH(bool, stillAsking);
        uitest::Click(Form1->Button3);
        QVERIFY(Form4->isVisible());
        uitest::Click(Form4->Client()->findChild<vcl::TButton*>(button));
        QCOMPARE(endRequests_, endRequests);
        QCOMPARE(Form4->isVisible(), stillAsking);
        Form4->Hide();
    }

    // "НЕТ!" leaves the ticks, the name and the open result window as they were.
    void noLeavesEverythingElse() {
        uitest::SetTicks({3, 9, 27});
        Form1->Edit1->setText("Пётр");
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
        Form1->activateWindow();
        QVERIFY(uitest::WaitUntilActive(Form1));
        Form1->LMDCheckBoxes[8]->setFocus(Qt::OtherFocusReason);
        const QStringList before = uitest::Snapshot();

        uitest::Click(Form1->Button3);
        QVERIFY(Form4->isVisible());
        uitest::Click(Form4->Button2);
        QVERIFY(!Form4->isVisible());
        Form1->activateWindow();
        Form1->LMDCheckBoxes[8]->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(uitest::Snapshot(), before);
        QCOMPARE(endRequests_, 0);
    }

    // On later showings the focus is where it was when the window was hidden, by either button.
    void focusStaysWhereItWasLeft() {
        for (int round = 0; round < 2; ++round) {
            uitest::Click(Form1->Button3);
            QVERIFY(uitest::WaitUntilActive(Form4));
            QWidget* first = QApplication::focusWidget();
            QVERIFY(first == Form4->Button1 || first == Form4->Button2);
            QTest::keyClick(first, Qt::Key_Tab);
            QWidget* other = QApplication::focusWidget();
            QVERIFY(other != first && (other == Form4->Button1 || other == Form4->Button2));
            Form4->close();
            QTRY_VERIFY(!Form4->isVisible());

            uitest::Click(Form1->Button3);
            QVERIFY(uitest::WaitUntilActive(Form4));
            QCOMPARE(QApplication::focusWidget(), other);
            Form4->close();
            QTRY_VERIFY(!Form4->isVisible());
        }
        QCOMPARE(endRequests_, 0);
    }

    // "выход" while the question is open leaves it where it is.
    void exitAgainWhileAsking() {
        uitest::Click(Form1->Button3);
        QVERIFY(Form4->isVisible());
        Form4->move(Form4->pos() + QPoint(30, 20));
        const QPoint where = Form4->pos();
        uitest::Click(Form1->Button3);
        QVERIFY(Form4->isVisible());
        QCOMPARE(Form4->pos(), where);
        QCOMPARE(endRequests_, 0);
        Form4->Hide();
    }

    // Esc is no answer.
    void escapeDoesNothing() {
        uitest::Click(Form1->Button3);
        QVERIFY(uitest::WaitUntilActive(Form4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(Form4->isVisible());
        QCOMPARE(endRequests_, 0);
        Form4->Hide();
    }

private:
    int endRequests_ = 0;
};

STELVAR_QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
