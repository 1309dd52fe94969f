// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtEdit.h"

#include "Utf8Text.h"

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
#include <memory>
#include <mutex>
#include <new>

namespace vcl::qt {
namespace {

// Texts longer than this are checked for room for what the program makes of them.
constexpr std::size_t LongTextRoom = std::size_t(1) << 20;

// Undo keeps this many steps at most, and at most this much of removed and inserted text.
constexpr std::size_t MostUndoSteps = 1000;
// Counted in QChars of two bytes each, so the limit stands for 32 MiB of text.
constexpr qsizetype MostUndoChars = 16 * 1024 * 1024;
// The line edit keeps its own undo history of what is typed into it, which this box never uses;
// it is cleared by giving the line edit its text afresh after this many changes.
constexpr int ChangesBetweenResets = 256;

// Marks the time during which this box itself drives the line edit. While the count is above zero,
// the signal handlers set up in the constructor ignore what the line edit reports, so that
// half-done states are not taken for changes from elsewhere. A count rather than a flag lets
// guards nest: the outer one stays in force when an inner one ends.
class TBusy {
public:
    explicit TBusy(int& count) : count_(count) { ++count_; }
    ~TBusy() { --count_; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    int& count_;
};

// What a key press means for the whole text. The box has a single line, so the standard keys for
// line, block and document share one action, as Home and End show.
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
    // The first match wins, so the order decides wherever a platform gives one key combination to
    // two of these standard keys.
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
    // Typed characters, the arrow keys, Backspace and the like end up here; keyPressEvent gives
    // them to the line edit through Delegate.
    return TKeyAction::LineEdit;
}

// What assistive technology reads of the box: the whole text, not the line edit's window.
class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TAccessibleEdit(TQtEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The result travels as void*, and each interface is a base at its own address within the
    // object. The casts pick that base's address; returning plain this would make the caller read
    // the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text is given out as the value only in the Normal echo mode. With any other mode, or an
    // empty text, the base class answers instead, and a description still missing after that is
    // filled from the placeholder.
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

    // Goes through the box's setText, so a value set by assistive technology replaces the whole
    // text and drops the undo history. A read-only box leaves the request to the base class.
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Edit()->isReadOnly()) {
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
        s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // There is one selection at most, with index 0. For another index, or without a selection,
        // both offsets stay at the 0 set above, because selectionStart would give -1.
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // The box holds a single selection, so adding one replaces the current one. Offsets become a
    // start and a length: 2 and 5 give setSelection(2, 3).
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
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: 2 and 5 give the three characters at 2, 3 and 4. A reversed
        // range gives an empty text, as does an echo mode that hides the content.
        if (startOffset > endOffset || Edit()->echoMode() != QLineEdit::Normal) {
            return {};
        }
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        // CharacterRect works in the widget's coordinates, while accessibility wants the screen's.
        // An empty rectangle, meaning a character outside the line edit's window, is passed on
        // unmapped so that it stays recognisable as empty.
        const QRect rect = Edit()->CharacterRect(offset);
        return rect.isEmpty() ? rect : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return Edit()->OffsetAt(Edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // Each move makes Push bring its place into the window. The start comes last, so it is
        // what remains in view when the two do not fit together. The cursor is left at the start
        // and the selection is gone.
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Edit()->isReadOnly()) {
            return;
        }
        // Selecting and then inserting makes the replacement one undo step. deleteText and
        // insertText come here too: deleting 2 to 5 selects three characters and inserts nothing,
        // and inserting at 4 selects nothing there and only places the cursor.
        Edit()->setSelection(startOffset, endOffset - startOffset);
        Edit()->insert(text);
    }

private:
    // The cast holds because the constructor accepts nothing but a TQtEdit.
    TQtEdit* Edit() const { return static_cast<TQtEdit*>(widget()); }
};

// Qt asks this for objects of every kind. Null for anything but a TQtEdit lets it go on to other
// factories; an interface returned here belongs to Qt from then on.
QAccessibleInterface* EditFactory(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TQtEdit*>(object)) {
        return new TAccessibleEdit(edit);
    }
    return nullptr;
}

} // namespace

TQtEdit::TQtEdit(QWidget* parent, const TEdit& facade) : QLineEdit(parent) {
    setObjectName(FromUtf8(facade.Name()));
    static std::once_flag accessibility;
    // A factory serves the whole process, so the first box installs it and later ones skip this,
    // from whichever thread they come.
    std::call_once(accessibility, [] { QAccessible::installFactory(EditFactory); });
    // A QLineEdit cuts its text at 32767 characters unless told otherwise, which would lose part
    // of a longer text set through its own functions.
    setMaxLength(std::numeric_limits<int>::max());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Changes made through the line edit's own functions, past this box, make its text the whole text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Within a TBusy scope the change is the box's own doing and is carried over by Delegate
        // or Push; taking the line edit's text then would shrink the whole text to the window.
        if (busy_ == 0) {
            TakeTheLineEditsText();
        }
    });
    const auto pullSelection = [this] {
        if (busy_ == 0) {
            Pull(false);
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, pullSelection);
    connect(this, &QLineEdit::selectionChanged, this, pullSelection);
}

// ---- the whole text, as the program and assistive technology see it

void TQtEdit::setText(const QString& text) {
    // A text set this way is a new beginning: the cursor goes to its end and the undo and redo
    // steps are dropped, since their positions refer to the old text.
    text_ = text;
    cursor_ = anchor_ = int(text_.size());
    undo_.clear();
    redo_.clear();
    typingMerges_ = false;
    // Push compares only the window's start and length for a short text. Replacing "abc" by "xyz"
    // changes neither, so without this flag the line edit would go on showing "abc".
    resetWindow_ = true;
    Push();
}

// Unlike setText with an empty text, this goes through Replace and is recorded, so undo brings the
// text back.
void TQtEdit::clear() {
    if (!text_.isEmpty()) {
        Replace(0, int(text_.size()), QString(), 0, 0, true);
    }
    MoveTo(0, 0);
    Push();
}

void TQtEdit::insert(const QString& text) {
    InsertOverSelection(text);
}

void TQtEdit::setCursorPosition(int position) {
    // A place outside the text is ignored here, where MoveTo alone would clamp it. The text's size
    // itself is valid: it is the place after the last character.
    if (position < 0 || position > text_.size()) {
        return;
    }
    MoveTo(position, position);
    Push();
}

QString TQtEdit::selectedText() const {
    // The cursor may stand on either side of the anchor: cursor 2 with anchor 5 selects the same
    // three characters as cursor 5 with anchor 2.
    return text_.mid(std::min(cursor_, anchor_), std::abs(cursor_ - anchor_));
}

int TQtEdit::selectionStart() const {
    return hasSelectedText() ? std::min(cursor_, anchor_) : -1;
}

int TQtEdit::selectionEnd() const {
    return hasSelectedText() ? std::max(cursor_, anchor_) : -1;
}

int TQtEdit::selectionLength() const {
    return std::abs(cursor_ - anchor_);
}

// As QLineEdit: a positive length puts the cursor at the end of the selection, a negative one at
// its start.
void TQtEdit::setSelection(int start, int length) {
    const int size = int(text_.size());
    if (start < 0 || start > size) {
        return;
    }
    // The start becomes the anchor and the far end, cut to the text, the cursor. In a text of 10
    // characters, start 8 with length 5 gives anchor 8 and cursor 10; start 4 with length -6 gives
    // anchor 4 and cursor 0.
    if (length > 0) {
        MoveTo(std::min(start + length, size), start);
    } else if (length < 0) {
        MoveTo(std::max(start + length, 0), start);
    } else {
        MoveTo(start, start);
    }
    Push();
}

void TQtEdit::deselect() {
    MoveTo(cursor_, cursor_);
    Push();
}

void TQtEdit::selectAll() {
    // The cursor goes to the end, so for a long text the window moves there, and the anchor at 0
    // may lie outside it.
    MoveTo(int(text_.size()), 0);
    Push();
}

void TQtEdit::home(bool mark) {
    // Moves to the start of the whole text, not of the window. With mark the anchor stays, so the
    // selection grows or shrinks from where it began.
    MoveTo(0, mark ? anchor_ : 0);
    Push();
}

void TQtEdit::end(bool mark) {
    const int size = int(text_.size());
    MoveTo(size, mark ? anchor_ : size);
    Push();
}

void TQtEdit::backspace() {
    // What one Backspace removes is left to the line edit, and Pull finds out what went. That
    // works only if it holds the entire selection; a longer one is removed from the whole text
    // directly. Without a selection, the margin that Push keeps around the cursor ensures the line
    // edit holds the characters before it.
    if (SelectionWithinWindow()) {
        Delegate([this] { QLineEdit::backspace(); }, false);
    } else {
        RemoveSelection();
    }
}

void TQtEdit::del() {
    if (SelectionWithinWindow()) {
        Delegate([this] { QLineEdit::del(); }, false);
    } else {
        RemoveSelection();
    }
}

void TQtEdit::undo() {
    if (undo_.empty() || isReadOnly()) {
        return;
    }
    // The step is taken off one list, applied backwards and put on the other. It does not pass
    // through Record, which would clear the redo steps that are still waiting.
    TStep step = std::move(undo_.back());
    undo_.pop_back();
    Apply(step, false);
    redo_.push_back(std::move(step));
}

void TQtEdit::redo() {
    if (redo_.empty() || isReadOnly()) {
        return;
    }
    TStep step = std::move(redo_.back());
    redo_.pop_back();
    Apply(step, true);
    undo_.push_back(std::move(step));
}

void TQtEdit::cut() {
    // Where copying is ruled out by the echo mode, cutting does nothing at all, so text is not
    // lost without having reached the clipboard.
    if (hasSelectedText() && !isReadOnly() && echoMode() == Normal) {
        copy();
        RemoveSelection();
    }
}

void TQtEdit::copy() const {
    if (hasSelectedText() && echoMode() == Normal) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void TQtEdit::paste() {
    InsertFromOutside([] { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }, true);
}

QRect TQtEdit::CharacterRect(int offset) {
    // Only characters in the window have a place on the screen; for others the result is empty.
    const int local = offset - windowStart_;
    if (local < 0 || local >= shown_.size()) {
        return {};
    }
    // The line edit tells positions from points alone: search for the points where the position
    // passes the character's start and its end.
    const int y = height() / 2;
    auto firstX = [this, y](int position) {
        // Finds the smallest x at which the line edit reports at least the given position, relying
        // on positions that do not fall as x grows. The range is far wider than the box, because
        // scrolled-out text lies left or right of it, and takes at most 25 halvings.
        int low = -(1 << 24), high = 1 << 24;
        while (low < high) {
            // Rounds towards low, also below zero, so x stays under high and the range shrinks
            // each time. With low -1 and high 0 this gives -1; (low + high) / 2 would give 0, and
            // high = x would repeat for ever.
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
    // At least one pixel wide, so that a character in the window without a width of its own does
    // not look like one outside it.
    const int right = std::max(firstX(local + 1), left + 1);
    const int lineHeight = fontMetrics().height();
    return QRect(left, (height() - lineHeight) / 2, right - left, lineHeight);
}

int TQtEdit::OffsetAt(const QPoint& point) {
    // The result always lies within the window or at its ends, as the line edit knows nothing
    // beyond them.
    return windowStart_ + QLineEdit::cursorPositionAt(point);
}

// ---- input

void TQtEdit::keyPressEvent(QKeyEvent* event) {
    const bool editable = !isReadOnly();
    switch (KeyAction(event)) {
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
        // InsertOverSelection refuses a read-only box as well; the test here spares fetching the
        // clipboard for nothing.
        if (editable) {
            paste();
        }
        break;
    case TKeyAction::Cut:
        cut();
        break;
    case TKeyAction::DeleteToEnd:
        if (editable && cursor_ < text_.size()) {
            // A previous selection is given up: in a text of 10 characters with the cursor at 4,
            // the characters from 4 on become the selection, are copied and go as one undo step.
            // With a hidden echo mode copy does nothing, and they are removed all the same.
            MoveTo(int(text_.size()), cursor_);
            copy();
            RemoveSelection();
        }
        break;
    case TKeyAction::DeleteLine:
        if (editable && !text_.isEmpty()) {
            MoveTo(int(text_.size()), 0);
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
        // Shift with an arrow key may extend a selection that began outside the window, hence
        // true. The return skips the accept below: the line edit has decided about the event
        // itself, and a key it ignores must still reach the parent widget.
        Delegate([this, event] { QLineEdit::keyPressEvent(event); }, true);
        return;
    }
    event->accept();
}

void TQtEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is not part of QLineEdit::text(), so Pull carries over only what
    // the input method has committed.
    Delegate([this, event] { QLineEdit::inputMethodEvent(event); }, false);
}

void TQtEdit::mousePressEvent(QMouseEvent* event) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A left press soon after a double click and close to it is a triple click. It is handled here
    // because the line edit would select just its window. With an interval of 400 ms, a double
    // click at 1000 and a press at 1300 select the whole text. The time is then set to -1, meaning
    // none pending, so a fourth press is an ordinary one.
    if (event->button() == Qt::LeftButton && doubleClickTime_ >= 0 &&
        qint64(event->timestamp()) - doubleClickTime_ < interval &&
        (event->position().toPoint() - doubleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        doubleClickTime_ = -1;
        selectAll();
        event->accept();
        return;
    }
    // With Shift the click extends the selection from the whole text's anchor; without it a new
    // one starts at the point clicked.
    Delegate([this, event] { QLineEdit::mousePressEvent(event); }, event->modifiers() & Qt::ShiftModifier);
}

void TQtEdit::mouseMoveEvent(QMouseEvent* event) {
    // The anchor set by the press may fall outside once dragging has moved the window on, so it
    // has to be kept.
    Delegate([this, event] { QLineEdit::mouseMoveEvent(event); }, true);
}

void TQtEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has a mouse selection, as X11 does, the middle button inserts it. The
    // line edit never sees this release, as it would otherwise insert the text into its window by
    // itself.
    if (event->button() == Qt::MiddleButton) {
        if (clipboard->supportsSelection() && !isReadOnly() && rect().contains(event->position().toPoint())) {
            InsertFromOutside(
                [this, clipboard] {
                    QString text = clipboard->text(QClipboard::Selection);
                    // The selection is dropped so that the text goes in at the cursor and replaces
                    // nothing. This happens only once a text has been fetched, so an empty one
                    // leaves the selection alone, and before InsertFromOutside works out how much
                    // room there is.
                    if (!text.isEmpty()) {
                        MoveTo(cursor_, cursor_);
                    }
                    return text;
                },
                false);
        }
        event->accept();
        return;
    }
    Delegate([this, event] { QLineEdit::mouseReleaseEvent(event); }, true);
    // Must follow the line edit's own handling, which may have put its part of the selection
    // there: the whole selected text then takes that part's place.
    if (event->button() == Qt::LeftButton && hasSelectedText() && clipboard->supportsSelection() &&
        echoMode() == Normal) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void TQtEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    Delegate([this, event] { QLineEdit::mouseDoubleClickEvent(event); }, false);
    if (event->button() == Qt::LeftButton) {
        // Remembered for mousePressEvent, which tells a triple click by it.
        doubleClickAt_ = event->position().toPoint();
        doubleClickTime_ = qint64(event->timestamp());
    }
}

void TQtEdit::focusInEvent(QFocusEvent* event) {
    // Asked before the line edit handles the event, because it may select its window's text on
    // gaining the focus by keyboard. A selection the user had is not widened; otherwise the whole
    // text is selected instead of the window.
    const bool hadSelection = hasSelectedText();
    Delegate([this, event] { QLineEdit::focusInEvent(event); }, false);
    const Qt::FocusReason reason = event->reason();
    if (!hadSelection &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        selectAll();
    }
}

void TQtEdit::focusOutEvent(QFocusEvent* event) {
    // With false, a selection reaching beyond the window would shrink to the part inside it as the
    // focus leaves.
    Delegate([this, event] { QLineEdit::focusOutEvent(event); }, true);
}

void TQtEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu cannot be deleted here; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// While text is dragged over the box, the line edit's cursor shows where it would go; the box's own
// cursor stays, and the line edit's is put back when the drag leaves.
void TQtEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Keeps the cursor signals of the drag from reaching Pull, which would move the box's own
    // cursor along.
    const TBusy busy(busy_);
    QLineEdit::dragEnterEvent(event);
}

void TQtEdit::dragMoveEvent(QDragMoveEvent* event) {
    const TBusy busy(busy_);
    QLineEdit::dragMoveEvent(event);
}

void TQtEdit::dragLeaveEvent(QDragLeaveEvent* event) {
    {
        const TBusy busy(busy_);
        QLineEdit::dragLeaveEvent(event);
    }
    // Push sees that the line edit's cursor differs from the one it should have and puts it back,
    // with the selection.
    Push();
}

void TQtEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The drop point is turned into a place in the whole text while the window is still unchanged.
    // Moving there drops the selection, so the dropped text is added and replaces nothing.
    const int at = OffsetAt(event->position().toPoint());
    MoveTo(at, at);
    InsertFromOutside([event] { return event->mimeData()->text(); }, true);
    event->acceptProposedAction();
}

// Qt's own menu, with its texts, icons and shortcuts, acting on the whole text.
QMenu* TQtEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText() && echoMode() == Normal;
    auto add = [this, menu](const char* text, QKeySequence::StandardKey key, const char* icon, auto slot,
                            bool enabled) {
        // Looked up among QLineEdit's own texts, so the labels come translated from Qt's catalogue
        // where one is loaded.
        QString label = QLineEdit::tr(text);
        if (key != QKeySequence::UnknownKey &&
            !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
            // What follows a tab is drawn in the menu's shortcut column but does not make a
            // working shortcut; the keys themselves are handled by keyPressEvent.
            label += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* action = menu->addAction(label, this, slot);
        if (const QIcon themed = QIcon::fromTheme(QLatin1StringView(icon)); !themed.isNull()) {
            action->setIcon(themed);
        }
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, "edit-undo", &TQtEdit::undo, isUndoAvailable());
    add("&Redo", QKeySequence::Redo, "edit-redo", &TQtEdit::redo, isRedoAvailable());
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", &TQtEdit::cut, editable && selected);
    add("&Copy", QKeySequence::Copy, "edit-copy", &TQtEdit::copy, selected);
    add("&Paste", QKeySequence::Paste, "edit-paste", &TQtEdit::paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty());
    // Needs only a selection, not a readable echo mode as Cut and Copy do, since nothing leaves
    // the box.
    add("Delete", QKeySequence::UnknownKey, "edit-delete", &TQtEdit::RemoveSelection, editable && hasSelectedText());
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "edit-select-all", &TQtEdit::selectAll,
        !text_.isEmpty() && std::abs(cursor_ - anchor_) != text_.size());
    return menu;
}

// ---- keeping the whole text and the line edit's window in step

// Lets the line edit handle an event within its window, then carries what it did over to the
// whole text. mayExtend: a selection the line edit kept from the anchor it was given goes on
// from the whole text's anchor, which may lie outside the window.
template <class F> void TQtEdit::Delegate(F&& handle, bool mayExtend) {
    {
        // The signals sent while the event is handled are ignored, and Pull compares just once,
        // when the line edit's text, cursor and selection agree with each other.
        const TBusy busy(busy_);
        handle();
    }
    Pull(mayExtend);
}

void TQtEdit::Pull(bool mayExtend) {
    const QString shown = QLineEdit::text();
    const int cursor = int(QLineEdit::cursorPosition());
    int anchor = cursor;
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        // The line edit tells only the selection's start and length, so the anchor is the end
        // where the cursor is not. With start 3 and length 4, a cursor at 3 means anchor 7, and a
        // cursor at 7 means anchor 3.
        anchor = start == cursor ? start + QLineEdit::selectionLength() : start;
    }

    if (shown != shown_) {
        if (!SelectionWithinWindow()) {
            // The line edit replaced the part of the selection that it held: the whole selection
            // goes, and what was typed over it takes its place.
            const int start = std::min(cursor_, anchor_);
            // Say 100 to 900 is selected, the window starts at 500 and "x" is typed. The
            // selection's start falls to 0 in the window, the line edit's cursor is at 1, and the
            // text between them is "x". The 800 characters from 100 on are replaced by it and the
            // cursor goes to 101.
            const int startInWindow = std::clamp(start - windowStart_, 0, int(shown_.size()));
            const QString typed = shown.mid(startInWindow, std::max(0, cursor - startInWindow));
            Replace(start, std::abs(cursor_ - anchor_), typed, start + int(typed.size()), start + int(typed.size()),
                    false);
            // The line edit now shows a mixture of old and new text that matches no part of the
            // whole, so it must be filled afresh.
            resetWindow_ = true;
            Push();
            return;
        }
        // The change is found by comparing old and new window from both ends. From "abcd" to
        // "abXcd" the prefix is 2 and the suffix 2, so nothing was removed and "X" was inserted at
        // 2.
        const auto first = std::mismatch(shown_.begin(), shown_.end(), shown.begin(), shown.end());
        const int prefix = int(std::distance(shown_.begin(), first.first));
        // Keeps prefix and suffix from overlapping. From "aa" to "aaa" the prefix is 2 and the
        // room 0, which leaves one inserted "a"; without the limit the suffix would count the same
        // letters again and removed would be negative.
        const int room = int(std::min(shown_.size(), shown.size())) - prefix;
        int suffix = 0;
        while (suffix < room && shown_[shown_.size() - 1 - suffix] == shown[shown.size() - 1 - suffix]) {
            ++suffix;
        }
        const int removed = int(shown_.size()) - prefix - suffix;
        const QString inserted = shown.mid(prefix, shown.size() - prefix - suffix);
        shown_ = shown;
        ++changesSinceReset_;
        // Typing is a pure insertion with the cursor right behind it and no selection. Only such
        // steps may be merged into one by Record.
        const bool typing =
            removed == 0 && !inserted.isEmpty() && anchor == cursor && cursor == prefix + inserted.size();
        Replace(windowStart_ + prefix, removed, inserted, windowStart_ + cursor, windowStart_ + anchor, false, typing);
    } else {
        // Push clamps the anchor it gives the line edit to the window. If that same anchor comes
        // back, the selection was merely extended and the real one stays. With anchor 100 and a
        // window from 500 the line edit was given 0; taking its 0 at face value would move the
        // anchor to 500.
        const bool kept = mayExtend && anchor != cursor && anchor == shownAnchor_;
        MoveTo(windowStart_ + cursor, kept ? anchor_ : windowStart_ + anchor);
    }
    // Records what the line edit really has, so Push does not set the cursor and selection again
    // when they are already right.
    shownCursor_ = cursor;
    shownAnchor_ = anchor;
    Push();
}

// Gives the line edit the window around the cursor and the cursor and selection within it.
void TQtEdit::Push() {
    const int size = int(text_.size());
    int start = windowStart_;
    int length = int(shown_.size());
    bool reset = resetWindow_ || changesSinceReset_ >= ChangesBetweenResets;
    // A text of up to WindowLength is held whole. A longer one gets a new window when the cursor
    // is outside the old one or near an end beyond which there is more text, and when edits have
    // let the window grow past twice its length or past the text's end.
    if (size <= WindowLength) {
        reset = reset || start != 0 || length != size;
        start = 0;
        length = size;
    } else if (reset || (start > 0 && cursor_ < start + WindowMargin) ||
               (start + length < size && cursor_ > start + length - WindowMargin) || cursor_ < start ||
               cursor_ > start + length || length > 2 * WindowLength || start + length > size) {
        // Puts the cursor in the middle, except near the text's ends. If WindowLength were 1000,
        // in a text of 5000 a cursor at 300 would give start 0, and one at 4900 would give 4000.
        start = std::clamp(cursor_ - WindowLength / 2, 0, size - WindowLength);
        length = WindowLength;
        // Never cut a character written as a surrogate pair.
        if (start > 0 && text_.at(start).isLowSurrogate()) {
            --start;
            ++length;
        }
        if (start + length < size && text_.at(start + length).isLowSurrogate()) {
            ++length;
        }
        reset = true;
    }

    const TBusy busy(busy_);
    if (reset) {
        // The start has to be set before the cursor and anchor are worked out below, as both are
        // counted from it. Setting the text also empties the line edit's own undo history, hence
        // the count going back to 0.
        windowStart_ = start;
        shown_ = text_.mid(start, length);
        QLineEdit::setText(shown_);
        resetWindow_ = false;
        changesSinceReset_ = 0;
    }
    const int cursor = cursor_ - windowStart_;
    // The cursor lies in the window by now, but the anchor may not: the line edit then shows the
    // selection running to the window's edge, while anchor_ keeps the real place.
    const int anchor = std::clamp(anchor_ - windowStart_, 0, int(shown_.size()));
    // The line edit's own cursor and selection are checked besides the remembered ones, because a
    // drag moves them without telling this box.
    if (reset || cursor != shownCursor_ || anchor != shownAnchor_ || QLineEdit::cursorPosition() != cursor ||
        QLineEdit::hasSelectedText() != (anchor != cursor)) {
        if (anchor == cursor) {
            QLineEdit::setCursorPosition(cursor);
            QLineEdit::deselect();
        } else {
            // A negative length puts the cursor at the selection's start: anchor 7 and cursor 3
            // give a length of -4.
            QLineEdit::setSelection(anchor, cursor - anchor);
        }
    }
    shownCursor_ = cursor;
    shownAnchor_ = anchor;
}

// Changes the whole text and records the change for undo; show: also in the line edit's window
// (otherwise the line edit made the change itself).
void TQtEdit::Replace(int position, int removed, const QString& inserted, int cursorAfter, int anchorAfter, bool show,
                      bool typing) {
    // Filled in before the text changes, as it needs the characters about to go and the cursor and
    // anchor from before.
    TStep step{position, text_.mid(position, removed), inserted, cursor_, anchor_, cursorAfter, anchorAfter, typing};
    text_.replace(position, removed, inserted);
    if (show) {
        ShowChange(position, removed, inserted);
    }
    cursor_ = cursorAfter;
    anchor_ = anchorAfter;
    Record(std::move(step));
}

// Makes the same change in the window, as the line edit's own edit, where the window holds it;
// otherwise the window is made afresh.
void TQtEdit::ShowChange(int position, int removed, const QString& inserted) {
    const int local = position - windowStart_;
    // The change can be made in place only if the window is up to date, holds all of the removed
    // part and does not grow past twice its length. Otherwise the flag makes the next Push fill it
    // anew, so a caller has to call Push afterwards.
    if (resetWindow_ || local < 0 || local + removed > shown_.size() ||
        shown_.size() - removed + inserted.size() > 2 * WindowLength) {
        resetWindow_ = true;
        return;
    }
    const TBusy busy(busy_);
    QLineEdit::setSelection(local, removed);
    QLineEdit::insert(inserted);
    // Read back rather than worked out, so that the next Pull compares with what the line edit
    // really holds.
    shown_ = QLineEdit::text();
    shownCursor_ = shownAnchor_ = int(QLineEdit::cursorPosition());
    ++changesSinceReset_;
}

void TQtEdit::Record(TStep step) {
    // Steps that were undone refer to a text that no longer comes about once something new is
    // changed.
    redo_.clear();
    if (step.Typing && typingMerges_ && !undo_.empty()) {
        TStep& last = undo_.back();
        // Typing that goes on right behind the last step joins it: "a" at 5 and then "b" at 6
        // become one step, "ab" at 5, which keeps its earlier cursor for undo. A cursor movement
        // in between clears typingMerges_ and starts a new step.
        if (last.Typing && last.Position + last.Inserted.size() == step.Position) {
            last.Inserted += step.Inserted;
            last.CursorAfter = step.CursorAfter;
            last.AnchorAfter = step.AnchorAfter;
            typingMerges_ = true;
            return;
        }
    }
    undo_.push_back(std::move(step));
    typingMerges_ = undo_.back().Typing;
    qsizetype kept = 0;
    for (const TStep& s : undo_) {
        kept += s.Removed.size() + s.Inserted.size();
    }
    // The oldest steps go first. The newest is kept even when it alone exceeds the limit, so the
    // last change can be undone.
    while (undo_.size() > 1 && (undo_.size() > MostUndoSteps || kept > MostUndoChars)) {
        kept -= undo_.front().Removed.size() + undo_.front().Inserted.size();
        undo_.pop_front();
    }
}

void TQtEdit::Apply(const TStep& step, bool forward) {
    // Undo and redo are the same replacement in opposite directions: if "cat" at 4 became "horse",
    // undo replaces five characters at 4 by "cat". The position fits only if steps are applied in
    // strict reverse or forward order, which the two lists ensure.
    const QString& from = forward ? step.Removed : step.Inserted;
    const QString& to = forward ? step.Inserted : step.Removed;
    text_.replace(step.Position, from.size(), to);
    ShowChange(step.Position, int(from.size()), to);
    cursor_ = forward ? step.CursorAfter : step.CursorBefore;
    anchor_ = forward ? step.AnchorAfter : step.AnchorBefore;
    // Typing after an undo or redo starts a step of its own instead of growing an older one.
    typingMerges_ = false;
    Push();
}

// Changes only the whole text's cursor and anchor, cut to the text; the line edit follows at the
// next Push. A real movement ends the run of typing that undo would treat as one step, while a
// move to the same place does not.
void TQtEdit::MoveTo(int cursor, int anchor) {
    const int size = int(text_.size());
    cursor = std::clamp(cursor, 0, size);
    anchor = std::clamp(anchor, 0, size);
    if (cursor != cursor_ || anchor != anchor_) {
        typingMerges_ = false;
    }
    cursor_ = cursor;
    anchor_ = anchor;
}

void TQtEdit::InsertOverSelection(const QString& text) {
    if (isReadOnly()) {
        return;
    }
    // Without a selection the start is the cursor and nothing is removed. Removal and insertion
    // are recorded together, so one undo restores what was replaced.
    const int start = std::min(cursor_, anchor_);
    const int end = start + int(text.size());
    Replace(start, std::abs(cursor_ - anchor_), text, end, end, true);
    typingMerges_ = false;
    Push();
}

// Text from the clipboard or a drop, however long, replaces the selection; emptyReplaces: an empty
// text too. Where memory runs out on the way, the insertion is refused and the box keeps its text,
// cursor and selection: nothing has changed before the new text is whole.
template <class F> void TQtEdit::InsertFromOutside(F&& take, bool emptyReplaces) {
    try {
        const QString text = take();
        // Places in the text are ints, as the line edit's are.
        const qsizetype room = std::numeric_limits<int>::max() - (text_.size() - selectionLength());
        if (text.size() > room) {
            return;
        }
        // The program takes the box's text as UTF-8 and gives it back to a caption, which decodes it
        // again: room for both is held while the text goes in, so that a text the box takes can get
        // that far (a paste that memory could hold only in the box is refused here, not ended with the
        // program at the next «Вычислить»).
        const std::size_t whole = std::size_t(text_.size() - selectionLength() + text.size());
        // Neither this buffer nor the next is ever filled. They only have to be obtainable, and
        // they live until the end of the try block, so they are held while the insertion takes its
        // own memory. Failing to get either throws bad_alloc before the text is touched.
        const std::unique_ptr<char[]> utf8Room(whole > LongTextRoom ? new char[Utf8Size(text_) + Utf8Size(text)]
                                                                    : nullptr);
        const QString decodedRoom(whole > LongTextRoom ? qsizetype(whole) : 0, Qt::Uninitialized);
        if (!text.isEmpty() || (emptyReplaces && hasSelectedText())) {
            InsertOverSelection(text);
        }
    } catch (const std::bad_alloc&) {
        // The line edit may have been changed partway when memory ran out; filling it again from
        // the whole text brings the two back in step.
        resetWindow_ = true;
        Push();
    }
}

void TQtEdit::RemoveSelection() {
    if (hasSelectedText()) {
        InsertOverSelection(QString());
    }
}

// Both ends of the window count as inside. Without a selection this asks merely whether the cursor
// is in the window, which Push sees to.
bool TQtEdit::SelectionWithinWindow() const {
    return std::min(cursor_, anchor_) >= windowStart_ && std::max(cursor_, anchor_) <= windowStart_ + shown_.size();
}

// The line edit's text was set past this box: it is the whole text now.
void TQtEdit::TakeTheLineEditsText() {
    // For the moment the window is the whole text, starting at 0; Push cuts a smaller one out if
    // it is longer than twice WindowLength. The undo steps are dropped, as their positions belong
    // to the former text.
    text_ = QLineEdit::text();
    windowStart_ = 0;
    shown_ = text_;
    shownCursor_ = int(QLineEdit::cursorPosition());
    shownAnchor_ = shownCursor_;
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        shownAnchor_ = start == shownCursor_ ? start + QLineEdit::selectionLength() : start;
    }
    cursor_ = shownCursor_;
    anchor_ = shownAnchor_;
    undo_.clear();
    redo_.clear();
    typingMerges_ = false;
    Push();
}

std::string TQtEdit::Text() const {
    return ToUtf8(text_);
}

void TQtEdit::SetText(std::string_view text) {
    // Goes through setText, so a text set by the program cannot be undone by the user.
    setText(FromUtf8(text));
}

} // namespace vcl::qt
