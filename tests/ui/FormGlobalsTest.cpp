// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"
#include "QtTestMain.h"

#include <QObject>

// The globals Form1 ... Form4 name the windows the application made, and nothing once they are gone.
class FormGlobalsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { uitest::DestroyForms(); }

    void globalsNameTheApplicationsForms() {
        uitest::CreateForms();
        const std::vector<vcl::TForm*> expected{Form1, Form2, Form3, Form4};
        QCOMPARE(vcl::Application->Forms(), expected);
        QCOMPARE(vcl::Application->MainForm(), Form1);
        uitest::DestroyForms();
        QVERIFY(!Form1);
        QVERIFY(!Form2);
        QVERIFY(!Form3);
        QVERIFY(!Form4);
    }

    void destroyingOneWindowClearsOnlyItsGlobal_data() {
        QTest::addColumn<int>("index");
        QTest::addRow("Form1") << 0;
        QTest::addRow("Form2") << 1;
        QTest::addRow("Form3") << 2;
        QTest::addRow("Form4") << 3;
    }
    void destroyingOneWindowClearsOnlyItsGlobal() {
        QFETCH(int, index);
        uitest::CreateForms();
        const std::vector<vcl::TForm*> made{Form1, Form2, Form3, Form4};
        delete made[std::size_t(index)];
        const std::vector<vcl::TForm*> globals{Form1, Form2, Form3, Form4};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(globals[std::size_t(i)], i == index ? nullptr : made[std::size_t(i)]);
        }
    }

    // A second window of the same class, as a test may make, leaves the global to the first.
    void anotherInstanceLeavesTheGlobalAlone() {
        uitest::CreateForms();
        TForm3* made = Form3;
        delete new TForm3();
        QCOMPARE(Form3, made);
        delete new TForm1();
        QCOMPARE(vcl::Application->MainForm(), Form1);
    }
};

STELVAR_QTEST_MAIN(FormGlobalsTest)
#include "FormGlobalsTest.moc"
