// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Win32.h"
#include "vcl/backend/WidgetSet.h"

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
// is smaller than the controls.
class TWin32Form : public backend::IForm {
public:
    TWin32Form(TForm& facade, HWND owner);
    ~TWin32Form() override;

    HWND Window() const { return window_; }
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
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceForFirstShowing();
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
    std::vector<TChildWindow*> tabOrder_;
    HWND lastFocus_ = nullptr;
    POINT scrolled_{0, 0};
    bool placed_ = false;
    bool drawn_ = false;
    bool updatingScrollBars_ = false;
};

} // namespace vcl::win32
