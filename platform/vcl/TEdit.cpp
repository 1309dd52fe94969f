/*
 * Lets a line edit work on a text of any length by handing it just a stretch of that text, the
 * window around the cursor. The box itself holds the whole text, the cursor, the selection's
 * anchor and the undo and redo steps, all counted from the start of the whole text. Calls from the
 * program change this state through MoveTo and Replace, and Push then brings the line edit into
 * step. Input goes the other way: Delegate lets the line edit handle an event, and Pull compares
 * its text with the last known window, records the difference and ends with Push. While m_busy is
 * above zero, the line edit's signals are taken as the box's own doing and ignored. Assistive
 * technology is served from the whole text through a separate adapter.
 */
#include "TEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include <algorithm>
#include <iterator>
#include <limits>
#include <mutex>

namespace vcl {
namespace {

// Undo keeps this many steps at most, and at most this much of removed and inserted text.
constexpr std::size_t MostUndoSteps = 1000;
// Counted in QString's 16-bit units: 16,777,216 of them take about 32 MiB.
constexpr qsizetype MostUndoChars = 16 * 1024 * 1024;
// The line edit keeps its own undo history of what is typed into it, which this box never uses;
// it is cleared by giving the line edit its text afresh after this many changes.
constexpr int ChangesBetweenResets = 256;

// Marks a stretch of code in which the line edit's signals must not be answered. It counts instead
// of setting a flag, so that when one such stretch runs inside another, leaving the inner one
// takes the count from 2 to 1 and the outer one still holds.
class TBusy {
public:
    explicit TBusy(int& count) : m_count(count) { ++m_count; }
    ~TBusy() { --m_count; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    int& m_count;
};

// All actions but LineEdit are carried out by keyPressEvent on the whole text, because the line
// edit would stop at the edges of its window.
enum class TKeyAction {
    LineEdit, // the line edit handles the key within its window
    SelectAll,
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    Home,
    End,
    SelectToHome,
    SelectToEnd,
    DeleteToEnd,
    DeleteLine,
};

// The keys whose meaning reaches over the whole text, in the order in which the line edit tells them.
TKeyAction KeyAction(QKeyEvent* event) {
    struct TBinding {
        QKeySequence::StandardKey Key;
        TKeyAction Action;
    };
    // The first matching row wins, so the order matters where a platform gives one key combination
    // two meanings. Start of line, of block and of document share an action, since a box of one
    // line has them all in the same place; the same holds for the ends.
    static const TBinding bindings[] = {
        {QKeySequence::Undo, TKeyAction::Undo},
        {QKeySequence::Redo, TKeyAction::Redo},
        {QKeySequence::SelectAll, TKeyAction::SelectAll},
        {QKeySequence::Copy, TKeyAction::Copy},
        {QKeySequence::Paste, TKeyAction::Paste},
        {QKeySequence::Cut, TKeyAction::Cut},
        {QKeySequence::DeleteEndOfLine, TKeyAction::DeleteToEnd},
        {QKeySequence::MoveToStartOfLine, TKeyAction::Home},
        {QKeySequence::MoveToStartOfBlock, TKeyAction::Home},
        {QKeySequence::MoveToStartOfDocument, TKeyAction::Home},
        {QKeySequence::MoveToEndOfLine, TKeyAction::End},
        {QKeySequence::MoveToEndOfBlock, TKeyAction::End},
        {QKeySequence::MoveToEndOfDocument, TKeyAction::End},
        {QKeySequence::SelectStartOfLine, TKeyAction::SelectToHome},
        {QKeySequence::SelectStartOfBlock, TKeyAction::SelectToHome},
        {QKeySequence::SelectStartOfDocument, TKeyAction::SelectToHome},
        {QKeySequence::SelectEndOfLine, TKeyAction::SelectToEnd},
        {QKeySequence::SelectEndOfBlock, TKeyAction::SelectToEnd},
        {QKeySequence::SelectEndOfDocument, TKeyAction::SelectToEnd},
        {QKeySequence::DeleteCompleteLine, TKeyAction::DeleteLine},
    };
    for (const TBinding& binding : bindings) {
        if (event->matches(binding.Key)) {
            return binding.Action;
        }
    }
    // Typed characters, arrow keys and Backspace end up here; their effect reaches the whole text
    // through Delegate and Pull.
    return TKeyAction::LineEdit;
}

// What assistive technology reads of the box: the whole text, not the line edit's window.
class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TAccessibleEdit(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The casts are needed because the result travels as a void pointer: each base class sits at
    // its own address within the object, and an unadjusted pointer would be read as the wrong
    // interface.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The whole text is given as the value just in Normal echo mode; in the other modes the value
    // is whatever the base class answers. A description that is still empty falls back to the
    // placeholder.
    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Value && Edit()->echoMode() == QLineEdit::Normal) {
            text = Edit()->text();
        }
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(t);
        }
        if (text.isEmpty() && t == QAccessible::Description) {
            text = Edit()->placeholderText();
        }
        return text;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Edit()->isReadOnly()) {
            // Goes through the box's own setText, so this also empties the undo history, unlike
            // replaceText, which can be undone.
            Edit()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        s.selectableText = true;
        // Every echo mode other than Normal counts as a password, including the one that shows
        // nothing at all.
        s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // There is at most one selection, with index 0. Any other index, or no selection, reports
        // the empty range 0 to 0.
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // As the box has a single selection, adding one replaces it. An end before the start gives a
    // negative length, which leaves the cursor at the lower offset.
    void addSelection(int startOffset, int endOffset) override {
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // The end offset is exclusive: 2 to 5 of "abcdef" gives "cde". Hidden text is withheld here
    // just as in the value.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || Edit()->echoMode() != QLineEdit::Normal) {
            return {};
        }
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    // Counts 16-bit units, the same measure as the offsets, so a character written as a surrogate
    // pair counts as two.
    int characterCount() const override { return int(Edit()->text().size()); }
    // Characters outside the line edit's window have no place on the screen and give an empty
    // rectangle, which is passed on without mapping it to the screen.
    QRect characterRect(int offset) const override {
        const QRect rect = Edit()->CharacterRect(offset);
        return rect.isEmpty() ? rect : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return Edit()->OffsetAt(Edit()->mapFromGlobal(point)); }
    // Visits the end first and the start last, so the start is certain to be in view. The cursor
    // stays at the start and any selection is dropped.
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        // Start and end both equal to the offset, with no attributes, say that there is no
        // formatted run here.
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Selecting the range and inserting over it makes one undo step. An empty text deletes the
    // range, and equal offsets insert without removing anything.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Edit()->isReadOnly()) {
            return;
        }
        Edit()->setSelection(startOffset, endOffset - startOffset);
        Edit()->insert(text);
    }

private:
    // The cast holds because EditFactory creates this object for a TEdit and for nothing else.
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

// Qt asks the installed factories about objects of all kinds; a null result leaves the object to
// the others.
QAccessibleInterface* EditFactory(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TEdit*>(object)) {
        return new TAccessibleEdit(edit);
    }
    return nullptr;
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // The list of factories belongs to the whole application, so one registration serves all
    // boxes.
    static std::once_flag accessibility;
    std::call_once(accessibility, [] { QAccessible::installFactory(EditFactory); });
    // A QLineEdit takes 32767 characters unless told otherwise, and would cut a longer text before
    // the box could read it back.
    setMaxLength(std::numeric_limits<int>::max());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Changes made through the line edit's own functions, past this box, make its text the whole text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A count of zero means that no function of this box is at work on the line edit, so the
        // change came from elsewhere.
        if (m_busy == 0) {
            TakeTheLineEditsText();
        }
    });
    // Follows cursor moves made directly through the line edit's own functions. The selection is
    // taken as the line edit has it, with no anchor carried over from outside the window.
    const auto pullSelection = [this] {
        if (m_busy == 0) {
            Pull(false);
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, pullSelection);
    connect(this, &QLineEdit::selectionChanged, this, pullSelection);
}

// ---- the whole text, as the program and assistive technology see it

void TEdit::setText(const QString& text) {
    m_text = text;
    m_cursor = m_anchor = int(m_text.size());
    // The recorded steps hold positions in the old text and would damage the new one if applied to
    // it.
    m_undo.clear();
    m_redo.clear();
    m_typingMerges = false;
    // Push notices a changed length but not changed characters: going from "abc" to "xyz" leaves
    // start 0 and length 3 as they were, and without this flag the line edit would go on showing
    // "abc".
    m_resetWindow = true;
    Push();
}

void TEdit::clear() {
    if (!m_text.isEmpty()) {
        // Unlike setText, this is recorded as a step, so undo brings the text back. An empty box
        // records nothing.
        Replace(0, int(m_text.size()), QString(), 0, 0, true);
    }
    MoveTo(0, 0);
    Push();
}

void TEdit::insert(const QString& text) {
    InsertOverSelection(text);
}

void TEdit::setCursorPosition(int position) {
    // A position out of range is ignored, not clamped. The text's size itself is valid and means
    // behind the last character.
    if (position < 0 || position > m_text.size()) {
        return;
    }
    MoveTo(position, position);
    Push();
}

QString TEdit::selectedText() const {
    // The cursor may lie on either side of the anchor; when the two are equal nothing is selected
    // and the result is empty.
    return m_text.mid(std::min(m_cursor, m_anchor), std::abs(m_cursor - m_anchor));
}

int TEdit::selectionStart() const {
    return hasSelectedText() ? std::min(m_cursor, m_anchor) : -1;
}

int TEdit::selectionEnd() const {
    return hasSelectedText() ? std::max(m_cursor, m_anchor) : -1;
}

int TEdit::selectionLength() const {
    return std::abs(m_cursor - m_anchor);
}

// As QLineEdit: a positive length puts the cursor at the end of the selection, a negative one at
// its start.
void TEdit::setSelection(int start, int length) {
    const int size = int(m_text.size());
    if (start < 0 || start > size) {
        return;
    }
    // The far end is cut to the text. With 10 characters and start 4, length 20 gives cursor 10
    // and anchor 4, and length -6 gives cursor 0 and anchor 4. Length 0 places the cursor at the
    // start without a selection.
    if (length > 0) {
        MoveTo(std::min(start + length, size), start);
    } else if (length < 0) {
        MoveTo(std::max(start + length, 0), start);
    } else {
        MoveTo(start, start);
    }
    Push();
}

void TEdit::deselect() {
    MoveTo(m_cursor, m_cursor);
    Push();
}

void TEdit::selectAll() {
    MoveTo(int(m_text.size()), 0);
    Push();
}

void TEdit::home(bool mark) {
    // With mark the anchor stays, so the selection reaches from it to the start of the text;
    // without mark both ends move there.
    MoveTo(0, mark ? m_anchor : 0);
    Push();
}

void TEdit::end(bool mark) {
    const int size = int(m_text.size());
    MoveTo(size, mark ? m_anchor : size);
    Push();
}

void TEdit::backspace() {
    // Push keeps the cursor inside the window, so a failed test means that the selection reaches
    // beyond it. The line edit would then delete just the part it holds, so the selection is
    // removed from the whole text instead.
    if (SelectionWithinWindow()) {
        Delegate([this] { QLineEdit::backspace(); }, false);
    } else {
        RemoveSelection();
    }
}

void TEdit::del() {
    if (SelectionWithinWindow()) {
        Delegate([this] { QLineEdit::del(); }, false);
    } else {
        RemoveSelection();
    }
}

void TEdit::undo() {
    if (m_undo.empty() || isReadOnly()) {
        return;
    }
    // The step moves unchanged from one stack to the other, as it holds both texts and both cursor
    // states. Apply does not go through Record, which would empty the redo stack.
    TStep step = std::move(m_undo.back());
    m_undo.pop_back();
    Apply(step, false);
    m_redo.push_back(std::move(step));
}

void TEdit::redo() {
    if (m_redo.empty() || isReadOnly()) {
        return;
    }
    TStep step = std::move(m_redo.back());
    m_redo.pop_back();
    Apply(step, true);
    m_undo.push_back(std::move(step));
}

void TEdit::cut() {
    // Needs Normal echo like copy does; otherwise the text would be removed without having reached
    // the clipboard.
    if (hasSelectedText() && !isReadOnly() && echoMode() == Normal) {
        copy();
        RemoveSelection();
    }
}

void TEdit::copy() const {
    if (hasSelectedText() && echoMode() == Normal) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void TEdit::paste() {
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // An empty clipboard text still replaces a selection, which deletes it; without a selection
    // nothing is done.
    if (!text.isEmpty() || hasSelectedText()) {
        InsertOverSelection(text);
    }
}

// Gives the place of a character in the box's own coordinates, or an empty rectangle when the
// offset lies outside the window. The offset counts from the start of the whole text.
QRect TEdit::CharacterRect(int offset) {
    const int local = offset - m_windowStart;
    if (local < 0 || local >= m_shown.size()) {
        return {};
    }
    // The line edit tells positions from points alone: search for the points where the position
    // passes the character's start and its end.
    const int y = height() / 2;
    // Finds the smallest x at which the line edit answers this position or a later one. The range
    // of 2 to the 25th pixels is halved each round, so about 25 rounds do; this needs positions
    // that do not fall as x grows.
    auto firstX = [this, y](int position) {
        int low = -(1 << 24), high = 1 << 24;
        while (low < high) {
            // Measured from low because the bounds may be negative. For low -3 and high -2 this
            // gives -3, while half their sum would round to -2, which is high itself, and the loop
            // could run forever.
            const int x = low + (high - low) / 2;
            if (QLineEdit::cursorPositionAt(QPoint(x, y)) >= position) {
                high = x;
            } else {
                low = x + 1;
            }
        }
        return low;
    };
    const int left = firstX(local);
    // At least one pixel wide, since an empty rectangle means that the character is not shown.
    const int right = std::max(firstX(local + 1), left + 1);
    const int lineHeight = fontMetrics().height();
    return QRect(left, (height() - lineHeight) / 2, right - left, lineHeight);
}

int TEdit::OffsetAt(const QPoint& point) {
    // With the window starting at 1000, position 12 in the line edit is offset 1012 in the whole
    // text.
    return m_windowStart + QLineEdit::cursorPositionAt(point);
}

// ---- input

void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool editable = !isReadOnly();
    switch (KeyAction(event)) {
    // Undo, redo and cut test for read-only themselves, so they need no check here.
    case TKeyAction::Undo:
        undo();
        break;
    case TKeyAction::Redo:
        redo();
        break;
    case TKeyAction::SelectAll:
        selectAll();
        break;
    case TKeyAction::Copy:
        copy();
        break;
    case TKeyAction::Paste:
        if (editable) {
            paste();
        }
        break;
    case TKeyAction::Cut:
        cut();
        break;
    case TKeyAction::DeleteToEnd:
        if (editable && m_cursor < m_text.size()) {
            // Turns the stretch from the cursor to the end into the selection, so copy and
            // RemoveSelection can work on it. In a hidden echo mode copy does nothing, but the
            // text is still removed.
            MoveTo(int(m_text.size()), m_cursor);
            copy();
            RemoveSelection();
        }
        break;
    case TKeyAction::DeleteLine:
        if (editable && !m_text.isEmpty()) {
            MoveTo(int(m_text.size()), 0);
            copy();
            RemoveSelection();
        }
        break;
    case TKeyAction::Home:
        home(false);
        break;
    case TKeyAction::End:
        end(false);
        break;
    case TKeyAction::SelectToHome:
        home(true);
        break;
    case TKeyAction::SelectToEnd:
        end(true);
        break;
    case TKeyAction::LineEdit:
        // Returns without accepting, because the line edit decides whether it used the key; one it
        // leaves can go on to the parent. The anchor may be carried over, as Shift with an arrow
        // key extends a selection.
        Delegate([this, event] { QLineEdit::keyPressEvent(event); }, true);
        return;
    }
    // Keys for the whole text count as used even when they changed nothing, such as undo with an
    // empty history, so they do not travel on to the parent.
    event->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is not part of the line edit's text, so Pull finds an insertion
    // once it is committed.
    Delegate([this, event] { QLineEdit::inputMethodEvent(event); }, false);
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A left press soon after a double click and close to it is a triple click. It is handled here
    // because the line edit would select just its window. A negative time means that no double
    // click is waiting.
    if (event->button() == Qt::LeftButton && m_doubleClickTime >= 0 &&
        qint64(event->timestamp()) - m_doubleClickTime < interval &&
        (event->position().toPoint() - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        // Used up, so that a fourth quick press is an ordinary one.
        m_doubleClickTime = -1;
        selectAll();
        event->accept();
        return;
    }
    // Shift extends the selection from its anchor, which may lie outside the window; a plain press
    // starts a new one.
    Delegate([this, event] { QLineEdit::mousePressEvent(event); }, event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    Delegate([this, event] { QLineEdit::mouseMoveEvent(event); }, true);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The middle button is kept from the line edit, which would do its own paste into the window.
    if (event->button() == Qt::MiddleButton) {
        if (clipboard->supportsSelection() && !isReadOnly() && rect().contains(event->position().toPoint())) {
            const QString text = clipboard->text(QClipboard::Selection);
            if (!text.isEmpty()) {
                // Dropping the selection first makes the text go in at the cursor instead of
                // replacing what was selected.
                MoveTo(m_cursor, m_cursor);
                InsertOverSelection(text);
            }
        }
        event->accept();
        return;
    }
    Delegate([this, event] { QLineEdit::mouseReleaseEvent(event); }, true);
    // Comes after the line edit's own handling, which can offer just the part of the selection
    // inside its window; this puts the whole selection in its place.
    if (event->button() == Qt::LeftButton && hasSelectedText() && clipboard->supportsSelection() &&
        echoMode() == Normal) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    Delegate([this, event] { QLineEdit::mouseDoubleClickEvent(event); }, false);
    if (event->button() == Qt::LeftButton) {
        // Place and time are kept for mousePressEvent to recognise a triple click.
        m_doubleClickAt = event->position().toPoint();
        m_doubleClickTime = qint64(event->timestamp());
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    // Asked before the line edit sees the event, because on Tab it selects its own text, and that
    // would then look like an earlier selection.
    const bool hadSelection = hasSelectedText();
    Delegate([this, event] { QLineEdit::focusInEvent(event); }, false);
    const Qt::FocusReason reason = event->reason();
    if (!hadSelection &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        selectAll();
    }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    // Passing true keeps an anchor outside the window; otherwise losing the focus would shrink the
    // selection to the part within it.
    Delegate([this, event] { QLineEdit::focusOutEvent(event); }, true);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup returns at once while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// While text is dragged over the box, the line edit's cursor shows where it would go; the box's own
// cursor stays, and the line edit's is put back when the drag leaves.
void TEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Without this, the cursor moves that show the drop place would be pulled into the box and its
    // selection lost.
    const TBusy busy(m_busy);
    QLineEdit::dragEnterEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
    const TBusy busy(m_busy);
    QLineEdit::dragMoveEvent(event);
}

void TEdit::dragLeaveEvent(QDragLeaveEvent* event) {
    {
        const TBusy busy(m_busy);
        QLineEdit::dragLeaveEvent(event);
    }
    Push();
}

void TEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The position is worked out before anything moves, as it depends on the present window.
    // Placing the cursor there drops the selection, so the dropped text replaces nothing.
    const int at = OffsetAt(event->position().toPoint());
    MoveTo(at, at);
    InsertOverSelection(event->mimeData()->text());
    event->acceptProposedAction();
}

// Qt's own menu, with its texts, icons and shortcuts, acting on the whole text.
QMenu* TEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText() && echoMode() == Normal;
    auto add = [this, menu](const char* text, QKeySequence::StandardKey key, const char* icon, auto slot,
                            bool enabled) {
        // Translated in QLineEdit's context, where Qt's own translations of these labels are
        // found.
        QString label = QLineEdit::tr(text);
        if (key != QKeySequence::UnknownKey &&
            !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
            // The part behind the tab is shown as the shortcut but sets none on the action; the
            // keys themselves stay with keyPressEvent.
            label += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* action = menu->addAction(label, this, slot);
        if (const QIcon themed = QIcon::fromTheme(QLatin1StringView(icon)); !themed.isNull()) {
            action->setIcon(themed);
        }
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, "edit-undo", &TEdit::undo, isUndoAvailable());
    add("&Redo", QKeySequence::Redo, "edit-redo", &TEdit::redo, isRedoAvailable());
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", &TEdit::cut, editable && selected);
    add("&Copy", QKeySequence::Copy, "edit-copy", &TEdit::copy, selected);
    add("&Paste", QKeySequence::Paste, "edit-paste", &TEdit::paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty());
    // Needs no Normal echo, unlike Cut, since nothing goes to the clipboard.
    add("Delete", QKeySequence::UnknownKey, "edit-delete", &TEdit::RemoveSelection, editable && hasSelectedText());
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "edit-select-all", &TEdit::selectAll,
        !m_text.isEmpty() && std::abs(m_cursor - m_anchor) != m_text.size());
    return menu;
}

// ---- keeping the whole text and the line edit's window in step

// Lets the line edit handle an event within its window, then carries what it did over to the
// whole text. mayExtend: a selection the line edit kept from the anchor it was given goes on
// from the whole text's anchor, which may lie outside the window.
template <class F> void TEdit::Delegate(F&& handle, bool mayExtend) {
    {
        // Signals sent in the middle of the handling would otherwise start a Pull on a
        // half-finished state; a single one follows when the line edit is done.
        const TBusy busy(m_busy);
        handle();
    }
    Pull(mayExtend);
}

void TEdit::Pull(bool mayExtend) {
    const QString shown = QLineEdit::text();
    const int cursor = int(QLineEdit::cursorPosition());
    int anchor = cursor;
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        // The line edit tells where its selection starts and how long it is, so the anchor is the
        // end where the cursor is not. With start 3 and length 4, cursor 3 gives anchor 7 and
        // cursor 7 gives anchor 3.
        anchor = start == cursor ? start + QLineEdit::selectionLength() : start;
    }

    if (shown != m_shown) {
        if (!SelectionWithinWindow()) {
            // The line edit replaced the part of the selection that it held: the whole selection
            // goes, and what was typed over it takes its place.
            const int start = std::min(m_cursor, m_anchor);
            // Suppose the window starts at 100, the selection runs from 80 to 120, and "x" is
            // typed. The line edit replaces its first 20 characters and has its cursor at 1; the
            // start is clamped from -20 to 0, so the typed text is "x". Then 40 characters at 80
            // are replaced, and the cursor goes to 81.
            const int startInWindow = std::clamp(start - m_windowStart, 0, int(m_shown.size()));
            const QString typed = shown.mid(startInWindow, std::max(0, cursor - startInWindow));
            Replace(start, std::abs(m_cursor - m_anchor), typed, start + int(typed.size()), start + int(typed.size()),
                    false);
            m_resetWindow = true;
            Push();
            return;
        }
        // What changed lies between the longest common beginning and the longest common end of the
        // old and new window.
        const auto first = std::mismatch(m_shown.begin(), m_shown.end(), shown.begin(), shown.end());
        const int prefix = int(std::distance(m_shown.begin(), first.first));
        // Keeps the common end from overlapping the common beginning. From "aa" to "aaa" the
        // prefix is 2 and room is 0, so nothing is removed and one "a" is inserted; without the
        // limit, the suffix would also be 2 and the removed count -2.
        const int room = int(std::min(m_shown.size(), shown.size())) - prefix;
        int suffix = 0;
        while (suffix < room && m_shown[m_shown.size() - 1 - suffix] == shown[shown.size() - 1 - suffix]) {
            ++suffix;
        }
        const int removed = int(m_shown.size()) - prefix - suffix;
        const QString inserted = shown.mid(prefix, shown.size() - prefix - suffix);
        m_shown = shown;
        ++m_changesSinceReset;
        // Counts as typing when text was purely added and the cursor stands right behind it with
        // nothing selected; such steps may be merged in Record.
        const bool typing =
            removed == 0 && !inserted.isEmpty() && anchor == cursor && cursor == prefix + inserted.size();
        Replace(m_windowStart + prefix, removed, inserted, m_windowStart + cursor, m_windowStart + anchor, false,
                typing);
    } else {
        // An anchor outside the window is given to the line edit as the window's edge. With the
        // window at 100 and the anchor at 80, the line edit holds anchor 0; if it is still 0 after
        // the cursor moved, the selection goes on from 80 instead of 100.
        const bool kept = mayExtend && anchor != cursor && anchor == m_shownAnchor;
        MoveTo(m_windowStart + cursor, kept ? m_anchor : m_windowStart + anchor);
    }
    m_shownCursor = cursor;
    m_shownAnchor = anchor;
    Push();
}

// Gives the line edit the window around the cursor and the cursor and selection within it.
void TEdit::Push() {
    const int size = int(m_text.size());
    int start = m_windowStart;
    int length = int(m_shown.size());
    // Giving the text afresh is put off until needed, so ordinary typing leaves the line edit's
    // text alone.
    bool reset = m_resetWindow || m_changesSinceReset >= ChangesBetweenResets;
    // A text this short is its own window, starting at 0.
    if (size <= WindowLength) {
        reset = reset || start != 0 || length != size;
        start = 0;
        length = size;
    } else if (reset || (start > 0 && m_cursor < start + WindowMargin) ||
               (start + length < size && m_cursor > start + length - WindowMargin) || m_cursor < start ||
               m_cursor > start + length || length > 2 * WindowLength || start + length > size) {
        // Reached when the cursor comes within WindowMargin of an edge with more text behind it,
        // or when the window no longer fits. The cursor goes to the middle, so it can move a good
        // way before the next shift; near the ends of the text the window is clamped and the
        // cursor lies off centre.
        start = std::clamp(m_cursor - WindowLength / 2, 0, size - WindowLength);
        length = WindowLength;
        // Never cut a character written as a surrogate pair.
        if (start > 0 && m_text.at(start).isLowSurrogate()) {
            --start;
            ++length;
        }
        if (start + length < size && m_text.at(start + length).isLowSurrogate()) {
            ++length;
        }
        reset = true;
    }

    // Setting the line edit's text sends textChanged; without this guard the window would be taken
    // for the whole text and the rest lost.
    const TBusy busy(m_busy);
    if (reset) {
        m_windowStart = start;
        m_shown = m_text.mid(start, length);
        QLineEdit::setText(m_shown);
        m_resetWindow = false;
        m_changesSinceReset = 0;
    }
    const int cursor = m_cursor - m_windowStart;
    // The anchor may lie outside the window and is then shown at its edge. The cursor needs no
    // clamping, as the window was chosen to hold it.
    const int anchor = std::clamp(m_anchor - m_windowStart, 0, int(m_shown.size()));
    if (reset || cursor != m_shownCursor || anchor != m_shownAnchor || QLineEdit::cursorPosition() != cursor ||
        QLineEdit::hasSelectedText() != (anchor != cursor)) {
        if (anchor == cursor) {
            QLineEdit::setCursorPosition(cursor);
            QLineEdit::deselect();
        } else {
            // A negative length puts the cursor before the anchor: anchor 7 and cursor 3 become a
            // selection from 7 with length -4.
            QLineEdit::setSelection(anchor, cursor - anchor);
        }
    }
    m_shownCursor = cursor;
    m_shownAnchor = anchor;
}

// Changes the whole text and records the change for undo; show: also in the line edit's window
// (otherwise the line edit made the change itself).
void TEdit::Replace(int position, int removed, const QString& inserted, int cursorAfter, int anchorAfter, bool show,
                    bool typing) {
    // Built before the text changes, because it needs the removed text and the old cursor and
    // anchor. Callers follow up with Push.
    TStep step{position, m_text.mid(position, removed), inserted, m_cursor, m_anchor, cursorAfter, anchorAfter, typing};
    m_text.replace(position, removed, inserted);
    if (show) {
        ShowChange(position, removed, inserted);
    }
    m_cursor = cursorAfter;
    m_anchor = anchorAfter;
    Record(std::move(step));
}

// Makes the same change in the window, as the line edit's own edit, where the window holds it;
// otherwise the window is made afresh.
void TEdit::ShowChange(int position, int removed, const QString& inserted) {
    const int local = position - m_windowStart;
    // A window already due for renewal no longer matches the text, so no edit is made in it. The
    // flag leaves the work to the next Push, which callers must reach.
    if (m_resetWindow || local < 0 || local + removed > m_shown.size() ||
        m_shown.size() - removed + inserted.size() > 2 * WindowLength) {
        m_resetWindow = true;
        return;
    }
    const TBusy busy(m_busy);
    QLineEdit::setSelection(local, removed);
    QLineEdit::insert(inserted);
    // Read back from the line edit, so that the next Pull compares with what it really holds and
    // does not take this edit for input.
    m_shown = QLineEdit::text();
    m_shownCursor = m_shownAnchor = int(QLineEdit::cursorPosition());
    ++m_changesSinceReset;
}

void TEdit::Record(TStep step) {
    // A new change makes the undone steps unusable, as their positions belong to a text that is no
    // longer reached.
    m_redo.clear();
    if (step.Typing && m_typingMerges && !m_undo.empty()) {
        TStep& last = m_undo.back();
        // Joins typing that goes on where the last step ended. "a" typed at 5 ends at 6; "b" at 6
        // extends it to "ab" at 5, and one undo removes both.
        if (last.Typing && last.Position + last.Inserted.size() == step.Position) {
            last.Inserted += step.Inserted;
            last.CursorAfter = step.CursorAfter;
            last.AnchorAfter = step.AnchorAfter;
            m_typingMerges = true;
            return;
        }
    }
    m_undo.push_back(std::move(step));
    m_typingMerges = m_undo.back().Typing;
    qsizetype kept = 0;
    for (const TStep& s : m_undo) {
        kept += s.Removed.size() + s.Inserted.size();
    }
    // Drops the oldest steps first. The newest always stays, even if it exceeds the size limit
    // alone, so the last change can be undone.
    while (m_undo.size() > 1 && (m_undo.size() > MostUndoSteps || kept > MostUndoChars)) {
        kept -= m_undo.front().Removed.size() + m_undo.front().Inserted.size();
        m_undo.pop_front();
    }
}

void TEdit::Apply(const TStep& step, bool forward) {
    // For a step that put "x" in place of "abc" at 5, undo replaces one character there with "abc"
    // and redo replaces three with "x". Positions fit just when steps are applied in stack order.
    const QString& from = forward ? step.Removed : step.Inserted;
    const QString& to = forward ? step.Inserted : step.Removed;
    m_text.replace(step.Position, from.size(), to);
    ShowChange(step.Position, int(from.size()), to);
    m_cursor = forward ? step.CursorAfter : step.CursorBefore;
    m_anchor = forward ? step.AnchorAfter : step.AnchorBefore;
    // Typing after an undo or redo starts a step of its own.
    m_typingMerges = false;
    Push();
}

void TEdit::MoveTo(int cursor, int anchor) {
    const int size = int(m_text.size());
    cursor = std::clamp(cursor, 0, size);
    anchor = std::clamp(anchor, 0, size);
    // A real move ends the run of typing, so text typed after moving away and back is undone
    // separately. The line edit learns of the move with the next Push.
    if (cursor != m_cursor || anchor != m_anchor) {
        m_typingMerges = false;
    }
    m_cursor = cursor;
    m_anchor = anchor;
}

void TEdit::InsertOverSelection(const QString& text) {
    // insert, paste and drop all pass through here, so a read-only box refuses them; setText does
    // not and still works.
    if (isReadOnly()) {
        return;
    }
    const int start = std::min(m_cursor, m_anchor);
    const int end = start + int(text.size());
    Replace(start, std::abs(m_cursor - m_anchor), text, end, end, true);
    m_typingMerges = false;
    Push();
}

void TEdit::RemoveSelection() {
    // Without a selection nothing is recorded, which avoids an undo step that changes nothing.
    if (hasSelectedText()) {
        InsertOverSelection(QString());
    }
}

bool TEdit::SelectionWithinWindow() const {
    // Both edges count as inside: a cursor right behind the window's last character is still
    // within it.
    return std::min(m_cursor, m_anchor) >= m_windowStart &&
           std::max(m_cursor, m_anchor) <= m_windowStart + m_shown.size();
}

// The line edit's text was set past this box: it is the whole text now.
void TEdit::TakeTheLineEditsText() {
    m_text = QLineEdit::text();
    // The window covers the whole text for now; Push narrows it if it is longer than allowed.
    m_windowStart = 0;
    m_shown = m_text;
    m_shownCursor = int(QLineEdit::cursorPosition());
    m_shownAnchor = m_shownCursor;
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        m_shownAnchor = start == m_shownCursor ? start + QLineEdit::selectionLength() : start;
    }
    m_cursor = m_shownCursor;
    m_anchor = m_shownAnchor;
    // The old steps describe the text that was just replaced.
    m_undo.clear();
    m_redo.clear();
    m_typingMerges = false;
    Push();
}

} // namespace vcl
