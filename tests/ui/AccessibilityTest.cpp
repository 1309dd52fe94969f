// The four windows as assistive technology meets them: what each is announced as, the order in
// which their controls are read, the check boxes inside their frame, and texts a listener can hear.

#include "Forms.h"
#include "QtTestMain.h"

#include "engine/Similarity.h"
#include "lmd/TLMDRadioGroup.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/Utf8Text.h"

#include <QAccessible>
#include <QObject>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* ClientOf(vcl::TForm* form) {
    return Accessible(form->Client());
}

QStringList ChildNames(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        names << parent->child(i)->text(QAccessible::Name);
    }
    return names;
}

// Every name and description in the tree below an interface, the interface's own included.
void CollectTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0) {
    texts << node->text(QAccessible::Name) << node->text(QAccessible::Description);
    if (depth < 12) {
        for (int i = 0; i < node->childCount(); ++i) {
            CollectTexts(node->child(i), texts, depth + 1);
        }
    }
}

// What a form reads out to a listener after it has been refilled: the notification it holds.
QAccessibleInterface* ReadingOf(vcl::TForm* form) {
    for (QObject* object : form->Client()->children()) {
        QAccessibleInterface* iface = object->isWidgetType() ? nullptr : Accessible(object);
        if (iface && iface->role() == QAccessible::Notification) {
            return iface;
        }
    }
    return nullptr;
}

QString RankingRead(const QString& name, std::initializer_list<int> ticks) {
    engine::TTraitAnswers answers{};
    for (int n : ticks) {
        answers[std::size_t(n - 1)] = true;
    }
    QStringList rows{name};
    for (const engine::TSignResult& row : engine::CalculateSimilarity(answers)) {
        rows << vcl::FromUtf8(row.Name) + QLatin1Char(' ') + vcl::FromUtf8(row.PercentageText);
    }
    return rows.join(QStringLiteral(", "));
}

bool LabelsForm(QObject* control, vcl::TForm* form) {
    const auto relations = Accessible(control)->relations(QAccessible::Labelled);
    return std::any_of(relations.begin(), relations.end(),
                       [&](const auto& relation) { return relation.first->object() == form; });
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsAnnounceTheirKind();
    void checkBoxesAreReadInsideTheirFrame();
    void resultIsReadRowByRow();
    void noRawControlCharactersReachAListener();
    void windowsMadeAheadAreListedOnceShown();
    void resultIsReadOutAfterEveryCalculation();
    void describingTextsLabelTheirWindow();
};

void AccessibilityTest::init() {
    uitest::CreateForms();
    QVERIFY(uitest::ShowMainForm());
}

void AccessibilityTest::cleanup() {
    uitest::DestroyForms();
}

void AccessibilityTest::windowsAnnounceTheirKind() {
    QCOMPARE(Accessible(Form1)->role(), QAccessible::Window);
    for (vcl::TForm* form :
         {static_cast<vcl::TForm*>(Form2), static_cast<vcl::TForm*>(Form3), static_cast<vcl::TForm*>(Form4)}) {
        QCOMPARE(Accessible(form)->role(), QAccessible::Dialog);
        QCOMPARE(Accessible(form)->text(QAccessible::Name), form->windowTitle());
    }
    // The exit question is read with the window, as a dialog's description.
    QCOMPARE(Accessible(Form4)->text(QAccessible::Description), QStringLiteral("Вы действительно хотите выйти?!"));
    QCOMPARE(Accessible(Form3)->text(QAccessible::Description), QString());
}

void AccessibilityTest::checkBoxesAreReadInsideTheirFrame() {
    auto* frame = Form1->Client()->findChild<lmd::TLMDRadioGroup*>("LMDRadioGroup1", Qt::FindDirectChildrenOnly);
    QVERIFY(frame);
    QAccessibleInterface* group = Accessible(frame);
    QCOMPARE(group->childCount(), engine::TraitCount);
    for (int n = 0; n < engine::TraitCount; ++n) {
        QAccessibleInterface* box = group->child(n);
        QCOMPARE(box->object(), Form1->LMDCheckBoxes[std::size_t(n)]);
        QCOMPARE(box->parent(), group);
        QCOMPARE(group->indexOfChild(box), n);
    }
    // The window's own list holds the frame, but none of the boxes: the frame, the title, the
    // welcome text, the name box, its prompt and the five buttons.
    QAccessibleInterface* client = ClientOf(Form1);
    QCOMPARE(client->indexOfChild(group), 0);
    QCOMPARE(client->childCount(), 10);
    for (int i = 0; i < client->childCount(); ++i) {
        QVERIFY(client->child(i)->role() != QAccessible::CheckBox);
        QCOMPARE(client->indexOfChild(client->child(i)), i);
    }
    // The widgets themselves stay where they were: children of the client, above the frame.
    QCOMPARE(Form1->LMDCheckBoxes[0]->parentWidget(), Form1->Client());
    QVERIFY(Form1->Client()->children().indexOf(frame) < Form1->Client()->children().indexOf(Form1->LMDCheckBoxes[0]));
}

void AccessibilityTest::resultIsReadRowByRow() {
    uitest::SetTicks({1, 5, 20});
    uitest::Click(Form1->Button1);
    QVERIFY(Form3->isVisible());
    engine::TTraitAnswers answers{};
    for (int n : {1, 5, 20}) {
        answers[std::size_t(n - 1)] = true;
    }
    QStringList expected{QStringLiteral("Помните: результаты расчетов зависят от вашей честности!"),
                         QStringLiteral("Схожесть с определенными знаками Зодиака."), Form1->Edit1->text()};
    for (const engine::TSignResult& row : engine::CalculateSimilarity(answers)) {
        expected << vcl::FromUtf8(row.Name) << vcl::FromUtf8(row.PercentageText);
    }
    QCOMPARE(ChildNames(ClientOf(Form3)), expected);
    QAccessibleInterface* client = ClientOf(Form3);
    for (int i = 0; i < client->childCount(); ++i) {
        QCOMPARE(client->indexOfChild(client->child(i)), i);
        QCOMPARE(client->child(i)->parent(), client);
    }
}

void AccessibilityTest::noRawControlCharactersReachAListener() {
    Form2->Show();
    Form4->Show();
    QStringList texts;
    for (vcl::TForm* form : vcl::Application->Forms()) {
        CollectTexts(Accessible(form), texts);
    }
    QVERIFY(texts.contains(QStringLiteral("Вы действительно хотите выйти?!")));
    // Once as its label reads, once in the promotional window's description.
    QVERIFY(texts.filter(QStringLiteral("Computername: ")).size() == 2);
    for (const QString& text : texts) {
        QVERIFY2(!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\r')), qPrintable(text));
    }
}

// The result window's native window may be made before its first showing, while its captions are
// still the designed ones: the program lists it among its windows only once it has been shown, and
// keeps it listed once hidden again, as a window that exists.
void AccessibilityTest::windowsMadeAheadAreListedOnceShown() {
    QAccessibleInterface* program = Accessible(QCoreApplication::instance());
    QVERIFY(program);
    QCOMPARE(program->role(), QAccessible::Application);
    const QString main = Form1->windowTitle();
    const QString result = Form3->windowTitle();
    Form3->winId();
    QVERIFY(Form3->windowHandle());
    QCOMPARE(ChildNames(program), QStringList{main});
    QCOMPARE(program->indexOfChild(Accessible(Form3)), -1);

    uitest::Click(Form1->Button1);
    QVERIFY(Form3->isVisible());
    QCOMPARE(ChildNames(program), (QStringList{main, result}));
    Form3->Hide();
    QCOMPARE(ChildNames(program), (QStringList{main, result}));
    for (int i = 0; i < program->childCount(); ++i) {
        QCOMPARE(program->indexOfChild(program->child(i)), i);
    }
}

// Once the result window has come up, and after every refill while it is open, it reads out the name
// and the ranking as a notification that belongs to no window, so that nothing else is read with it.
// The windows that are never refilled read nothing out.
void AccessibilityTest::resultIsReadOutAfterEveryCalculation() {
    uitest::Click(Form1->Button1);
    QVERIFY(uitest::WaitUntilActive(Form3));
    QAccessibleInterface* reading = nullptr;
    QTRY_VERIFY((reading = ReadingOf(Form3)));
    QTRY_COMPARE(reading->text(QAccessible::Name), RankingRead(Form1->Edit1->text(), {}));
    QAccessibleInterface* program = Accessible(QCoreApplication::instance());
    QCOMPARE(reading->parent(), program);
    QCOMPARE(program->indexOfChild(reading), -1);
    QCOMPARE(ClientOf(Form3)->indexOfChild(reading), -1);

    Form1->activateWindow();
    QVERIFY(uitest::WaitUntilActive(Form1));
    uitest::SetTicks({1, 5, 20});
    Form1->Edit1->setText(QStringLiteral("Тимур Ольхов"));
    uitest::Click(Form1->Button1);
    QTRY_COMPARE(reading->text(QAccessible::Name), RankingRead(QStringLiteral("Тимур Ольхов"), {1, 5, 20}));
    QCOMPARE(QApplication::activeWindow(), Form1);

    Form2->Show();
    Form4->Show();
    QVERIFY(uitest::WaitUntilActive(Form4));
    QCoreApplication::processEvents();
    for (vcl::TForm* form :
         {static_cast<vcl::TForm*>(Form1), static_cast<vcl::TForm*>(Form2), static_cast<vcl::TForm*>(Form4)}) {
        QVERIFY2(!ReadingOf(form) || ReadingOf(form)->text(QAccessible::Name).isEmpty(), form->objectName().toUtf8());
    }
}

// A window's description is read from the texts that describe it: the exit question, and the
// promotional window's system information, the heading, the date and then each column of facts down.
// Each of those texts labels its window, so that a screen reader reads it as the description only.
void AccessibilityTest::describingTextsLabelTheirWindow() {
    QVERIFY(LabelsForm(Form4->Client()->findChild<QObject*>("Label1"), Form4));
    QVERIFY(!LabelsForm(Form4->Button1, Form4));
    const QString description = Accessible(Form2)->text(QAccessible::Description);
    qsizetype from = 0;
    for (const char* name :
         {"LMDLabel1", "LMDInformationLabel2", "LMDInformationLabel7", "LMDInformationLabel1", "LMDInformationLabel4",
          "LMDInformationLabel8", "LMDInformationLabel3", "LMDInformationLabel5"}) {
        QObject* control = Form2->Client()->findChild<QObject*>(name);
        QVERIFY2(LabelsForm(control, Form2), name);
        // By its caption: a value such as the free memory may have changed since.
        const QString caption = Accessible(control)->text(QAccessible::Name).section(QStringLiteral(": "), 0, 0);
        const qsizetype at = description.indexOf(caption, from);
        QVERIFY2(at >= from, qPrintable(description));
        from = at + 1;
    }
    QVERIFY(!LabelsForm(Form2->StaticText1, Form2));
}

STELVAR_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
