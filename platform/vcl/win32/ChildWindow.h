// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Geometry.h"
#include "vcl/Graphics.h"

namespace vcl {
class TControl;
}

namespace vcl::win32 {

class TWin32Form;

// A control's window on its form's client area: a standard control (STATIC, BUTTON, EDIT) or one of
// the backend's own classes. It keeps the control's place in layout pixels and puts its window there
// at the screen's density, shifted by the form's scrolling. Each later one lies above the ones made
// before it. The form passes on what the window reports (commands, owner drawing, colours).
class TChildWindow {
public:
    struct TKind {
        const wchar_t* WindowClass;
        DWORD Style;
        DWORD ExStyle = 0;
    };
    TChildWindow(const TControl& facade, const TKind& kind);
    virtual ~TChildWindow();
    TChildWindow(const TChildWindow&) = delete;
    TChildWindow& operator=(const TChildWindow&) = delete;

    HWND Window() const { return window_; }
    TWin32Form& Form() const { return form_; }
    const TControl& Facade() const { return facade_; }
    static TChildWindow* FromWindow(HWND window);

    TRect LayoutBounds() const { return bounds_; }
    void MoveTo(const TRect& bounds);
    // Puts the window where its bounds lie under the form's present scrolling.
    void Reposition();
    bool IsShown() const { return shown_; }
    void Show(bool shown);
    void ApplyFont(const TFont& font);
    bool TakesFocus() const;
    bool HasFocus() const;
    void TakeFocus();
    void Repaint();

    // The colour of the control's text and the font it is drawn in.
    COLORREF TextColor() const;
    HFONT FontHandle() const;

    // What the form passes on; nothing by default.
    virtual void Command(WORD notification);
    virtual bool DrawItem(const DRAWITEMSTRUCT& item);
    // Entering the control with Tab.
    virtual void EnteredByTab();

protected:
    // For the backend's own window classes: the window procedure that hands painting to Paint.
    static LRESULT CALLBACK OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Paint(HDC dc, const RECT& client);

private:
    const TControl& facade_;
    TWin32Form& form_;
    HWND window_ = nullptr;
    TRect bounds_;
    bool shown_ = true;
};

} // namespace vcl::win32
