// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtButton.h"
#include "QtControls.h"
#include "QtEdit.h"
#include "QtTestMain.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TStaticText.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSignalSpy>

namespace {

// A window with an edit box, a plain focusable control and two buttons, as the questionnaire has.
using testsupport::WidgetOf;
using vcl::qt::TQtButton;
using vcl::qt::TQtEdit;

// Initialisation follows the order of declaration: the form first, then the controls on it, then
// the spies, which need the buttons they listen to.
struct TWindow {
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    vcl::TEdit& EditControl = Form.Add<vcl::TEdit>("Edit");
    TQtEdit* Edit = WidgetOf<TQtEdit>(EditControl);
    // Its parent owns it. It takes focus but is neither an edit box nor a push button, so it shows
    // what a key does when the focus is on some other kind of control.
    QCheckBox* Other = new QCheckBox("Смелость", Form.Client());
    TQtButton* First = WidgetOf<TQtButton>(Form.Add<vcl::TButton>("First"));
    vcl::TButton& SecondControl = Form.Add<vcl::TButton>("Second");
    TQtButton* Second = WidgetOf<TQtButton>(SecondControl);
    // The spies count Qt's own clicked signal, apart from the control's OnClick handler, so a test
    // can tell a press that was not made from one that was not passed on.
    QSignalSpy FirstClicks{First, &QPushButton::clicked};
    QSignalSpy SecondClicks{Second, &QPushButton::clicked};

    TWindow() {
        Edit->setGeometry(8, 8, 321, 21);
        Edit->setText("Игнат Звягин");
        Other->setGeometry(8, 40, 177, 22);
        First->setGeometry(8, 70, 185, 49);
        First->setText("Вычислить");
        Second->setGeometry(8, 130, 185, 49);
        Second->setText("реклама");
        Window.resize(400, 200);
        Window.show();
    }

    // Focus comes only to a widget in an active window, so the tests wait for the window to become
    // active before they call this.
    void Focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(widget->hasFocus());
    }

    // Sent to the window and not to a widget, so Qt finds the receiver as it does for a real key,
    // by focus and shortcuts. A window handle exists once the window has been shown, which the
    // constructor sees to.
    void Press(Qt::Key key) { QTest::keyClick(Window.windowHandle(), key); }
};

} // namespace

// Lets Qt::Key be a column type in the data tables below.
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
    void AcceleratorOfAPromptFocusesItsControl_data();
    void AcceleratorOfAPromptFocusesItsControl();
};

void KeyboardTest::FocusedButtonIsPressed_data() {
    QTest::addColumn<Qt::Key>("key");
    // Return is the main key and Enter the one on the keypad; Qt gives them different codes, so
    // both are tried.
    QTest::addRow("Enter") << Qt::Key_Return;
    QTest::addRow("keypad Enter") << Qt::Key_Enter;
    QTest::addRow("Space") << Qt::Key_Space;
}

void KeyboardTest::FocusedButtonIsPressed() {
    QFETCH(Qt::Key, key);
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // The control hears of every press, as its handler would.
    int pressed = 0;
    w.SecondControl.OnClick = [&pressed] { ++pressed; };
    w.Focus(w.Second);
    w.Press(key);
    QTRY_COMPARE(w.SecondClicks.count(), 1);
    QCOMPARE(w.FirstClicks.count(), 0);
    // A second press shows that the first left the button focused and ready to be pressed again.
    w.Press(key);
    QTRY_COMPARE(w.SecondClicks.count(), 2);
    QCOMPARE(w.FirstClicks.count(), 0);
    // Two presses, two calls: the handler is reached once for each clicked signal.
    QCOMPARE(pressed, 2);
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
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // A button that had the focus before must not stay a default button either.
    w.Focus(w.First);
    // The two branches have unrelated pointer types; casting one to QWidget* gives the expression
    // a common type.
    w.Focus(inEdit ? static_cast<QWidget*>(w.Edit) : w.Other);
    w.Press(key);
    // Nothing can be waited for when nothing should happen, so pending events are run first to
    // give a late click its chance to show.
    QCoreApplication::processEvents();
    QCOMPARE(w.FirstClicks.count(), 0);
    QCOMPARE(w.SecondClicks.count(), 0);
    // Esc closes a dialog in Qt by default; this window has to stay open.
    QVERIFY(w.Window.isVisible());
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат Звягин"));
}

void KeyboardTest::EscapeOnAButtonDoesNothing() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.Focus(w.First);
    w.Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(w.FirstClicks.count(), 0);
    QVERIFY(w.Window.isVisible());
    // Esc has to leave the focus where it was too, not just leave the button unpressed.
    QVERIFY(w.First->hasFocus());
}

void KeyboardTest::ButtonIsNeverADefault() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.Focus(w.First);
    QVERIFY(!w.First->isDefault());
    // An auto-default button becomes the default one when it gets the focus and would then answer
    // Enter pressed elsewhere. Switching that off is what keeps the other tests' Enter from
    // clicking.
    QVERIFY(!w.First->autoDefault());
    QVERIFY(!w.Second->isDefault());
}

void KeyboardTest::TabIntoEditSelectsAll() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    QWidget::setTabOrder(w.Second, w.Edit);
    w.Focus(w.Second);
    // Puts the cursor inside the text with nothing selected, so the selection checked below has to
    // come from Tab.
    w.Edit->setCursorPosition(3);
    w.Press(Qt::Key_Tab);
    QTRY_VERIFY(w.Edit->hasFocus());
    QCOMPARE(w.Edit->selectedText(), QStringLiteral("Игнат Звягин"));
    // Typing replaces the whole name.
    QTest::keyClicks(w.Edit, "Lev");
    QCOMPARE(w.Edit->text(), QStringLiteral("Lev"));
}

void KeyboardTest::EditTakesTextOfAnyLength() {
    TWindow w;
    // Well past the 32767 characters a QLineEdit takes by default, so a limit left in place would
    // show as a shorter text.
    const QString longName(100000, u'я');
    w.Edit->setText(longName);
    QCOMPARE(w.Edit->text().size(), longName.size());
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.Focus(w.Edit);
    // Moves to the end without selecting, so the two letters are added and do not replace
    // anything: 100000 becomes 100002.
    w.Edit->end(false);
    QTest::keyClicks(w.Edit, "ab");
    QCOMPARE(w.Edit->text().size(), longName.size() + 2);
}

void KeyboardTest::ButtonIsAccessible() {
    TWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.First->setText("&Вычислить");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.First);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    // The ampersand marks the accelerator and is not part of the name a screen reader speaks.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Вычислить"));
    QVERIFY(!accessible->state().focused);
    w.Focus(w.First);
    // state() is worked out anew at each call, so the interface fetched before the focus moved
    // shows the change.
    QVERIFY(accessible->state().focused);
}

void KeyboardTest::AcceleratorOfAPromptFocusesItsControl_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focused");
    // For letters Qt uses the Unicode value of the capital as the key code, so a Cyrillic key can
    // be made from its character.
    const auto initial = Qt::Key(u'И');
    QTest::addRow("the marked letter") << "&Имя:" << initial << true;
    QTest::addRow("another letter") << "&Имя:" << Qt::Key(u'М') << false;
    QTest::addRow("the last mark, the one underlined") << "&Имя и &фамилия:" << Qt::Key(u'Ф') << true;
    QTest::addRow("an earlier mark") << "&Имя и &фамилия:" << initial << false;
    QTest::addRow("no mark") << "Имя:" << initial << false;
    // A doubled ampersand stands for one that is shown and marks no letter, so Alt with the first
    // letter does nothing here.
    QTest::addRow("a shown ampersand") << "&&Имя:" << initial << false;
}

void KeyboardTest::AcceleratorOfAPromptFocusesItsControl() {
    QFETCH(QString, caption);
    QFETCH(Qt::Key, key);
    QFETCH(bool, focused);
    TWindow w;
    auto& prompt = w.Form.Add<vcl::TStaticText>("Prompt");
    prompt.SetCaption(caption.toStdString());
    // A static text takes no focus itself; its accelerator hands the focus to the control named
    // here.
    prompt.SetFocusControl(&w.EditControl);
    WidgetOf<QWidget>(prompt)->show(); // made after its window was shown
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // Starts the focus away from the edit box, so that the rows expecting true have a change to
    // show and the others can tell that none happened.
    w.Focus(w.Other);
    // Sent with its text: a letter beyond ASCII has no key code of QTest's own.
    QTest::sendKeyEvent(QTest::Click, w.Window.windowHandle(), key, QString(QChar(char16_t(key))).toLower(),
                        Qt::AltModifier);
    QCOMPARE(w.Edit->hasFocus(), focused);
}

STELVAR_QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
