// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/Geometry.h"
#include "vcl/Graphics.h"

#include <string>

namespace vcl {
class TControl;
}

namespace vcl::win32 {

class TWin32Form;

// A control's window on its form's client area: a standard control (STATIC, BUTTON, EDIT) or one of
// the backend's own classes. It keeps the control's place in layout pixels and puts its window there
// at the screen's density, shifted by the form's scrolling. Each later one lies above the ones made
// before it. The form passes on what the window reports (commands, owner drawing, colours).
//
// The window itself is made with its form's (see TWin32Form::Realize), at its final place, with its
// text, style and visibility in the one call: until then the control keeps what it is given and
// answers from that.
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

    // The control's window, made now with its form's if it is not made yet.
    HWND Window() const;
    // The window if it is made already, or null.
    HWND ExistingWindow() const { return window_; }
    TWin32Form& Form() const { return form_; }
    const TControl& Facade() const { return facade_; }
    static TChildWindow* FromWindow(HWND window);
    // Makes the window as the control stands now; the form calls it once, with its own window made.
    void CreateWindowNow();
    // A control made on a form whose window is made already gets its own window at once, above the
    // ones before it.
    void JoinMadeForm();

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
    // The window's text: set on the window, or kept for its making.
    void ApplyText(std::wstring text);
    // The bits of the window's style under the mask, replaced.
    void SetStyleBits(DWORD mask, DWORD bits);
    DWORD Style() const;
    // The window's text, or what it is to be made with.
    std::wstring WindowText() const;
    // The text the window is to be made with, where none was set (a drawn label's).
    virtual std::wstring TextAtCreation();
    // What a kind sets on its window once it is made (limits, check states).
    virtual void WindowCreated();

private:
    void Create(const std::wstring& text);

    const TControl& facade_;
    TWin32Form& form_;
    HWND window_ = nullptr;
    const wchar_t* windowClass_;
    DWORD style_;
    DWORD exStyle_;
    std::wstring pendingText_;
    TRect bounds_;
    bool shown_ = true;
};

} // namespace vcl::win32
