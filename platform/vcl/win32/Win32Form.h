// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/backend/WidgetSet.h"

#include <string>
#include <vector>

namespace vcl {
class TForm;
struct TFormDesign;
} // namespace vcl

namespace vcl::win32 {

class TChildWindow;

// A form's top-level window. It is owned by the program's application window, which alone has the
// task-bar entry, so the forms stack freely among themselves and go with it when it is minimised.
// Its outer size is the designed one with Windows' own frame; scroll bars appear once the client area
// is smaller than the controls. Its window and its controls' windows are made together, at its first
// showing or when it is readied in the background, whichever comes first; until then it keeps its
// caption and its controls keep what they are given.
class TWin32Form : public backend::IForm {
public:
    TWin32Form(TForm& facade, HWND owner);
    ~TWin32Form() override;

    // The form's window, made now with its controls' if it is not made yet.
    HWND Window();
    // The window if it is made already, or null.
    HWND ExistingWindow() const { return window_; }
    // Makes the form's window and its controls' windows, unless they are made already.
    void Realize();
    // Controls register as they are made and go as they are destroyed.
    void AdoptControl(TChildWindow& control);
    void ForgetControl(TChildWindow& control);
    TForm& Facade() const { return facade_; }
    // The form whose window this is, or null.
    static TWin32Form* FromWindow(HWND window);

    void SetCaption(std::string_view caption) override;
    void Show(bool activate) override;
    void Hide() override;
    bool Visible() const override;
    bool Minimized() const override;
    void BringToFront() override;
    TRect OuterBounds() const override;
    void SetTaskBarEntry(bool own) override;
    void PrepareInBackground() override;
    void LinkTabOrder(const std::vector<TControl*>& order) override;

    // How far the client area is scrolled, in device pixels.
    POINT ScrollOffset() const { return scrolled_; }
    // A control was moved, shown or hidden: the scroll bars follow.
    void ControlsChanged();
    // The keys the form handles itself before the focused control sees them (Tab, Shift+Tab, Enter on
    // a button, Left and Right on a button, F6, Alt and a prompt's underlined character); true when
    // handled.
    bool HandleKey(const MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK RealizeWhenIdle(HWND, UINT, UINT_PTR timer, DWORD);
    void StopIdleTimer();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceForFirstShowing();
    RECT FirstPlace() const;
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);
    void ScrollTo(POINT offset);
    void MoveFocus(int step);
    bool FocusByAccelerator(wchar_t key);
    void ActivateNextForm();
    bool IsMainForm() const;

    TForm& facade_;
    HWND owner_;
    HWND window_ = nullptr;
    std::wstring caption_;
    // In the order they were made, which is their stacking from the bottom up.
    std::vector<TChildWindow*> controls_;
    std::vector<TChildWindow*> tabOrder_;
    HWND lastFocus_ = nullptr;
    UINT_PTR idleTimer_ = 0;
    POINT scrolled_{0, 0};
    bool placed_ = false;
    bool drawn_ = false;
    bool updatingScrollBars_ = false;
};

} // namespace vcl::win32
