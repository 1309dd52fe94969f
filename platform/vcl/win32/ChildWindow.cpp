// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildWindow.h"

#include "Fonts.h"
#include "Scaling.h"
#include "Win32Form.h"
#include "vcl/TControl.h"
#include "vcl/TForm.h"

#include <unordered_map>
#include <utility>

namespace vcl::win32 {
namespace {

// The controls by their windows. Kept here rather than in each window's user data, which under Wine
// would cost a request to its server for every control.
std::unordered_map<HWND, TChildWindow*>& Controls() {
    static std::unordered_map<HWND, TChildWindow*> controls;
    return controls;
}

} // namespace

TChildWindow::TChildWindow(const TControl& facade, const TKind& kind)
    : facade_(facade), form_(static_cast<TWin32Form&>(facade.Form().Handle())), windowClass_(kind.WindowClass),
      style_(WS_CHILD | kind.Style), exStyle_(kind.ExStyle) {
    // The form keeps the controls in the order they are constructed, which decides their stacking.
    // No window can be made here: Create ends in the virtual WindowCreated, which would not reach
    // the derived class from this constructor.
    form_.AdoptControl(*this);
}

TChildWindow::~TChildWindow() {
    // Leaving the form first takes the control out of its creation list and tab order.
    form_.ForgetControl(*this);
    if (window_) {
        // The entry goes before the window does, so that messages sent during DestroyWindow find
        // no control in FromWindow instead of one half destroyed.
        Controls().erase(window_);
        DestroyWindow(window_);
    }
}

HWND TChildWindow::Window() const {
    if (!window_) {
        // Realize makes the form's window and then those of its adopted controls, and so sets
        // window_ through CreateWindowNow. If the form's window exists already, Realize returns
        // early: between construction and JoinMadeForm the result is then null.
        form_.Realize();
    }
    return window_;
}

TChildWindow* TChildWindow::FromWindow(HWND window) {
    const auto found = Controls().find(window);
    return found == Controls().end() ? nullptr : found->second;
}

void TChildWindow::CreateWindowNow() {
    // An empty pending text counts as none set, so TextAtCreation is asked. The exchange empties
    // the stored copy, since from here on the window holds the text.
    Create(pendingText_.empty() ? TextAtCreation() : std::exchange(pendingText_, {}));
}

void TChildWindow::JoinMadeForm() {
    // Without a form window there is nothing to attach to; the control waits for Realize to call
    // CreateWindowNow.
    if (!form_.ExistingWindow()) {
        return;
    }
    Create(std::exchange(pendingText_, {}));
    // A new child window goes beneath its siblings; the layouts stack each control above those before.
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TChildWindow::Create(const std::wstring& text) {
    const RECT device = TScaling::ToDevice(bounds_);
    // Bounds are kept unscrolled, so the offset, in device pixels, comes off after scaling. At 120
    // dpi a Left of 100 becomes 125, and with the form scrolled by 40 the window is put at 85.
    const POINT scrolled = form_.ScrollOffset();
    window_ = CreateWindowExW(exStyle_, windowClass_, text.c_str(), style_ | (shown_ ? WS_VISIBLE : 0),
                              device.left - scrolled.x, device.top - scrolled.y, device.right - device.left,
                              device.bottom - device.top, form_.ExistingWindow(), nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    // The window is entered once CreateWindowExW has returned, so messages sent during creation
    // find no control. WindowCreated comes last, when the font is set and FromWindow works.
    Controls()[window_] = this;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    WindowCreated();
}

void TChildWindow::MoveTo(const TRect& bounds) {
    bounds_ = bounds;
    Reposition();
    // The form works out its scroll range again from the controls' extent, once it has been
    // placed.
    form_.ControlsChanged();
}

void TChildWindow::Reposition() {
    if (!window_) {
        return;
    }
    const RECT device = TScaling::ToDevice(bounds_);
    const POINT scrolled = form_.ScrollOffset();
    MoveWindow(window_, device.left - scrolled.x, device.top - scrolled.y, device.right - device.left,
               device.bottom - device.top, TRUE);
}

void TChildWindow::Show(bool shown) {
    shown_ = shown;
    if (window_) {
        ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
    }
    form_.ControlsChanged();
}

// Nothing is kept when there is no window yet: Create takes the font from the facade through
// FontHandle.
void TChildWindow::ApplyFont(const TFont& font) {
    if (window_) {
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(TFonts::Get(font)), TRUE);
    }
}

void TChildWindow::ApplyText(std::wstring text) {
    if (window_) {
        SetWindowTextW(window_, text.c_str());
    } else {
        pendingText_ = std::move(text);
    }
}

// The window keeps its own visibility, which Show sets; it may lie on a form not yet shown.
void TChildWindow::SetStyleBits(DWORD mask, DWORD bits) {
    // Style leaves WS_VISIBLE out, so it is read here separately and put back below; otherwise
    // changing the style of a shown control would clear its visible bit.
    const DWORD visible = window_ ? DWORD(GetWindowLongW(window_, GWL_STYLE)) & WS_VISIBLE : 0;
    // Bits outside the mask are added too and never cleared, so callers should pass bits that lie
    // within it.
    style_ = (Style() & ~mask) | (bits & ~DWORD(WS_VISIBLE));
    if (window_) {
        SetWindowLongW(window_, GWL_STYLE, LONG(style_ | visible));
    }
}

DWORD TChildWindow::Style() const {
    // Once made, the window itself is asked, so changes made to its style elsewhere are not lost
    // when SetStyleBits writes it back.
    return window_ ? DWORD(GetWindowLongW(window_, GWL_STYLE)) & ~DWORD(WS_VISIBLE) : style_;
}

std::wstring TChildWindow::WindowText() const {
    if (!window_) {
        return pendingText_;
    }
    const int length = GetWindowTextLengthW(window_);
    // GetWindowTextW writes a terminating null, hence the extra character; its return value then
    // trims the string. "Open" gives length 4, a buffer of 5 and a text of 4. The reported length
    // may exceed the real one, which the trimming also covers.
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window_, text.data(), length + 1)));
    return text;
}

std::wstring TChildWindow::TextAtCreation() {
    return {};
}

void TChildWindow::WindowCreated() {}

bool TChildWindow::TakesFocus() const {
    // The tab-stop bit alone decides, so this answers before the window is made as well.
    return (Style() & WS_TABSTOP) != 0;
}

bool TChildWindow::HasFocus() const {
    return window_ && GetFocus() == window_;
}

void TChildWindow::TakeFocus() {
    if (TakesFocus()) {
        // Window() may make the whole form's windows here, as SetFocus needs a real one.
        SetFocus(Window());
    }
}

void TChildWindow::Repaint() {
    if (window_) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

COLORREF TChildWindow::TextColor() const {
    return TFonts::TextColor(facade_.Font());
}

HFONT TChildWindow::FontHandle() const {
    return TFonts::Get(facade_.Font());
}

void TChildWindow::Command(WORD) {}

bool TChildWindow::DrawItem(const DRAWITEMSTRUCT&) {
    // False makes the form leave WM_DRAWITEM to the default procedure.
    return false;
}

void TChildWindow::EnteredByTab() {}

void TChildWindow::Paint(HDC, const RECT&) {}

LRESULT CALLBACK TChildWindow::OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TChildWindow* self = FromWindow(window);
    switch (message) {
    case WM_ERASEBKGND:
        // The form's background shows through: these controls draw only their text.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a control: they validate the area, and without
        // them WM_PAINT would keep coming back.
        HDC dc = BeginPaint(window, &paint);
        if (self) {
            RECT client;
            GetClientRect(window, &client);
            self->Paint(dc, client);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCHITTEST:
        // Clicks go through to what lies beneath, as on a label drawn by its form.
        return HTTRANSPARENT;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace vcl::win32
