// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"
#include "QtTestMain.h"

#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include <QObject>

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
        QCOMPARE(driver::FocusedControl(), Form1->LMDCheckBoxes[0]);
        driver::PressKey(driver::TKey::Space);
        QVERIFY(Form1->LMDCheckBoxes[0]->Checked());
        for (std::size_t n = 1; n < Form1->LMDCheckBoxes.size(); ++n) {
            QVERIFY2(!Form1->LMDCheckBoxes[n]->Checked(), qPrintable(QString("trait %1").arg(n + 1)));
        }
        driver::PressKey(driver::TKey::Space);
        QVERIFY(!Form1->LMDCheckBoxes[0]->Checked());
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

        QVERIFY(driver::FocusControl(*Form1->LMDCheckBoxes[0]));
        QCOMPARE(driver::FocusedControl(), Form1->LMDCheckBoxes[0]);
        if (backwards) {
            driver::PressKey(driver::TKey::Tab, driver::Shift);
        }
        QStringList visited;
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QVERIFY(driver::FocusedControl());
            visited << uitest::FocusedName();
            driver::PressKey(driver::TKey::Tab, backwards ? driver::Shift : driver::NoModifier);
        }
        QCOMPARE(visited, expected);
    }

    // Entering the name box with Tab selects all of its text, ready to be typed over.
    void tabIntoNameSelectsIt() {
        QVERIFY(driver::FocusControl(*Form1->LMDCheckBoxes.back()));
        driver::PressKey(driver::TKey::Tab);
        QCOMPARE(driver::FocusedControl(), Form1->Edit1);
        QCOMPARE(uitest::Text(driver::SelectedText(*Form1->Edit1)), QString("Игнат Звягин"));
        driver::TypeText("Ян");
        QCOMPARE(uitest::Text(Form1->Edit1->Text()), QString("Ян"));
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
        vcl::TForm* window = uitest::FormNamed(form.toStdString());
        QVERIFY(window);
        window->Show();
        QVERIFY(driver::WaitUntilOnScreen(*window));
        const vcl::TSize view = driver::ClientViewSize(*window);
        QStringList outside;
        for (const std::unique_ptr<vcl::TControl>& control : window->Controls()) {
            const vcl::TRect r = control->BoundsRect();
            if (r.Right() > view.Width || r.Bottom() > view.Height) {
                outside << QString("%1 %2,%3 %4x%5")
                               .arg(uitest::Text(control->Name()))
                               .arg(r.Left)
                               .arg(r.Top)
                               .arg(r.Width)
                               .arg(r.Height);
            }
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
        QVERIFY(!driver::ScrollBarsShown(*window));
        window->Hide();
    }
};

STELVAR_QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
