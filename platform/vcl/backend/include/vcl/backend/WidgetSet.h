// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The backend interface: what the toolkit's controls ask of the window system the program is built
// for, one implementation per backend. A handle is made for one facade (a control, a form) and holds a
// reference to it for its whole life; it reports the user's doing to its facade and pulls from it
// what it draws. Everything here is in layout pixels (96 dpi) and UTF-8, and names no toolkit.

#include "vcl/Geometry.h"
#include "vcl/Graphics.h"
#include "vcl/TStaticText.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TButton;
class TControl;
class TEdit;
class TForm;
class TLabel;
class TStaticText;
struct TProgramInfo;
} // namespace vcl

namespace vcl::backend {

class IControl {
public:
    virtual ~IControl() = default;

    // Within the form's client area.
    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    // Whether the control is set to be seen (it shows once its form does).
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The font and its text colour.
    virtual void SetFont(const TFont& font) = 0;
    virtual bool CanFocus() const = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    // Paints the control again soon.
    virtual void Invalidate() = 0;
};

// A label's handle draws its facade's DisplayText() at every paint and gives assistive technology
// its SpokenText().
class ITextControl : public IControl {
public:
    // The facade's caption changed: laid out again, repainted, told to assistive technology.
    virtual void CaptionChanged() = 0;
    // What is drawn changed with the caption the same (a live value): repainted and told.
    virtual void TextChanged() = 0;
    // The size the caption covers, laid out as it is drawn but unwrapped.
    virtual TSize CaptionExtent() const = 0;
};

class IStaticText : public ITextControl {
public:
    virtual void SetAlignment(TAlignment alignment) = 0;
    // Sized to its caption from now on (the facade's AutoSize), or fixed at its bounds.
    virtual void SetAutoSize(bool autoSize) = 0;
    // The control it names to assistive technology; null: none.
    virtual void SetFocusControl(IControl* control) = 0;
};

// Reports a press to its facade's TButton::Click().
class IButton : public IControl {
public:
    virtual void SetCaption(std::string_view caption) = 0;
};

class IEdit : public IControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A form's window. It reports to its facade: TForm::CloseRequested() once the user has closed it (and
// it is hidden), TForm::MinimizedChanged(), TForm::FirstFrameOnScreen(); F6 and Shift+F6 go to
// TForm::BringUpNextForm. The controls' handles lie on its client area, stacked in creation order.
class IForm {
public:
    virtual ~IForm() = default;

    virtual void SetCaption(std::string_view caption) = 0;
    // activate: comes up in front as the active window (the first showing places it as designed);
    // otherwise comes back where it was, neither raised nor activated.
    virtual void Show(bool activate) = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual bool Minimized() const = 0;
    // Raises and activates a visible window.
    virtual void BringToFront() = 0;
    // Outer, on the screen, as the window system reports it.
    virtual TRect OuterBounds() const = 0;
    // A form without a task-bar entry of its own is kept out of task bars and pagers.
    virtual void SetTaskBarEntry(bool own) = 0;
    // Readies a form never shown for its first showing, in idle time, without showing it.
    virtual void PrepareInBackground() = 0;
    // The controls that take the focus, in the order Tab visits them.
    virtual void LinkTabOrder(const std::vector<TControl*>& order) = 0;
};

// A repeating timer; destroying it stops it. An interface, though it has no operation to name it one.
class ITimer { // NOLINT(readability-identifier-naming)
public:
    virtual ~ITimer() = default;
};

class IWidgetSet {
public:
    virtual ~IWidgetSet() = default;

    // Connects to the window system; a display that cannot be opened ends the process with a one-line
    // message naming it and exit code 1. Closes the connection again.
    virtual void Open(const char* programPath) = 0;
    virtual void Close() = 0;
    // See TApplication::Initialize.
    virtual void Initialize(const TProgramInfo& info) = 0;

    virtual std::unique_ptr<IForm> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<IStaticText> CreateStaticText(TStaticText& text) = 0;
    virtual std::unique_ptr<ITextControl> CreateLabel(TLabel& label) = 0;
    virtual std::unique_ptr<IEdit> CreateEdit(TEdit& edit) = 0;
    virtual std::unique_ptr<IButton> CreateButton(TButton& button) = 0;

    // Sorts forms from the bottom of the window manager's stack to its top; where it does not say,
    // they stay in the order given.
    virtual void SortByStacking(std::vector<TForm*>& forms) = 0;

    // Null when no timer can be had.
    virtual std::unique_ptr<ITimer> StartTimer(int intervalMs, std::function<void()> tick) = 0;
    // Runs the task from the event loop at its next turn.
    virtual void Post(std::function<void()> task) = 0;
    // Handles events until Quit; returns its exit code.
    virtual int Run() = 0;
    virtual void Quit(int exitCode) = 0;
    // Ends the process at once with the exit code; what is buffered for standard output goes out first.
    [[noreturn]] virtual void EndProcess(int exitCode) = 0;
    // A modal message box with the program's name as its title and one OK button.
    virtual void ShowMessage(std::string_view text) = 0;
};

// The widget set the program is built with.
IWidgetSet& WidgetSet();

// Timers are started through here, so that a test can refuse them: the starter set, or the widget
// set's own. Setting an empty starter restores the widget set's; the previous one is returned.
using TTimerStarter = std::function<std::unique_ptr<ITimer>(int intervalMs, std::function<void()> tick)>;
std::unique_ptr<ITimer> StartTimer(int intervalMs, std::function<void()> tick);
TTimerStarter SetTimerStarter(TTimerStarter starter);

} // namespace vcl::backend
