// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32CheckBox.h"

#include "Scaling.h"
#include "Utf16.h"
#include "lmd/TLMDCheckBox.h"

#include <algorithm>

namespace lmd::win32 {
namespace {

// The box and its caption lie this far in from the control's left edge, as the layouts draw them.
constexpr int BoxInsetLayout = 1;

int BoxInset() {
    return vcl::win32::TScaling::ToDevice(BoxInsetLayout);
}

WNDPROC& SystemProcedure() {
    static WNDPROC procedure = nullptr;
    return procedure;
}

} // namespace

TWin32CheckBox::TWin32CheckBox(TLMDCheckBox& facade)
    : TControlHandle(facade, {L"BUTTON", WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX | BS_TOP | BS_LEFT}),
      facade_(facade) {}

// The system draws its check box at the left edge of the client area, and draws it there at once on
// every change of state or focus. So the column left of the box is made the window's frame: the
// system's drawing all lands one column in, and the column is filled with the form's background.
// A click on it counts as one on the control, whose every point toggles it.
LRESULT CALLBACK TWin32CheckBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE: {
        // The first rectangle, for either form of the message, is the window's, to be made its client area.
        auto* area = reinterpret_cast<RECT*>(lParam);
        area->left = std::min(area->left + BoxInset(), area->right);
        return 0;
    }
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(window);
        RECT outer{};
        GetWindowRect(window, &outer);
        const RECT column{0, 0, std::min(BoxInset(), int(outer.right - outer.left)), outer.bottom - outer.top};
        FillRect(dc, &column, GetSysColorBrush(COLOR_BTNFACE));
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        break;
    }
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL) {
        // A point on the frame's column, taken as the nearest in the client area.
        const auto x = short(LOWORD(lParam));
        lParam = MAKELPARAM(std::max<short>(x, 0), HIWORD(lParam));
    }
    return CallWindowProcW(SystemProcedure(), window, message, wParam, lParam);
}

void TWin32CheckBox::SetCaption(std::string_view caption) {
    ApplyText(vcl::win32::Widen(caption));
}

bool TWin32CheckBox::Checked() const {
    if (!ExistingWindow()) {
        return checked_;
    }
    return SendMessageW(ExistingWindow(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWin32CheckBox::SetChecked(bool checked) {
    checked_ = checked;
    if (ExistingWindow()) {
        SendMessageW(ExistingWindow(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void TWin32CheckBox::WindowCreated() {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(ExistingWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWin32CheckBox::Procedure)));
    SystemProcedure() = previous;
    SetWindowPos(ExistingWindow(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (checked_) {
        SendMessageW(ExistingWindow(), BM_SETCHECK, BST_CHECKED, 0);
    }
}

// The system has toggled the box already.
void TWin32CheckBox::Command(WORD notification) {
    if (notification == BN_CLICKED) {
        facade_.Toggled();
    }
}

} // namespace lmd::win32
