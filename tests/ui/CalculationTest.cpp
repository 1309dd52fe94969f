#include "Forms.h"
#include "QtTestMain.h"

#include "engine/Similarity.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/Utf8Text.h"

#include <QImage>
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

// The name box's text replaced as a user would: select everything, type over it.
void TypeName(const QString& name) {
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    Form1->Edit1->selectAll();
    QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    Form1->Edit1->insert(name);
}

// The texts of the result window's rows in ranked order, name then figure, and the name line.
QStringList Shown(const TForm3& form) {
    QStringList texts;
    for (std::size_t n = 0; n < form.SignNames.size(); ++n) {
        texts << form.SignNames[n]->Caption() << form.Percentages[n]->Caption();
    }
    texts << form.StaticText27->Caption();
    return texts;
}

QStringList Expected(const std::vector<int>& traits, const QString& name) {
    QStringList texts;
    for (const engine::TSignResult& row : engine::CalculateSimilarity(Answers(traits))) {
        texts << vcl::FromUtf8(row.Name) << vcl::FromUtf8(row.PercentageText);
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
        QVERIFY(!Form3->isVisible());
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StaticText27->Caption(), QString("Игнат Звягин"));
        QCOMPARE(Form3->SignNames[0]->Caption(), QString("Рыбы"));
        QCOMPARE(Form3->Percentages[0]->Caption(), QString("4"));
        QCOMPARE(Form3->SignNames[11]->Caption(), QString("Скорпион"));
        QCOMPARE(Form3->Percentages[11]->Caption(), QString("-98"));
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
        TypeName(name);
        QCOMPARE(Form1->Edit1->text(), name);
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Shown(*Form3), Expected(traits, name));
        // The ticks and the name stay for the next calculation.
        for (int n = 1; n <= engine::TraitCount; ++n) {
            bool ticked = std::find(traits.begin(), traits.end(), n) != traits.end();
            QCOMPARE(Form1->LMDCheckBoxes[std::size_t(n - 1)]->isChecked(), ticked);
        }
        QCOMPARE(Form1->Edit1->text(), name);
    }

    // While the result is open, the next press refills it where it is; what it shows then is what a
    // window filled only with the second result shows, so nothing of the first remains.
    void secondCalculationReplacesEverything() {
        uitest::SetTicks(AllTraits());
        TypeName("Константин Константинопольский");
        uitest::Click(Form1->Button1);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        const QPoint where = Form3->pos();

        uitest::SetTicks({21});
        TypeName("Ия");
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->pos(), where);
        QCOMPARE(Shown(*Form3), Expected({21}, "Ия"));

        TForm3 fresh;
        fresh.PresentResult(engine::CalculateSimilarity(Answers({21})), "Ия");
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        for (std::size_t n = 0; n < Form3->SignNames.size(); ++n) {
            QCOMPARE(Form3->SignNames[n]->geometry(), fresh.SignNames[n]->geometry());
            QCOMPARE(Form3->Percentages[n]->geometry(), fresh.Percentages[n]->geometry());
        }
        QCOMPARE(Form3->Client()->grab().toImage(), fresh.Client()->grab().toImage());
    }

    void closedWindowComesBackWithTheNewResult() {
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
        Form3->close();
        QTRY_VERIFY(!Form3->isVisible());
        uitest::SetTicks({5, 19});
        uitest::Click(Form1->Button1);
        QVERIFY(Form3->isVisible());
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
        TypeName("Кто-то");
        if (windowsOpen) {
            uitest::Click(Form1->Button1);
            uitest::Click(Form1->Button2);
            uitest::Click(Form1->Button3);
            QVERIFY(Form2->isVisible() && Form3->isVisible() && Form4->isVisible());
        }
        QWidget* pressed = Form1->Client()->findChild<vcl::TButton*>(button);
        QVERIFY(pressed);
        pressed->activateWindow();
        pressed->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), pressed);
        const QStringList before = uitest::Snapshot();
        uitest::Click(static_cast<QAbstractButton*>(pressed));
        QTest::keyClick(pressed, Qt::Key_Space);
        QTest::keyClick(pressed, Qt::Key_Return);
        QCOMPARE(uitest::Snapshot(), before);
    }
};

STELVAR_QTEST_MAIN(CalculationTest)
#include "CalculationTest.moc"
