// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32Label.h"

#include "TextMeasure.h"
#include "Utf16.h"
#include "Win32Form.h"
#include "vcl/TTextControl.h"

namespace vcl::win32 {
namespace {

const wchar_t* LabelClass(WNDPROC procedure) {
    static const wchar_t* const name = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = L"TStelvarLabel";
        RegisterClassExW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

// What a window of the system's STATIC class answers when oleacc asks which standard class a window
// stands for (65536 + its index among them).
constexpr LRESULT StaticClassIndex = 65536 + 3;

} // namespace

// Oleacc gives a window of a class it does not know the proxy of the standard class it says it stands
// for: a label is read as the system's static text is, its role static text and its name the window
// text without its accelerator mark.
LRESULT CALLBACK TWin32Label::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT && LONG(DWORD(lParam)) == OBJID_QUERYCLASSNAMEIDX) {
        return StaticClassIndex;
    }
    return OwnClassProcedure(window, message, wParam, lParam);
}

// Not clipped by the labels above it, and painted after what lies beneath: overlapping labels both
// show their text.
TWin32Label::TWin32Label(TTextControl& facade, TFlow flow)
    : TControlHandle(facade, {LabelClass(Procedure), 0, WS_EX_TRANSPARENT}), facade_(facade), flow_(flow) {}

UINT TWin32Label::Flags() const {
    // DrawText's tab stops lie every eight average character widths, as the labels' do.
    const UINT common = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    return flow_ == TFlow::SingleLine ? common | DT_SINGLELINE : common;
}

void TWin32Label::CaptionChanged() {
    TextChanged();
}

void TWin32Label::TextChanged() {
    Invalidate();
}

TSize TWin32Label::CaptionExtent() const {
    return MeasureText(Widen(facade_.DisplayText()), FontHandle(), Flags());
}

// The form repaints its background under the label first, then every label over that place.
void TWin32Label::Invalidate() {
    if (!ExistingWindow()) {
        return;
    }
    RECT area{};
    GetWindowRect(Window(), &area);
    MapWindowPoints(nullptr, Form().Window(), reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(Form().Window(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Made with the text it first draws, so that its first paint sets nothing.
std::wstring TWin32Label::TextAtCreation() {
    lastDrawn_ = Widen(facade_.DisplayText());
    return lastDrawn_;
}

void TWin32Label::Paint(HDC dc, const RECT& client) {
    std::wstring text = Widen(facade_.DisplayText());
    HGDIOBJ previous = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor());
    RECT bounds = client;
    DrawTextW(dc, text.c_str(), int(text.size()), &bounds, Flags());
    SelectObject(dc, previous);
    if (text != lastDrawn_) {
        lastDrawn_ = std::move(text);
        SetWindowTextW(Window(), lastDrawn_.c_str());
    }
}

} // namespace vcl::win32
