// SPDX-License-Identifier: GPL-3.0-or-later
// The test driver on the Qt backend: input through QtTest as the window system would deliver it.

#include "support/Driver.h"

#include "AccessibleText.h"
#include "QtCheckBox.h"
#include "QtEdit.h"
#include "QtForm.h"
#include "Utf8Text.h"
#include "WidgetHandle.h"
#include "vcl/TApplication.h"
#include "vcl/TControl.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TTextControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <utility>

namespace driver {
namespace {

using vcl::qt::FromUtf8;
using vcl::qt::ToUtf8;

// PressKey searches this table, so a new TKey needs a row here. Enter is the main Return key; Qt
// has another code for the keypad's.
constexpr std::array<std::pair<TKey, Qt::Key>, 8> Keys{{
    {TKey::Tab, Qt::Key_Tab},
    {TKey::Space, Qt::Key_Space},
    {TKey::Enter, Qt::Key_Return},
    {TKey::Escape, Qt::Key_Escape},
    {TKey::Delete, Qt::Key_Delete},
    {TKey::Home, Qt::Key_Home},
    {TKey::End, Qt::Key_End},
    {TKey::F6, Qt::Key_F6},
}};

constexpr std::array<std::pair<unsigned, Qt::KeyboardModifier>, 3> Modifiers{{
    {Shift, Qt::ShiftModifier},
    {Control, Qt::ControlModifier},
    {Alt, Qt::AltModifier},
}};

// Throws std::bad_cast when the form's handle is not the Qt backend's window.
vcl::qt::TQtForm& Window(const vcl::TForm& form) {
    return dynamic_cast<vcl::qt::TQtForm&>(form.Handle());
}

// The active window takes the keys when none of its widgets has the focus. Null when neither
// exists, and the callers then send nothing.
QWidget* KeyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    return QApplication::activeWindow();
}

// A function-local static is built on first use, so static initialisers in other source files can
// add tasks whatever order they run in.
std::vector<std::function<void()>>& StartTasks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

void RunStartTasks() {
    for (const std::function<void()>& task : StartTasks()) {
        task();
    }
}
// Qt calls the function while the application object is being constructed, so a task has to be in
// the list before then.
Q_COREAPP_STARTUP_FUNCTION(RunStartTasks)

QString Rect(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void Click(const vcl::TControl& control) {
    QWidget& widget = vcl::qt::WidgetOf(control);
    if (qobject_cast<lmd::qt::TQtCheckBox*>(&widget)) {
        // A check box can be much wider than its caption, and a click in its middle could miss the
        // text. For a box 200 by 20 this clicks at (40, 10), not at (100, 10).
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(40, widget.height() / 2));
    } else {
        QTest::mouseClick(&widget, Qt::LeftButton);
    }
}

void PressKey(TKey key, unsigned modifiers) {
    Qt::Key qtKey = Qt::Key_unknown;
    for (const auto& [ours, theirs] : Keys) {
        if (ours == key) {
            qtKey = theirs;
        }
    }
    Qt::KeyboardModifiers qtModifiers;
    for (const auto& [ours, theirs] : Modifiers) {
        if (modifiers & ours) {
            qtModifiers |= theirs;
        }
    }
    // Qt knows Shift+Tab as a key of its own.
    if (qtKey == Qt::Key_Tab && (modifiers & Shift)) {
        // Shift stays among the modifiers, so Tab with Shift is sent as Key_Backtab with
        // ShiftModifier.
        qtKey = Qt::Key_Backtab;
    }
    if (QWidget* target = KeyTarget()) {
        QTest::keyClick(target, qtKey, qtModifiers);
    }
}

void TypeText(std::string_view text) {
    // Character by character, each as the key event a keyboard layout that has it would send
    // (QTest::keyClicks knows Latin-1 alone).
    const QString characters = FromUtf8(text);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // A character beyond U+FFFF takes two UTF-16 units and has to go out as one event: U+1F600
        // gives length 2, and the loop then skips its second half. A high surrogate at the very
        // end counts as 1, which keeps the read within the string.
        const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        // Looked up again for each character, since handling one may move the focus.
        if (QWidget* target = KeyTarget()) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, characters.mid(i, length), Qt::NoModifier);
        }
        i += length - 1;
    }
}

void Paste(std::string_view text) {
    // Replaces whatever the clipboard held and leaves the new text there afterwards.
    QApplication::clipboard()->setText(FromUtf8(text));
    if (QWidget* target = KeyTarget()) {
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
}

bool FocusControl(const vcl::TControl& control) {
    QWidget& widget = vcl::qt::WidgetOf(control);
    // A widget has the focus only while its window is the active one, so the window is activated
    // too. Either may take effect later, hence the wait below.
    widget.window()->activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&widget] { return widget.hasFocus(); });
}

void Activate(const vcl::TForm& form) {
    // Raising changes only the stacking order, and activating asks for the keyboard. Activation
    // may come later, so callers that depend on it follow up with WaitUntilActive.
    Window(form).raise();
    Window(form).activateWindow();
}

void Close(const vcl::TForm& form) {
    // Goes through the form's close event, so a form that refuses to close stays open.
    Window(form).close();
}

void Move(const vcl::TForm& form, int dx, int dy) {
    // Both pos() and move() refer to the corner of the frame, so the offset needs no correction
    // for the title bar.
    Window(form).move(Window(form).pos() + QPoint(dx, dy));
}

void SetScreenBounds(const vcl::TForm& form, const vcl::TRect& outer) {
    QWidget& window = Window(form);
    // resize() takes the size without the frame, while move() places the frame's corner. If a
    // 400x300 window has a 408x334 frame, the difference is 8x34, and an outer size of 608x434
    // becomes resize(600, 400).
    const QSize frame = window.frameGeometry().size() - window.size();
    window.move(outer.Left, outer.Top);
    window.resize(QSize(outer.Width, outer.Height) - frame);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void Settle() {
    // Handles what is pending now and does not wait for timers still to come; use WaitUntil for
    // those.
    QCoreApplication::processEvents();
}

bool WaitUntilOnScreen(const vcl::TForm& form) {
    return QTest::qWaitForWindowExposed(&Window(form));
}

bool WaitUntilActive(const vcl::TForm& form) {
    // QTest::qWaitForWindowActive may return before a secondary window is really the application's
    // active one.
    return QTest::qWaitFor([&form] { return QApplication::activeWindow() == &Window(form); });
}

void WhenApplicationStarts(std::function<void()> task) {
    StartTasks().push_back(std::move(task));
}

void AnswerMessageBoxes(std::function<void(const std::string& text)> onMessage,
                        std::function<void(const std::string& formName)> onWindowShown) {
    // A QTimer of its own, not one through vcl::backend::StartTimer, which a test may refuse.
    auto* answer = new QTimer(qApp);
    // The application object owns the timer, so it must exist by now, and the polling goes on for
    // as long as it lives. The timer also fires inside the nested event loop of a modal box, which
    // is how a box gets answered while the code that opened it is still waiting.
    QObject::connect(answer, &QTimer::timeout,
                     [onMessage = std::move(onMessage), onWindowShown = std::move(onWindowShown)] {
                         for (QWidget* widget : QApplication::topLevelWidgets()) {
                             if (!widget->isVisible()) {
                                 continue;
                             }
                             if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                                 // Reported before the click, because the click closes the box.
                                 // The box is expected to have an OK button.
                                 onMessage(ToUtf8(box->text()));
                                 box->button(QMessageBox::Ok)->click();
                             } else {
                                 // A window that stays visible is reported again at each tick,
                                 // about every 10 ms, so the callback must put up with repeats.
                                 onWindowShown(ToUtf8(widget->objectName()));
                             }
                         }
                     });
    answer->start(10);
}

vcl::TForm* ActiveForm() {
    if (!vcl::Application) {
        return nullptr;
    }
    for (vcl::TForm* form : vcl::Application->Forms()) {
        // A message box is not among the application's forms, so while one is active the result is
        // null.
        if (QApplication::activeWindow() == &Window(*form)) {
            return form;
        }
    }
    return nullptr;
}

vcl::TControl* FocusedControl() {
    if (!vcl::Application) {
        return nullptr;
    }
    for (vcl::TForm* form : vcl::Application->Forms()) {
        for (const std::unique_ptr<vcl::TControl>& control : form->Controls()) {
            // Only the control's own widget is compared; focus on a child widget inside it does
            // not count.
            if (QApplication::focusWidget() == &vcl::qt::WidgetOf(*control)) {
                return control.get();
            }
        }
    }
    return nullptr;
}

std::string ShownText(const vcl::TControl& control) {
    QWidget& widget = vcl::qt::WidgetOf(control);
    // Asked first, so that a widget with its own idea of its shown text answers before the general
    // cases for buttons and group boxes.
    if (const auto* shown = dynamic_cast<const vcl::qt::TShownText*>(&widget)) {
        return ToUtf8(shown->ShownText());
    }
    if (const auto* edit = qobject_cast<const vcl::qt::TQtEdit*>(&widget)) {
        return ToUtf8(edit->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return ToUtf8(button->text());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return ToUtf8(group->title());
    }
    // Other kinds of widget give an empty string, which Snapshot prints as an empty text.
    return {};
}

std::string SelectedText(const vcl::TEdit& edit) {
    return ToUtf8(dynamic_cast<const vcl::qt::TQtEdit&>(vcl::qt::WidgetOf(edit)).selectedText());
}

vcl::TRect ScreenBounds(const vcl::TForm& form) {
    const QRect frame = Window(form).frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

vcl::TSize DesktopSize() {
    // The virtual geometry spans the screens together: two of 1920x1080 side by side give
    // 3840x1080.
    const QSize size = QGuiApplication::primaryScreen()->virtualGeometry().size();
    return {size.width(), size.height()};
}

vcl::TSize ClientViewSize(const vcl::TForm& form) {
    // The viewport excludes the scroll bars, so the size shrinks when they appear. The form must
    // contain a scroll area.
    const QScrollArea* scroller = Window(form).findChild<QScrollArea*>();
    return {scroller->viewport()->width(), scroller->viewport()->height()};
}

bool ScrollBarsShown(const vcl::TForm& form) {
    const QScrollArea* scroller = Window(form).findChild<QScrollArea*>();
    // isVisible() is also false while the form itself is hidden, so ask this of a shown form.
    return scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible();
}

bool ClientsLookAlike(const vcl::TForm& first, const vcl::TForm& second) {
    // Both client widgets are rendered afresh, so windows covering them do not matter. Different
    // sizes compare as unequal.
    return Window(first).Client()->grab().toImage() == Window(second).Client()->grab().toImage();
}

// Each form's line is followed by the indented lines of its controls, in the order the form holds
// them, so two snapshots can be compared line by line.
std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    const vcl::TControl* focus = FocusedControl();
    lines.push_back("focus " + (focus ? focus->Name() : std::string("-")));
    const vcl::TForm* active = ActiveForm();
    lines.push_back("active " + (active ? active->Name() : std::string("-")));
    for (const vcl::TForm* form : vcl::Application->Forms()) {
        const vcl::qt::TQtForm& window = Window(*form);
        // Flags print as 1 or 0, as in "TestForm visible=1 0,0 600x520 Test". The rectangle
        // includes the frame and is in screen coordinates.
        lines.push_back(ToUtf8(QString("%1 visible=%2 %3 %4")
                                   .arg(window.objectName())
                                   .arg(window.isVisible())
                                   .arg(Rect(window.frameGeometry()), window.windowTitle())));
        for (const std::unique_ptr<vcl::TControl>& control : form->Controls()) {
            const QWidget& widget = vcl::qt::WidgetOf(*control);
            // A label's caption, not the live facts an information label shows with it.
            const auto* label = dynamic_cast<const vcl::TTextControl*>(control.get());
            // The place here is relative to the parent widget, so moving the form leaves these
            // lines unchanged. Visibility is the effective one: controls on a hidden form show
            // visible=0.
            QString line = QString("  %1 %2 visible=%3 enabled=%4 text=%5")
                               .arg(widget.objectName(), Rect(widget.geometry()))
                               .arg(widget.isVisible())
                               .arg(widget.isEnabled())
                               .arg(FromUtf8(label ? label->Caption() : ShownText(*control)));
            if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
                line += QString(" checked=%1 down=%2").arg(button->isChecked()).arg(button->isDown());
            } else if (const auto* edit = qobject_cast<const vcl::qt::TQtEdit*>(&widget)) {
                // Caret and selection are included so that a change to either shows up even when
                // the text stays the same.
                line += QString(" cursor=%1 selected=%2").arg(edit->cursorPosition()).arg(edit->selectedText());
            }
            lines.push_back(ToUtf8(line));
        }
    }
    return lines;
}

} // namespace driver
