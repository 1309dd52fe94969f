// SPDX-License-Identifier: GPL-3.0-or-later

#include "Win32Button.h"

#include "Utf16.h"
#include "vcl/TButton.h"

namespace vcl::win32 {

TWin32Button::TWin32Button(TButton& facade)
    : TControlHandle(facade, {L"BUTTON", WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON}), facade_(facade) {}

void TWin32Button::SetCaption(std::string_view caption) {
    ApplyText(Widen(caption));
}

void TWin32Button::SetFont(const TFont& font) {
    ApplyFont(font);
    // With BS_OWNERDRAW the system sends WM_DRAWITEM to the form, which passes it to DrawItem.
    // Before the window is made, the type is kept for its creation.
    const DWORD type = font.Color == clWindowText ? BS_PUSHBUTTON : BS_OWNERDRAW;
    // Button types are values in one field, not separate flags, so the whole field is replaced.
    SetStyleBits(BS_TYPEMASK, type);
    Repaint();
}

void TWin32Button::Command(WORD notification) {
    if (notification == BN_CLICKED) {
        facade_.Click();
    }
}

bool TWin32Button::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    // The window still holds the caption of an owner-drawn button, though the system no longer
    // draws it.
    const std::wstring caption = WindowText();
    RECT text = item.rcItem;
    if (pressed) {
        // The caption moves with the pushed face.
        OffsetRect(&text, 1, 1);
    }
    HGDIOBJ previous = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor());
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context is lent by the system, so its former font is put back.
    SelectObject(dc, previous);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
    // True tells the form that the item is drawn, so default handling is skipped.
    return true;
}

} // namespace vcl::win32
