// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WidgetHandle.h"
#include "vcl/TEdit.h"

#include <QLineEdit>
#include <QPoint>
#include <QString>

#include <deque>

namespace vcl::qt {

// One-line edit box of fixed height; entering it with Tab selects all of its text.
//
// It takes text of any length. Qt lays out the whole text of a line edit anew at every change and
// at every blink of the cursor, which at a few megabytes takes the better part of a second, so the
// box keeps the whole text itself and gives the line edit it is built on only a window of it, a few
// thousand characters around the cursor, moved along as the cursor goes. Typing, moving and clicking
// within the window are the line edit's own and are carried over to the whole text; what reaches
// beyond the window (selecting all, Home and End, undo, the clipboard, replacing a selection that
// reaches out of the window) is done on the whole text. Through the box, and for assistive
// technology, the text, cursor and selection are the whole text's; the functions below hide the
// line edit's own, which see the window alone. Text set or changed through the line edit's own
// functions, past the box, is taken as the whole text.
class TQtEdit : public QLineEdit, public TWidgetHandle<backend::IEdit> {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    TQtEdit(QWidget* parent, const TEdit& facade);

    QWidget& Widget() override { return *this; }
    std::string Text() const override;
    void SetText(std::string_view text) override;

    // The line edit holds at most this many characters of the text once it is longer, and moves the
    // window when the cursor comes within WindowMargin of an edge of it that is not the text's own.
    static constexpr int WindowLength = 2048;
    static constexpr int WindowMargin = 512;

    QString text() const { return text_; }
    QString displayText() const { return text_; }
    void insert(const QString& text);

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return cursor_ != anchor_; }
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    void setSelection(int start, int length);
    void deselect();
    void home(bool mark);
    void end(bool mark);
    void backspace();
    void del();
    bool isUndoAvailable() const { return !undo_.empty(); }
    bool isRedoAvailable() const { return !redo_.empty(); }

    // The line edit's context menu, acting on the whole text; the caller owns it.
    QMenu* createStandardContextMenu();

    // Where the window that the line edit holds begins in the text.
    int WindowStart() const { return windowStart_; }

    // The rectangle of the character at offset, in the box's coordinates; empty when it lies outside
    // the window.
    QRect CharacterRect(int offset);
    // The offset nearest to a point in the box's coordinates.
    int OffsetAt(const QPoint& point);

public slots:
    void setText(const QString& text);
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One change of the text, as undo and redo need it.
    struct TStep {
        int Position = 0;
        QString Removed;
        QString Inserted;
        int CursorBefore = 0, AnchorBefore = 0;
        int CursorAfter = 0, AnchorAfter = 0;
        bool Typing = false;
    };

    template <class F> void Delegate(F&& handle, bool mayExtend);
    void Pull(bool mayExtend);
    void Push();
    void Replace(int position, int removed, const QString& inserted, int cursorAfter, int anchorAfter, bool show,
                 bool typing = false);
    void ShowChange(int position, int removed, const QString& inserted);
    void Record(TStep step);
    void Apply(const TStep& step, bool forward);
    void MoveTo(int cursor, int anchor);
    void InsertOverSelection(const QString& text);
    template <class F> void InsertFromOutside(F&& take, bool emptyReplaces);
    void RemoveSelection();
    bool SelectionWithinWindow() const;
    void TakeTheLineEditsText();

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;

    // The window: where it begins, and the text the line edit was last given or left with.
    int windowStart_ = 0;
    QString shown_;
    int shownCursor_ = 0;
    int shownAnchor_ = 0;
    int busy_ = 0; // the line edit is being changed by this box, not from outside
    bool resetWindow_ = false;
    int changesSinceReset_ = 0;

    std::deque<TStep> undo_;
    std::deque<TStep> redo_;
    bool typingMerges_ = false;

    QPoint doubleClickAt_;
    qint64 doubleClickTime_ = -1;
};

} // namespace vcl::qt
