// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildWindow.h"

#include <memory>
#include <utility>

namespace vcl::win32 {

// The control operations every handle shares, over its child window, for each kind of handle the
// backend interface names.
template <class TInterface> class TControlHandle : public TInterface, public TChildWindow {
public:
    TRect Bounds() const override { return LayoutBounds(); }
    void SetBounds(const TRect& bounds) override { MoveTo(bounds); }
    bool Visible() const override { return IsShown(); }
    void SetVisible(bool visible) override { Show(visible); }
    void SetFont(const TFont& font) override { ApplyFont(font); }
    bool CanFocus() const override { return TakesFocus(); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }
    void Invalidate() override { Repaint(); }

protected:
    using TChildWindow::TChildWindow;
};

// A control's handle, with its window made at once if its form's is made already.
template <class THandle, class... TArgs> std::unique_ptr<THandle> MakeControl(TArgs&&... args) {
    auto handle = std::make_unique<THandle>(std::forward<TArgs>(args)...);
    handle->JoinMadeForm();
    return handle;
}

} // namespace vcl::win32
