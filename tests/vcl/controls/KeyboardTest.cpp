#include "QtTestMain.h"
#include "TButton.h"
#include "TEdit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSignalSpy>

namespace {

// A window with an edit box, a plain focusable control and two buttons, as the questionnaire has.
struct TWindow {
    QWidget window;
    vcl::TEdit* edit = new vcl::TEdit(&window);
    QCheckBox* other = new QCheckBox("Смелость", &window);
    vcl::TButton* first = new vcl::TButton(&window);
    vcl::TButton* second = new vcl::TButton(&window);
    QSignalSpy firstClicks{first, &QPushButton::clicked};
    QSignalSpy secondClicks{second, &QPushButton::clicked};

    TWindow() {
        edit->setGeometry(8, 8, 321, 21);
        edit->setText("Игнат Звягин");
        other->setGeometry(8, 40, 177, 22);
        first->setGeometry(8, 70, 185, 49);
        first->setText("Вычислить");
        second->setGeometry(8, 130, 185, 49);
        second->setText("реклама");
        window.resize(400, 200);
        window.show();
    }

    void Focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget->hasFocus());
    }

    void Press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
};

} // namespace

Q_DECLARE_METATYPE(Qt::Key)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void FocusedButtonIsPressed_data();
    void FocusedButtonIsPressed();
    void NoButtonReactsWhileFocusIsElsewhere_data();
    void NoButtonReactsWhileFocusIsElsewhere();
    void EscapeOnAButtonDoesNothing();
    void ButtonIsNeverADefault();
    void TabIntoEditSelectsAll();
    void EditTakesTextOfAnyLength();
    void ButtonIsAccessible();
};

void KeyboardTest::FocusedButtonIsPressed_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addRow("Enter") << Qt::Key_Return;
    QTest::addRow("keypad Enter") << Qt::Key_Enter;
    QTest::addRow("Space") << Qt::Key_Space;
}

void KeyboardTest::FocusedButtonIsPressed() {
    QFETCH(Qt::Key, key);
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.Focus(w.second);
    w.Press(key);
    QTRY_COMPARE(w.secondClicks.count(), 1);
    QCOMPARE(w.firstClicks.count(), 0);
    w.Press(key);
    QTRY_COMPARE(w.secondClicks.count(), 2);
    QCOMPARE(w.firstClicks.count(), 0);
}

void KeyboardTest::NoButtonReactsWhileFocusIsElsewhere_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("inEdit");
    QTest::addRow("Enter in the edit box") << Qt::Key_Return << true;
    QTest::addRow("keypad Enter in the edit box") << Qt::Key_Enter << true;
    QTest::addRow("Esc in the edit box") << Qt::Key_Escape << true;
    QTest::addRow("Enter on a check box") << Qt::Key_Return << false;
    QTest::addRow("Esc on a check box") << Qt::Key_Escape << false;
}

void KeyboardTest::NoButtonReactsWhileFocusIsElsewhere() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, inEdit);
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // A button that had the focus before must not stay a default button either.
    w.Focus(w.first);
    w.Focus(inEdit ? static_cast<QWidget*>(w.edit) : w.other);
    w.Press(key);
    QCoreApplication::processEvents();
    QCOMPARE(w.firstClicks.count(), 0);
    QCOMPARE(w.secondClicks.count(), 0);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.edit->text(), QStringLiteral("Игнат Звягин"));
}

void KeyboardTest::EscapeOnAButtonDoesNothing() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.Focus(w.first);
    w.Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(w.firstClicks.count(), 0);
    QVERIFY(w.window.isVisible());
    QVERIFY(w.first->hasFocus());
}

void KeyboardTest::ButtonIsNeverADefault() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.Focus(w.first);
    QVERIFY(!w.first->isDefault());
    QVERIFY(!w.first->autoDefault());
    QVERIFY(!w.second->isDefault());
}

void KeyboardTest::TabIntoEditSelectsAll() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QWidget::setTabOrder(w.second, w.edit);
    w.Focus(w.second);
    w.edit->setCursorPosition(3);
    w.Press(Qt::Key_Tab);
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("Игнат Звягин"));
    // Typing replaces the whole name.
    QTest::keyClicks(w.edit, "Lev");
    QCOMPARE(w.edit->text(), QStringLiteral("Lev"));
}

void KeyboardTest::EditTakesTextOfAnyLength() {
    TWindow w;
    const QString longName(100000, u'я');
    w.edit->setText(longName);
    QCOMPARE(w.edit->text().size(), longName.size());
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.Focus(w.edit);
    w.edit->end(false);
    QTest::keyClicks(w.edit, "ab");
    QCOMPARE(w.edit->text().size(), longName.size() + 2);
}

void KeyboardTest::ButtonIsAccessible() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.first->setText("&Вычислить");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.first);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Вычислить"));
    QVERIFY(!accessible->state().focused);
    w.Focus(w.first);
    QVERIFY(accessible->state().focused);
}

STELVAR_QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
