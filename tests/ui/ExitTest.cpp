// SPDX-License-Identifier: GPL-3.0-or-later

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
        driver::Click(*Form1->Button3);
        QVERIFY(driver::WaitUntilActive(*Form4));
        QCOMPARE(driver::FocusedControl(), Form4->Button1);
        driver::PressKey(driver::TKey::Enter);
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
        driver::Click(*Form1->Button3);
        QVERIFY(Form4->Visible());
        driver::Click(*Form4->FindControlAs<vcl::TButton>(button.toStdString()));
        QCOMPARE(endRequests_, endRequests);
        QCOMPARE(Form4->Visible(), stillAsking);
        Form4->Hide();
    }

    // "НЕТ!" leaves the ticks, the name and the open result window as they were.
    void noLeavesEverythingElse() {
        uitest::SetTicks({3, 9, 27});
        Form1->Edit1->SetText("Пётр");
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        driver::Activate(*Form1);
        QVERIFY(driver::WaitUntilActive(*Form1));
        QVERIFY(driver::FocusControl(*Form1->LMDCheckBoxes[8]));
        const QStringList before = uitest::Snapshot();

        driver::Click(*Form1->Button3);
        QVERIFY(Form4->Visible());
        driver::Click(*Form4->Button2);
        QVERIFY(!Form4->Visible());
        driver::Activate(*Form1);
        QVERIFY(driver::FocusControl(*Form1->LMDCheckBoxes[8]));
        QTRY_COMPARE(uitest::Snapshot(), before);
        QCOMPARE(endRequests_, 0);
    }

    // On later showings the focus is where it was when the window was hidden, by either button.
    void focusStaysWhereItWasLeft() {
        for (int round = 0; round < 2; ++round) {
            driver::Click(*Form1->Button3);
            QVERIFY(driver::WaitUntilActive(*Form4));
            const vcl::TControl* first = driver::FocusedControl();
            QVERIFY(first == Form4->Button1 || first == Form4->Button2);
            driver::PressKey(driver::TKey::Tab);
            const vcl::TControl* other = driver::FocusedControl();
            QVERIFY(other != first && (other == Form4->Button1 || other == Form4->Button2));
            driver::Close(*Form4);
            QVERIFY(driver::WaitUntil([] { return !Form4->Visible(); }));

            driver::Click(*Form1->Button3);
            QVERIFY(driver::WaitUntilActive(*Form4));
            QCOMPARE(driver::FocusedControl(), other);
            driver::Close(*Form4);
            QVERIFY(driver::WaitUntil([] { return !Form4->Visible(); }));
        }
        QCOMPARE(endRequests_, 0);
    }

    // "выход" while the question is open leaves it where it is.
    void exitAgainWhileAsking() {
        driver::Click(*Form1->Button3);
        QVERIFY(Form4->Visible());
        driver::Move(*Form4, 30, 20);
        const vcl::TRect where = driver::ScreenBounds(*Form4);
        driver::Click(*Form1->Button3);
        QVERIFY(Form4->Visible());
        QVERIFY(driver::ScreenBounds(*Form4) == where);
        QCOMPARE(endRequests_, 0);
        Form4->Hide();
    }

    // Esc is no answer.
    void escapeDoesNothing() {
        driver::Click(*Form1->Button3);
        QVERIFY(driver::WaitUntilActive(*Form4));
        driver::PressKey(driver::TKey::Escape);
        QVERIFY(Form4->Visible());
        QCOMPARE(endRequests_, 0);
        Form4->Hide();
    }

private:
    int endRequests_ = 0;
};

STELVAR_QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
