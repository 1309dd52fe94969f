// SPDX-License-Identifier: GPL-3.0-or-later
// The four windows as assistive technology meets them: what each is announced as, the order in
// which their controls are read, the check boxes inside their frame, and texts a listener can hear.

#include "Forms.h"
#include "QtTestMain.h"

#include "engine/Similarity.h"
#include "lmd/TLMDRadioGroup.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"

#include "QtForm.h"
#include "WidgetHandle.h"

#include <QAccessible>
#include <QObject>

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// What these tests look at is the Qt backend's: its windows and widgets as Qt's accessibility
// layer presents them.
vcl::qt::TQtForm* Window(const vcl::TForm* form) {
    return &dynamic_cast<vcl::qt::TQtForm&>(form->Handle());
}

QWidget* Widget(const vcl::TControl* control) {
    return &vcl::qt::WidgetOf(*control);
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* Accessible(const vcl::TForm* form) {
    return Accessible(Window(form));
}

QAccessibleInterface* ClientOf(const vcl::TForm* form) {
    return Accessible(Window(form)->Client());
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
    for (QObject* object : Window(form)->Client()->children()) {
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
        rows << Utf8(row.Name) + QLatin1Char(' ') + Utf8(row.PercentageText);
    }
    return rows.join(QStringLiteral(", "));
}

bool LabelsForm(QObject* control, vcl::TForm* form) {
    const auto relations = Accessible(control)->relations(QAccessible::Labelled);
    return std::any_of(relations.begin(), relations.end(),
                       [&](const auto& relation) { return relation.first->object() == Window(form); });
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
        QCOMPARE(Accessible(form)->text(QAccessible::Name), Window(form)->windowTitle());
    }
    // The exit question is read with the window, as a dialog's description.
    QCOMPARE(Accessible(Form4)->text(QAccessible::Description), QStringLiteral("Вы действительно хотите выйти?!"));
    QCOMPARE(Accessible(Form3)->text(QAccessible::Description), QString());
}

void AccessibilityTest::checkBoxesAreReadInsideTheirFrame() {
    auto* frameControl = Form1->FindControlAs<lmd::TLMDRadioGroup>("LMDRadioGroup1");
    QVERIFY(frameControl);
    QWidget* frame = Widget(frameControl);
    QAccessibleInterface* group = Accessible(frame);
    QCOMPARE(group->childCount(), engine::TraitCount);
    for (int n = 0; n < engine::TraitCount; ++n) {
        QAccessibleInterface* box = group->child(n);
        QCOMPARE(box->object(), Widget(Form1->LMDCheckBoxes[std::size_t(n)]));
        QCOMPARE(box->parent(), group);
        QCOMPARE(group->indexOfChild(box), n);
    }
    // The window's own list holds the frame, but none of the boxes: the frame, the title, the
    // welcome text, the name box, its prompt and the five buttons.
    QAccessibleInterface* list = ClientOf(Form1);
    QCOMPARE(list->indexOfChild(group), 0);
    QCOMPARE(list->childCount(), 10);
    for (int i = 0; i < list->childCount(); ++i) {
        QVERIFY(list->child(i)->role() != QAccessible::CheckBox);
        QCOMPARE(list->indexOfChild(list->child(i)), i);
    }
    // The widgets themselves stay where they were: children of the client, above the frame.
    QWidget* client = Window(Form1)->Client();
    QCOMPARE(Widget(Form1->LMDCheckBoxes[0])->parentWidget(), client);
    QVERIFY(client->children().indexOf(frame) < client->children().indexOf(Widget(Form1->LMDCheckBoxes[0])));
}

void AccessibilityTest::resultIsReadRowByRow() {
    uitest::SetTicks({1, 5, 20});
    driver::Click(*Form1->Button1);
    QVERIFY(Form3->Visible());
    engine::TTraitAnswers answers{};
    for (int n : {1, 5, 20}) {
        answers[std::size_t(n - 1)] = true;
    }
    QStringList expected{QStringLiteral("Помните: результаты расчетов зависят от вашей честности!"),
                         QStringLiteral("Схожесть с определенными знаками Зодиака."), Utf8(Form1->Edit1->Text())};
    for (const engine::TSignResult& row : engine::CalculateSimilarity(answers)) {
        expected << Utf8(row.Name) << Utf8(row.PercentageText);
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
    const QString main = Window(Form1)->windowTitle();
    const QString result = Window(Form3)->windowTitle();
    Window(Form3)->winId();
    QVERIFY(Window(Form3)->windowHandle());
    QCOMPARE(ChildNames(program), QStringList{main});
    QCOMPARE(program->indexOfChild(Accessible(Form3)), -1);

    driver::Click(*Form1->Button1);
    QVERIFY(Form3->Visible());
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
    driver::Click(*Form1->Button1);
    QVERIFY(driver::WaitUntilActive(*Form3));
    QAccessibleInterface* reading = nullptr;
    QTRY_VERIFY((reading = ReadingOf(Form3)));
    QTRY_COMPARE(reading->text(QAccessible::Name), RankingRead(Utf8(Form1->Edit1->Text()), {}));
    QAccessibleInterface* program = Accessible(QCoreApplication::instance());
    QCOMPARE(reading->parent(), program);
    QCOMPARE(program->indexOfChild(reading), -1);
    QCOMPARE(ClientOf(Form3)->indexOfChild(reading), -1);

    driver::Activate(*Form1);
    QVERIFY(driver::WaitUntilActive(*Form1));
    uitest::SetTicks({1, 5, 20});
    Form1->Edit1->SetText("Тимур Ольхов");
    driver::Click(*Form1->Button1);
    QTRY_COMPARE(reading->text(QAccessible::Name), RankingRead(QStringLiteral("Тимур Ольхов"), {1, 5, 20}));
    QCOMPARE(driver::ActiveForm(), Form1);

    Form2->Show();
    Form4->Show();
    QVERIFY(driver::WaitUntilActive(*Form4));
    QCoreApplication::processEvents();
    for (vcl::TForm* form :
         {static_cast<vcl::TForm*>(Form1), static_cast<vcl::TForm*>(Form2), static_cast<vcl::TForm*>(Form4)}) {
        QVERIFY2(!ReadingOf(form) || ReadingOf(form)->text(QAccessible::Name).isEmpty(), form->Name().c_str());
    }
}

// A window's description is read from the texts that describe it: the exit question, and the
// promotional window's system information, the heading, the date and then each column of facts down.
// Each of those texts labels its window, so that a screen reader reads it as the description only.
void AccessibilityTest::describingTextsLabelTheirWindow() {
    QVERIFY(LabelsForm(Widget(Form4->FindControl("Label1")), Form4));
    QVERIFY(!LabelsForm(Widget(Form4->Button1), Form4));
    const QString description = Accessible(Form2)->text(QAccessible::Description);
    qsizetype from = 0;
    for (const char* name :
         {"LMDLabel1", "LMDInformationLabel2", "LMDInformationLabel7", "LMDInformationLabel1", "LMDInformationLabel4",
          "LMDInformationLabel8", "LMDInformationLabel3", "LMDInformationLabel5"}) {
        QObject* control = Widget(Form2->FindControl(name));
        QVERIFY2(LabelsForm(control, Form2), name);
        // By its caption: a value such as the free memory may have changed since.
        const QString caption = Accessible(control)->text(QAccessible::Name).section(QStringLiteral(": "), 0, 0);
        const qsizetype at = description.indexOf(caption, from);
        QVERIFY2(at >= from, qPrintable(description));
        from = at + 1;
    }
    QVERIFY(!LabelsForm(Widget(Form2->StaticText1), Form2));
}

STELVAR_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
