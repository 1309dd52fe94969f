// SPDX-License-Identifier: GPL-3.0-or-later
// The name box with texts far longer than it shows: the whole text is edited, the line edit underneath
// holds only a window of it, and the box behaves as a plain QLineEdit holding the whole text would.
#include "QtControls.h"
#include "QtEdit.h"
#include "QtTestMain.h"
#include "vcl/TEdit.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>

#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Words of one to twelve letters, Latin and Cyrillic, with now and then a letter and a combining
// accent, or a character outside the Basic Multilingual Plane.
QString Words(int length, quint32 seed) {
    // The generator is seeded, so the same length and seed give the same text on every run and a
    // failing step can be repeated.
    QRandomGenerator random(seed);
    // Two of the seven pieces take two QChars: the letter with its combining accent, and the
    // surrogate pair. Indices into the text therefore differ from the number of characters a
    // reader sees, and an edge of the window could fall inside a character if the box did not take
    // care.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("ж"),       QStringLiteral("Q"),
                              QStringLiteral("я"), QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
                              QStringLiteral("7")};
    QString text;
    // Length is tested between words, so the result reaches the length asked for and may pass it
    // by up to 25 QChars: a last word started one short of it can add twelve pieces of two QChars
    // and a separator of two. Callers work from the size of the text they get back, not from the
    // length they gave.
    while (text.size() < length) {
        const int letters = int(random.bounded(1, 13));
        for (int i = 0; i < letters; ++i) {
            text += pieces[random.bounded(int(std::size(pieces)))];
        }
        text += random.bounded(5) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return text;
}

// QLineEdit's text() and cursorPosition() are not virtual, so the pointer's type decides who
// answers: through this pointer it is the line edit with its window, through a TQtEdit pointer it
// is the box with the whole text. The tests compare the two views this way.
QLineEdit* LineEditOf(vcl::qt::TQtEdit* edit) {
    return edit;
}

// The line edit underneath holds a window of the whole text with the cursor in it.
bool WindowHolds(vcl::qt::TQtEdit* edit, QString* why) {
    // The reason is written to why just before a false is returned; on success the string is left
    // as it was, so a test can use one string for several calls.
    QLineEdit* line = LineEditOf(edit);
    const QString window = line->text();
    const QString text = edit->text();
    // mid() cuts its result at the end of the text, so this also catches a window that claims to
    // reach past the end.
    if (window != text.mid(edit->WindowStart(), window.size())) {
        *why = QStringLiteral("the window is not the text at %1").arg(edit->WindowStart());
        return false;
    }
    // An edited window may be longer than WindowLength, up to twice that and one more. The bound
    // keeps the line edit's share of the work small however long the whole text is.
    if (text.size() > vcl::qt::TQtEdit::WindowLength && window.size() > 2 * vcl::qt::TQtEdit::WindowLength + 1) {
        *why = QStringLiteral("the window holds %1 characters").arg(window.size());
        return false;
    }
    // Equal sizes, with the comparison above passed, also put the window of a non-empty text at 0:
    // from a later start mid() would have returned fewer characters.
    if (text.size() <= vcl::qt::TQtEdit::WindowLength && window.size() != text.size()) {
        *why = QStringLiteral("a short text is not held whole");
        return false;
    }
    // The line edit counts its cursor from the start of the window. With a window starting at 1000
    // and the line edit's cursor at 24, the box has to report 1024.
    if (edit->WindowStart() + line->cursorPosition() != edit->cursorPosition()) {
        *why = QStringLiteral("the line edit's cursor %1 is not at %2")
                   .arg(edit->WindowStart() + line->cursorPosition())
                   .arg(edit->cursorPosition());
        return false;
    }
    return true;
}

// One step of a key sequence: a key with modifiers, or text typed.
struct TKey {
    // A non-empty Text decides what kind of step this is; Key and Modifiers are then not looked
    // at.
    Qt::Key Key = Qt::Key_unknown;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    QString Text;
    // Counts whole presses within one step. The two texts are compared after the last of them, not
    // in between.
    int Repeat = 1;
};

// Names a step in a failure message, so that the first step where the two edits part can be found
// from the test's output. A key reads like "Ctrl+Left x1", a typed text stands in quotes.
QString Describe(const TKey& key) {
    if (!key.Text.isEmpty()) {
        return QStringLiteral("typing \"%1\"").arg(key.Text);
    }
    return QStringLiteral("%1 x%2").arg(QKeySequence(int(key.Modifiers) | key.Key).toString()).arg(key.Repeat);
}

// Types text key by key, as a keyboard in that language would: each character's key press carries it.
void Type(QWidget* widget, const QString& text) {
    // Goes through the text by QChar but sends a surrogate pair as one key press. For "a" followed
    // by an emoji, i is 0 with length 1, then 1 with length 2, which makes two presses for three
    // QChars. A high surrogate with nothing after it is sent alone.
    for (int i = 0; i < text.size(); ++i) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // The loop's own increment adds the last one, so a pair moves i on by two in total.
        i += length - 1;
        // Letters outside ASCII have no Qt::Key that QTest could type, so the event carries the
        // text and leaves the key unknown; a line edit inserts the text of the event. sendEvent()
        // delivers before it returns, which lets the event live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Named keys go through QTest with their modifiers, since shortcuts and cursor moves are
// recognised by key code. Typed text goes through Type().
void Press(QWidget* widget, const TKey& key) {
    for (int i = 0; i < key.Repeat; ++i) {
        if (key.Text.isEmpty()) {
            QTest::keyClick(widget, key.Key, key.Modifiers);
        } else {
            Type(widget, key.Text);
        }
    }
}

// Text stays empty, which is what sends the step down the keyClick path in Press().
TKey Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeat = 1) {
    return {key, modifiers, QString(), repeat};
}

TKey Typed(const QString& text) {
    return {Qt::Key_unknown, Qt::NoModifier, text, 1};
}

// Draws steps evenly from the choices, repeatably for one seed. The long moves of one and a half
// margins carry the cursor further than a margin within one step, and the selections of 40 come in
// both directions, so they can grow, shrink and turn over their anchor.
std::vector<TKey> RandomKeys(int count, quint32 seed) {
    const std::vector<TKey> choices = {
        Typed(QStringLiteral("x")),
        Typed(QStringLiteral("ю ")),
        Keys(Qt::Key_Backspace),
        Keys(Qt::Key_Delete),
        Keys(Qt::Key_Left),
        Keys(Qt::Key_Right),
        Keys(Qt::Key_Left, Qt::NoModifier, 3 * vcl::qt::TQtEdit::WindowMargin / 2),
        Keys(Qt::Key_Right, Qt::NoModifier, 3 * vcl::qt::TQtEdit::WindowMargin / 2),
        Keys(Qt::Key_Left, Qt::ShiftModifier),
        Keys(Qt::Key_Right, Qt::ShiftModifier),
        Keys(Qt::Key_Left, Qt::ShiftModifier, 40),
        Keys(Qt::Key_Right, Qt::ShiftModifier, 40),
        Keys(Qt::Key_Left, Qt::ControlModifier),
        Keys(Qt::Key_Right, Qt::ControlModifier),
        Keys(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier),
        Keys(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier),
        Keys(Qt::Key_Home),
        Keys(Qt::Key_End),
        Keys(Qt::Key_Home, Qt::ShiftModifier),
        Keys(Qt::Key_End, Qt::ShiftModifier),
        Keys(Qt::Key_A, Qt::ControlModifier),
        Keys(Qt::Key_Backspace, Qt::ControlModifier),
        Keys(Qt::Key_Delete, Qt::ControlModifier),
    };
    QRandomGenerator random(seed);
    std::vector<TKey> keys;
    for (int i = 0; i < count; ++i) {
        TKey key = choices[random.bounded(int(choices.size()))];
        // Select-all and the jumps to the ends come rarely, so that most steps work within the text.
        if ((key.Key == Qt::Key_A || key.Key == Qt::Key_Home || key.Key == Qt::Key_End) && random.bounded(4) != 0) {
            // Indices 4 and 5 are the plain Left and Right in the list above, so an entry put in
            // before them changes what is drawn here. The test looks at the key alone and so
            // covers Home and End with Shift too: each of those five entries is kept one time in
            // four.
            key = choices[4 + random.bounded(2)];
        }
        keys.push_back(key);
    }
    return keys;
}

// Members are set up in the order they are declared: the form comes first, because the window, the
// control and the widget are taken from it, and it is destroyed last. Each test makes its own
// window and starts with a fresh box.
struct TWindow {
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    vcl::TEdit& Control = Form.Add<vcl::TEdit>("Edit");
    vcl::qt::TQtEdit* Edit = testsupport::WidgetOf<vcl::qt::TQtEdit>(Control);
    TWindow() {
        // The mouse and drop tests use fixed points such as (160, 10), which must fall inside this
        // rectangle.
        Edit->setGeometry(8, 8, 321, 21);
        Window.resize(400, 60);
        Window.show();
    }
    // Focus arrives some time after the window is activated, so this waits for it and returns
    // false when the wait runs out. Tests wrap the call in QVERIFY, since later steps would
    // mislead without focus.
    bool Focus() {
        Window.activateWindow();
        Edit->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([this] { return Edit->hasFocus(); });
    }
};

} // namespace

class EditTest : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a slot with the one named like it plus _data, and runs the test once for each
    // row the data slot adds. Renaming one of the two means renaming both.
    void behavesAsALineEditWithTheWholeText_data();
    void behavesAsALineEditWithTheWholeText();
    void typingAnywhereInFourMegabytes();
    void selectionBeyondTheWindow();
    void undoAndRedoOverTheWholeText();
    void clipboardTakesTheWholeSelection();
    void contextMenuActsOnTheWholeText();
    void mouseWithinAndBeyondTheWindow();
    void tabSelectsTheWholeText();
    void dropInsertsWhereDropped();
    void changesMadeThroughTheLineEditAreTaken();
    void accessibleTextIsTheWholeText();
};

void EditTest::behavesAsALineEditWithTheWholeText_data() {
    // The column types have to match the QFETCH types in the test exactly, which is why the seeds
    // are written as unsigned literals.
    QTest::addColumn<int>("length");
    QTest::addColumn<quint32>("seed");
    QTest::addRow("short text") << 300 << 1u;
    QTest::addRow("at the window's length") << vcl::qt::TQtEdit::WindowLength << 2u;
    QTest::addRow("four windows long") << 4 * vcl::qt::TQtEdit::WindowLength << 3u;
    // The seed feeds both the words and the keys, so this row differs from the one before in its
    // text as well as in its steps.
    QTest::addRow("four windows long, other keys") << 4 * vcl::qt::TQtEdit::WindowLength << 4u;
}

// The same keys pressed in the box and in a plain QLineEdit with the same text leave both with the
// same text, cursor and selection, step by step.
void EditTest::behavesAsALineEditWithTheWholeText() {
    QFETCH(int, length);
    QFETCH(quint32, seed);
    TWindow w;
    // The window is this edit's parent, and Qt parents delete their children. Declared after w,
    // the edit is destroyed first and takes itself off the parent's list, so it is not deleted
    // twice.
    QLineEdit reference(&w.Window);
    // A QLineEdit stops at 32767 characters unless told otherwise. The limit is lifted so that the
    // reference does not cut a text the box would take.
    reference.setMaxLength(std::numeric_limits<int>::max());
    reference.setGeometry(8, 32, 321, 21);
    const QString text = Words(length, seed);
    w.Edit->setText(text);
    reference.setText(text);
    // Both start in the middle, with text on either side for the moves and deletions to work on.
    w.Edit->setCursorPosition(int(text.size()) / 2);
    reference.setCursorPosition(int(text.size()) / 2);

    const std::vector<TKey> keys = RandomKeys(250, seed);
    for (std::size_t n = 0; n < keys.size(); ++n) {
        // Both edits get the step before anything is compared, and the comparison comes after
        // every step, so a difference is reported where it arises and not after later keys have
        // spread it.
        Press(w.Edit, keys[n]);
        Press(&reference, keys[n]);
        const QString step = QStringLiteral("step %1, %2").arg(n).arg(Describe(keys[n]));
        QVERIFY2(w.Edit->text() == reference.text(), qPrintable(step + ": texts differ"));
        QVERIFY2(w.Edit->cursorPosition() == reference.cursorPosition(),
                 qPrintable(step + QStringLiteral(": cursor %1, expected %2")
                                       .arg(w.Edit->cursorPosition())
                                       .arg(reference.cursorPosition())));
        // With no selection the start is -1 and the selected text is empty, so this covers that
        // case as well. Together with the cursor checked above it also settles which end of the
        // selection is the anchor.
        QVERIFY2(w.Edit->selectionStart() == reference.selectionStart() &&
                     w.Edit->selectedText() == reference.selectedText(),
                 qPrintable(step + QStringLiteral(": selection from %1, expected %2")
                                       .arg(w.Edit->selectionStart())
                                       .arg(reference.selectionStart())));
        QString why;
        QVERIFY2(WindowHolds(w.Edit, &why), qPrintable(step + ": " + why));
    }
}

void EditTest::typingAnywhereInFourMegabytes() {
    TWindow w;
    QVERIFY(w.Focus());
    // 4194304 copies of a letter that takes one QChar, so positions and characters agree and the
    // expected text can be kept with plain insert() and remove().
    QString expected(4 * 1024 * 1024, u'я');
    w.Edit->setText(expected);
    QString why;
    QVERIFY2(WindowHolds(w.Edit, &why), qPrintable(why));
    // A long text that has just been set leaves a window of exactly WindowLength; the wider bound
    // in WindowHolds() is for edited windows.
    QCOMPARE(LineEditOf(w.Edit)->text().size(), vcl::qt::TQtEdit::WindowLength);

    // The positions are worked out once, before the loop. Each pass leaves the text two characters
    // longer, three typed and one removed, so by the fourth pass 4194304 lies six characters
    // before the end.
    for (const int at : {0, 1234567, int(expected.size()) / 2, int(expected.size())}) {
        w.Edit->setCursorPosition(at);
        Type(w.Edit, QStringLiteral("Лев"));
        expected.insert(at, QStringLiteral("Лев"));
        QCOMPARE(w.Edit->cursorPosition(), at + 3);
        QTest::keyClick(w.Edit, Qt::Key_Backspace);
        // The cursor stands at at + 3 after typing, so Backspace takes the character at at + 2. At
        // position 0 that is the third letter typed, index 2.
        expected.remove(at + 2, 1);
        // Sizes are compared first because two numbers make a readable failure; the texts are then
        // compared with ==, which does not print megabytes.
        QCOMPARE(w.Edit->text().size(), expected.size());
        QVERIFY(w.Edit->text() == expected);
        QVERIFY2(WindowHolds(w.Edit, &why), qPrintable(why));
    }
    // End and Home have to reach the ends of the whole text, not those of the window, and the
    // window has to come along.
    QTest::keyClick(w.Edit, Qt::Key_End);
    QCOMPARE(w.Edit->cursorPosition(), expected.size());
    QTest::keyClick(w.Edit, Qt::Key_Home);
    QCOMPARE(w.Edit->cursorPosition(), 0);
    QCOMPARE(w.Edit->WindowStart(), 0);
    // Through the toolkit the text is the whole text, in UTF-8, both ways.
    QVERIFY(QString::fromStdString(w.Control.Text()) == expected);
    // The appended mark is one byte in UTF-8 and one QChar, so the size grows by one although the
    // letters before it take two bytes each.
    w.Control.SetText(expected.toStdString() + "!");
    QCOMPARE(w.Edit->text().size(), expected.size() + 1);
}

void EditTest::selectionBeyondTheWindow() {
    TWindow w;
    // One character to a key press.
    QString text;
    // The phrase has 13 characters of one QChar each, unlike the output of Words(), so the arrow
    // key presses below can be counted as positions. The text ends up twenty windows long or at
    // most 12 characters longer.
    while (text.size() < 20 * vcl::qt::TQtEdit::WindowLength) {
        text += QStringLiteral("Игнат Звягин ");
    }
    const int middle = int(text.size()) / 2;

    // From the middle to the end: typing replaces all of it.
    w.Edit->setText(text);
    w.Edit->setCursorPosition(middle);
    // About ten windows lie between the middle and the end, so the line edit underneath cannot
    // hold the selection; the box has to keep it in positions of the whole text.
    QTest::keyClick(w.Edit, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(w.Edit->selectedText(), text.mid(middle));
    Type(w.Edit, QStringLiteral("z"));
    QCOMPARE(w.Edit->text(), text.left(middle) + QStringLiteral("z"));
    QCOMPARE(w.Edit->cursorPosition(), middle + 1);
    QVERIFY(!w.Edit->hasSelectedText());

    // From the end to the start, then shrunk from the start: the anchor stays at the end.
    w.Edit->setText(text);
    // Setting the text leaves the cursor at its end, which becomes the anchor of this selection.
    QTest::keyClick(w.Edit, Qt::Key_Home, Qt::ShiftModifier);
    // Each press moves the selection's start on by one while its end stays at text.size(). Over
    // three window lengths the window has to follow the cursor without losing an anchor that lies
    // far outside it.
    for (int i = 0; i < 3 * vcl::qt::TQtEdit::WindowLength; ++i) {
        QTest::keyClick(w.Edit, Qt::Key_Right, Qt::ShiftModifier);
    }
    QCOMPARE(w.Edit->selectionStart(), 3 * vcl::qt::TQtEdit::WindowLength);
    QCOMPARE(w.Edit->selectionEnd(), text.size());
    QTest::keyClick(w.Edit, Qt::Key_Backspace);
    QCOMPARE(w.Edit->text(), text.left(3 * vcl::qt::TQtEdit::WindowLength));

    // Left and Right move on from the cursor and leave the selection.
    w.Edit->setText(text);
    w.Edit->selectAll();
    // selectAll() leaves the cursor at the end, so Left goes to one before the end, not to the
    // start of the selection.
    QTest::keyClick(w.Edit, Qt::Key_Left);
    QCOMPARE(w.Edit->cursorPosition(), text.size() - 1);
    QVERIFY(!w.Edit->hasSelectedText());
    // A negative length selects backwards: the anchor is at the end and the cursor at 0, so the
    // Right that follows arrives at 1.
    w.Edit->setSelection(int(text.size()), -int(text.size()));
    QTest::keyClick(w.Edit, Qt::Key_Right);
    QCOMPARE(w.Edit->cursorPosition(), 1);
    QCOMPARE(w.Edit->WindowStart(), 0);
    w.Edit->selectAll();

    // Select all and delete, and the box is empty and short again.
    QTest::keyClick(w.Edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.Edit->selectedText().size(), text.size());
    QTest::keyClick(w.Edit, Qt::Key_Delete);
    QCOMPARE(w.Edit->text(), QString());
    QCOMPARE(LineEditOf(w.Edit)->text(), QString());
}

void EditTest::undoAndRedoOverTheWholeText() {
    TWindow w;
    w.Edit->setText(QStringLiteral("Игнат"));
    w.Edit->end(false);
    // Seven key presses, a space and six letters, which a single Ctrl+Z has to take back together.
    // The text that was set beforehand is not part of that step.
    Type(w.Edit, QStringLiteral(" Звягин"));
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат Звягин"));
    // Typing in one go is undone in one step.
    QTest::keyClick(w.Edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат"));
    // Redo is tried by both of its shortcuts, Ctrl+Shift+Z here and Ctrl+Y after the paste below.
    QTest::keyClick(w.Edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат Звягин"));

    // A pasted megabyte goes and comes back whole.
    const QString big = Words(1 << 20, 9);
    QGuiApplication::clipboard()->setText(big);
    // With everything selected the paste both removes and inserts. Undoing it has to bring back
    // the old text and its selection too, which is checked below.
    w.Edit->selectAll();
    QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Edit->text(), big);
    QTest::keyClick(w.Edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат Звягин"));
    QCOMPARE(w.Edit->selectedText(), QStringLiteral("Игнат Звягин"));
    QTest::keyClick(w.Edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Edit->text(), big);
    QCOMPARE(w.Edit->cursorPosition(), big.size());
    // After the redo the newest state is showing again: there is something to undo and nothing
    // left to redo.
    QVERIFY(w.Edit->isUndoAvailable());
    QVERIFY(!w.Edit->isRedoAvailable());
    QString why;
    QVERIFY2(WindowHolds(w.Edit, &why), qPrintable(why));
}

void EditTest::clipboardTakesTheWholeSelection() {
    TWindow w;
    const QString text = Words(1 << 20, 11);
    w.Edit->setText(text);
    QTest::keyClick(w.Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.Edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Shift+End then selects from index 10 to the end, so the cut leaves the first ten QChars and
    // puts the rest on the clipboard.
    w.Edit->setCursorPosition(10);
    QTest::keyClick(w.Edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(w.Edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(10));
    QCOMPARE(w.Edit->text(), text.left(10));
    // The cursor is at the end after the cut and moves behind what is pasted, so the second paste
    // follows the first and does not replace it.
    QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Edit->text(), text.left(10) + text.mid(10) + text.mid(10));
}

void EditTest::contextMenuActsOnTheWholeText() {
    TWindow w;
    const QString text = Words(1 << 18, 13);
    w.Edit->setText(text);
    // The caller owns a menu made by createStandardContextMenu(), hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(w.Edit->createStandardContextMenu());
    QAction* selectAll = nullptr;
    QAction* copy = nullptr;
    for (QAction* action : menu->actions()) {
        // Comparing with QLineEdit's own translation keeps the lookup working in another language.
        // Qt may put a tab and the shortcut after the caption, so the start of the text is
        // compared.
        if (action->text().startsWith(QLineEdit::tr("Select All"))) {
            selectAll = action;
        } else if (action->text().startsWith(QLineEdit::tr("&Copy"))) {
            copy = action;
        }
    }
    QVERIFY(selectAll && copy);
    QVERIFY(selectAll->isEnabled());
    // Nothing is selected when the menu is made, so Copy has to be greyed out.
    QVERIFY(!copy->isEnabled());
    selectAll->trigger();
    QCOMPARE(w.Edit->selectedText(), text);
    // Which actions are enabled is settled when the menu is built, so a second menu is needed to
    // see Copy enabled after the selection. If no Copy were found in it, the clipboard comparison
    // below would fail.
    const std::unique_ptr<QMenu> second(w.Edit->createStandardContextMenu());
    for (QAction* action : second->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Copy"))) {
            QVERIFY(action->isEnabled());
            action->trigger();
        }
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void EditTest::mouseWithinAndBeyondTheWindow() {
    TWindow w;
    QVERIFY(w.Focus());
    const QString text = Words(20 * vcl::qt::TQtEdit::WindowLength, 17);
    w.Edit->setText(text);
    w.Edit->setCursorPosition(int(text.size()) / 2);
    w.Edit->repaint(); // which scrolls the window's text to the cursor
    const QPoint inside(160, 10);
    // The offset is counted in the whole text and is asked for before the click, while the view is
    // still as it was painted.
    const int under = w.Edit->OffsetAt(inside);
    QVERIFY(under > w.Edit->WindowStart());
    QTest::mouseClick(w.Edit, Qt::LeftButton, {}, inside);
    QCOMPARE(w.Edit->cursorPosition(), under);

    // Shift and a click extend a selection whose anchor is far outside the window.
    w.Edit->end(false);
    // The anchor is at the end of the text and the cursor at 0. The click with Shift moves the
    // cursor to the point, so the selection has to run from there to the far end.
    w.Edit->home(true);
    QTest::mouseClick(w.Edit, Qt::LeftButton, Qt::ShiftModifier, inside);
    QCOMPARE(w.Edit->selectionEnd(), text.size());
    QCOMPARE(w.Edit->selectionStart(), w.Edit->OffsetAt(inside));

    // Three clicks select the whole text.
    QTest::mouseDClick(w.Edit, Qt::LeftButton, {}, inside);
    QVERIFY(w.Edit->hasSelectedText());
    // A double click selects one word: at most twelve pieces of two QChars, 24, or 26 with the
    // separator, so 30 tells a word from the whole text.
    QVERIFY(w.Edit->selectedText().size() < 30);
    // A press soon after a double click and near the same point counts as the third click, so
    // these two lines must follow it directly.
    QTest::mousePress(w.Edit, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(w.Edit, Qt::LeftButton, {}, inside);
    QCOMPARE(w.Edit->selectedText(), text);
}

void EditTest::tabSelectsTheWholeText() {
    TWindow w;
    QLineEdit before(&w.Window);
    before.setGeometry(8, 32, 100, 21);
    before.show();
    QWidget::setTabOrder(&before, w.Edit);
    const QString text = Words(10 * vcl::qt::TQtEdit::WindowLength, 19);
    w.Edit->setText(text);
    // A plain cursor position leaves nothing selected, so the selection found after Tab can come
    // from Tab alone.
    w.Edit->setCursorPosition(5);
    w.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    before.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before.hasFocus());
    QTest::keyClick(&before, Qt::Key_Tab);
    QTRY_VERIFY(w.Edit->hasFocus());
    QCOMPARE(w.Edit->selectedText(), text);
    Type(w.Edit, QStringLiteral("Лев"));
    QCOMPARE(w.Edit->text(), QStringLiteral("Лев"));
}

void EditTest::dropInsertsWhereDropped() {
    TWindow w;
    const QString text = Words(10 * vcl::qt::TQtEdit::WindowLength, 23);
    w.Edit->setText(text);
    w.Edit->setCursorPosition(int(text.size()) / 3);
    w.Edit->repaint(); // which scrolls the window's text to the cursor
    const QPoint at(100, 10);
    // Taken before the drop, because the inserted text moves what lies under the point.
    const int offset = w.Edit->OffsetAt(at);
    QMimeData data;
    data.setText(QStringLiteral("«вставка»"));
    // A drop is preceded by a drag entering the widget, so both events are sent in that order.
    // They hold a pointer to the data and do not own it, so data has to outlive them.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Edit, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Edit, &drop);
    QVERIFY(drop.isAccepted());
    // insert() changes the string it is called on, so it works on a copy of the constant text.
    QCOMPARE(w.Edit->text(), QString(text).insert(offset, QStringLiteral("«вставка»")));
}

// Text set or changed through the line edit's own functions, past the box, becomes the box's text.
void EditTest::changesMadeThroughTheLineEditAreTaken() {
    TWindow w;
    QLineEdit* line = LineEditOf(w.Edit);
    line->setText(QStringLiteral("Игнат Звягин"));
    QCOMPARE(w.Edit->text(), QStringLiteral("Игнат Звягин"));
    // A text shorter than the window starts at 0 in it, so the line edit and the box count the
    // same position.
    line->setCursorPosition(5);
    QCOMPARE(w.Edit->cursorPosition(), 5);
    const QString longText = Words(5 * vcl::qt::TQtEdit::WindowLength, 29);
    line->setText(longText);
    QCOMPARE(w.Edit->text(), longText);
    QString why;
    QVERIFY2(WindowHolds(w.Edit, &why), qPrintable(why));
    // The line edit was given the long text in full; afterwards it holds a part again and the box
    // has the rest.
    QVERIFY(line->text().size() < longText.size());
    // A read through the property system goes by name and not by the pointer's type, so it could
    // reach the line edit's window. It has to give the whole text.
    QCOMPARE(w.Edit->property("text").toString(), longText);
}

void EditTest::accessibleTextIsTheWholeText() {
    TWindow w;
    QVERIFY(w.Focus());
    const QString text = Words(4 * 1024 * 1024, 31);
    w.Edit->setText(text);
    w.Edit->setCursorPosition(3000000);
    // Qt keeps the interface it returns here, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.Edit);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().editable);
    QVERIFY(accessible->state().focused);
    QCOMPARE(accessible->text(QAccessible::Value), text);
    QAccessibleTextInterface* reader = accessible->textInterface();
    QVERIFY(reader);
    QCOMPARE(reader->characterCount(), text.size());
    QCOMPARE(reader->text(0, reader->characterCount()), text);
    QCOMPARE(reader->cursorPosition(), 3000000);
    QVERIFY(!reader->characterRect(3000000).isEmpty());
    const QRect character = reader->characterRect(3000000);
    // There and back: the rectangle of a character gives a point, and the point has to give the
    // same offset. One pixel in from the left and half way down keeps it off the border with the
    // character before.
    QCOMPARE(reader->offsetAtPoint(character.topLeft() + QPoint(1, character.height() / 2)), 3000000);
    // The first argument is the number of the selection and a line edit has one, number 0. Its
    // ends, 10 and 4000000, are far more than a window apart, which leaves 3999990 characters
    // selected.
    reader->setSelection(0, 10, 4000000);
    QCOMPARE(w.Edit->selectedText(), text.mid(10, 4000000 - 10));
    int start = 0, end = 0;
    reader->selection(0, &start, &end);
    QCOMPARE(start, 10);
    QCOMPARE(end, 4000000);
    QAccessibleEditableTextInterface* editor = accessible->editableTextInterface();
    QVERIFY(editor);
    // Replaces up to five before the end, so three new characters and the last five remain. The
    // range is given by offsets and does not depend on the selection made above.
    editor->replaceText(0, int(text.size()) - 5, QStringLiteral("Лев"));
    QCOMPARE(w.Edit->text(), QStringLiteral("Лев") + text.right(5));
    QCOMPARE(accessible->text(QAccessible::Value), w.Edit->text());
}

// The class is defined in a .cpp file, so the code moc makes for it has to be included after it;
// without that include the program does not link.
STELVAR_QTEST_MAIN(EditTest)
#include "EditTest.moc"
