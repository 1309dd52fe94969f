// SPDX-License-Identifier: GPL-3.0-or-later

#include "Forms.h"
#include "QtTestMain.h"

#include "engine/Similarity.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TStaticText.h"

#include <QObject>

#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

engine::TTraitAnswers Answers(const std::vector<int>& traits) {
    engine::TTraitAnswers answers{};
    for (int n : traits) {
        answers[std::size_t(n - 1)] = true;
    }
    return answers;
}

// The texts of the result window's rows in ranked order, name then figure, and the name line.
QStringList Shown(const TForm3& form) {
    QStringList texts;
    for (std::size_t n = 0; n < form.SignNames.size(); ++n) {
        texts << uitest::Shown(*form.SignNames[n]) << uitest::Shown(*form.Percentages[n]);
    }
    texts << uitest::Shown(*form.StaticText27);
    return texts;
}

QStringList Expected(const std::vector<int>& traits, const QString& name) {
    QStringList texts;
    for (const engine::TSignResult& row : engine::CalculateSimilarity(Answers(traits))) {
        texts << uitest::Text(row.Name) << uitest::Text(row.PercentageText);
    }
    texts << name;
    return texts;
}

const std::vector<int> PiscesTraits{8, 12, 13, 14, 16, 17, 20, 22, 23, 25};
std::vector<int> AllTraits() {
    std::vector<int> all;
    for (int n = 1; n <= engine::TraitCount; ++n) {
        all.push_back(n);
    }
    return all;
}

} // namespace

// "Вычислить": the ticks go to the engine and its ranking comes up under the name as typed.
class CalculationTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        uitest::CreateForms();
        QVERIFY(uitest::ShowMainForm());
    }

    void cleanup() { uitest::DestroyForms(); }

    // Straight after start-up, nothing ticked and the initial name.
    void pressAtOnce() {
        QVERIFY(!Form3->Visible());
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        QCOMPARE(uitest::Shown(*Form3->StaticText27), QString("Игнат Звягин"));
        QCOMPARE(uitest::Shown(*Form3->SignNames[0]), QString("Рыбы"));
        QCOMPARE(uitest::Shown(*Form3->Percentages[0]), QString("4"));
        QCOMPARE(uitest::Shown(*Form3->SignNames[11]), QString("Скорпион"));
        QCOMPARE(uitest::Shown(*Form3->Percentages[11]), QString("-98"));
    }

    void calculate_data() {
        QTest::addColumn<std::vector<int>>("traits");
        QTest::addColumn<QString>("name");
        QTest::addRow("nothing ticked, empty name") << std::vector<int>{} << QString();
        QTest::addRow("trait 1, ampersands") << std::vector<int>{1} << QString("Том & Джерри && Ко&");
        QTest::addRow("traits 1 3 7") << std::vector<int>{1, 3, 7} << QString("Анна");
        QTest::addRow("last of each column") << std::vector<int>{13, 27} << QString(" пробелы по краям ");
        QTest::addRow("Pisces traits, very long name") << PiscesTraits << QString(40000, QChar(u'Я'));
        QTest::addRow("everything") << AllTraits() << QString("Line\tTab");
    }
    void calculate() {
        QFETCH(std::vector<int>, traits);
        QFETCH(QString, name);
        uitest::SetTicks(traits);
        uitest::TypeName(name);
        QCOMPARE(uitest::Text(Form1->Edit1->Text()), name);
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        QCOMPARE(Shown(*Form3), Expected(traits, name));
        // The ticks and the name stay for the next calculation.
        for (int n = 1; n <= engine::TraitCount; ++n) {
            bool ticked = std::find(traits.begin(), traits.end(), n) != traits.end();
            QCOMPARE(Form1->LMDCheckBoxes[std::size_t(n - 1)]->Checked(), ticked);
        }
        QCOMPARE(uitest::Text(Form1->Edit1->Text()), name);
    }

    // While the result is open, the next press refills it where it is; what it shows then is what a
    // window filled only with the second result shows, so nothing of the first remains.
    void secondCalculationReplacesEverything() {
        uitest::SetTicks(AllTraits());
        uitest::TypeName("Константин Константинопольский");
        driver::Click(*Form1->Button1);
        QVERIFY(driver::WaitUntilOnScreen(*Form3));
        const vcl::TRect where = driver::ScreenBounds(*Form3);

        uitest::SetTicks({21});
        uitest::TypeName("Ия");
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        QVERIFY(driver::ScreenBounds(*Form3).TopLeft() == where.TopLeft());
        QCOMPARE(Shown(*Form3), Expected({21}, "Ия"));

        TForm3 fresh;
        fresh.PresentResult(engine::CalculateSimilarity(Answers({21})), "Ия");
        QVERIFY(driver::WaitUntilOnScreen(fresh));
        for (std::size_t n = 0; n < Form3->SignNames.size(); ++n) {
            QVERIFY(Form3->SignNames[n]->BoundsRect() == fresh.SignNames[n]->BoundsRect());
            QVERIFY(Form3->Percentages[n]->BoundsRect() == fresh.Percentages[n]->BoundsRect());
        }
        QVERIFY(driver::ClientsLookAlike(*Form3, fresh));
    }

    void closedWindowComesBackWithTheNewResult() {
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        driver::Close(*Form3);
        QVERIFY(driver::WaitUntil([] { return !Form3->Visible(); }));
        uitest::SetTicks({5, 19});
        driver::Click(*Form1->Button1);
        QVERIFY(Form3->Visible());
        QCOMPARE(Shown(*Form3), Expected({5, 19}, "Игнат Звягин"));
    }

    // "загрузить" and "сохранить" change nothing in any window, whatever state the program is in.
    void loadAndSaveDoNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("windowsOpen");
        for (const char* button : {"Button4", "Button5"}) {
            QTest::addRow("%s, only the questionnaire", button) << QString(button) << false;
            QTest::addRow("%s, every window open", button) << QString(button) << true;
        }
    }
    void loadAndSaveDoNothing() {
        QFETCH(QString, button);
        QFETCH(bool, windowsOpen);
        uitest::SetTicks({2, 4, 15, 26});
        uitest::TypeName("Кто-то");
        if (windowsOpen) {
            driver::Click(*Form1->Button1);
            driver::Click(*Form1->Button2);
            driver::Click(*Form1->Button3);
            QVERIFY(Form2->Visible() && Form3->Visible() && Form4->Visible());
        }
        auto* pressed = Form1->FindControlAs<vcl::TButton>(button.toStdString());
        QVERIFY(pressed);
        QVERIFY(driver::FocusControl(*pressed));
        QVERIFY(driver::WaitUntil([pressed] { return driver::FocusedControl() == pressed; }));
        const QStringList before = uitest::Snapshot();
        driver::Click(*pressed);
        driver::PressKey(driver::TKey::Space);
        driver::PressKey(driver::TKey::Enter);
        QCOMPARE(uitest::Snapshot(), before);
    }
};

STELVAR_QTEST_MAIN(CalculationTest)
#include "CalculationTest.moc"
