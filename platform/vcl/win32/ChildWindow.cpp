// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildWindow.h"

#include "Fonts.h"
#include "Scaling.h"
#include "Win32Form.h"
#include "vcl/TControl.h"
#include "vcl/TForm.h"

namespace vcl::win32 {

TChildWindow::TChildWindow(const TControl& facade, const TKind& kind)
    : facade_(facade), form_(static_cast<TWin32Form&>(facade.Form().Handle())) {
    window_ = CreateWindowExW(kind.ExStyle, kind.WindowClass, L"", WS_CHILD | WS_VISIBLE | kind.Style, 0, 0, 0, 0,
                              form_.Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // A new child window goes beneath its siblings; the layouts stack each control above those before.
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyFont(facade.Font());
}

TChildWindow::~TChildWindow() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

TChildWindow* TChildWindow::FromWindow(HWND window) {
    return window ? reinterpret_cast<TChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

void TChildWindow::MoveTo(const TRect& bounds) {
    bounds_ = bounds;
    Reposition();
    form_.ControlsChanged();
}

void TChildWindow::Reposition() {
    const RECT device = TScaling::ToDevice(bounds_);
    const POINT scrolled = form_.ScrollOffset();
    MoveWindow(window_, device.left - scrolled.x, device.top - scrolled.y, device.right - device.left,
               device.bottom - device.top, TRUE);
}

void TChildWindow::Show(bool shown) {
    shown_ = shown;
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
    form_.ControlsChanged();
}

void TChildWindow::ApplyFont(const TFont& font) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(TFonts::Get(font)), TRUE);
}

bool TChildWindow::TakesFocus() const {
    return (GetWindowLongW(window_, GWL_STYLE) & WS_TABSTOP) != 0;
}

bool TChildWindow::HasFocus() const {
    return GetFocus() == window_;
}

void TChildWindow::TakeFocus() {
    if (TakesFocus()) {
        SetFocus(window_);
    }
}

void TChildWindow::Repaint() {
    InvalidateRect(window_, nullptr, TRUE);
}

COLORREF TChildWindow::TextColor() const {
    return TFonts::TextColor(facade_.Font());
}

HFONT TChildWindow::FontHandle() const {
    return TFonts::Get(facade_.Font());
}

void TChildWindow::Command(WORD) {}

bool TChildWindow::DrawItem(const DRAWITEMSTRUCT&) {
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
