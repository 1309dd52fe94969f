// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/Geometry.h"
#include "vcl/Graphics.h"
#include "vcl/TControl.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

namespace backend {
class IForm;
}

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// Where a form goes when it is first shown, by the names the layouts know.
// NOLINTBEGIN(readability-identifier-naming)
enum class TPosition {
    poDesigned,     // Left, Top as designed
    poScreenCenter, // centred on the primary screen
    poDesktopCenter // centred on the whole virtual desktop, by its width and height
};
// NOLINTEND(readability-identifier-naming)

// What assistive technology announces a form as.
enum class TFormRole { Window, Dialog };

// The order in which assistive technology reads a form's controls: as they are stacked (the order of
// the layout table), or row by row, top to bottom and left to right in each row.
enum class TReadingOrder { Stacking, Rows };

struct TFormDesign {
    std::string Name;
    std::string Caption;
    int Left = 0, Top = 0;     // the frame's top-left corner on the screen
    int Width = 0, Height = 0; // the outer size, frame included
    unsigned BorderIcons = biSystemMenu;
    TPosition Position = TPosition::poDesigned;
    TFont Font{};
    std::string ActiveControl = {}; // the control that has the focus at the first showing; empty: none
    TFormRole Role = TFormRole::Window;
    std::string DescribedBy = {}; // the controls, by name and space-separated, whose texts describe it
    TReadingOrder ReadingOrder = TReadingOrder::Stacking;
};

// A top-level window with a resizable frame. Its controls lie on its client area and keep their places
// when the window is resized; scroll bars appear once the client area is smaller than the controls.
//
// The first showing places the window: its frame's top-left corner at the designed or centred
// position, its outer size as designed, except that the client area never starts smaller than the
// controls. Closing the main form ends the program; closing any other only hides it.
class TForm {
public:
    explicit TForm(const TFormDesign& design);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const TFormDesign& Design() const { return design_; }
    const std::string& Name() const { return design_.Name; }

    // A hidden form comes up in front as the active window; a visible one is left as it is.
    void Show();
    void Hide();
    bool Visible() const;
    bool Minimized() const;

    // Makes a control of type T on the client area, above those made before it.
    template <class T, class... TArgs> T& CreateControl(std::string name, TArgs&&... args) {
        auto control = std::make_unique<T>(*this, std::move(name), std::forward<TArgs>(args)...);
        T& made = *control;
        Adopt(std::move(control));
        return made;
    }
    // In creation order, which is the stacking order, bottom first.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    TControl* FindControl(std::string_view name) const;
    template <class T> T* FindControlAs(std::string_view name) const { return dynamic_cast<T*>(FindControl(name)); }

    // Links the controls that can take the focus into the tab sequence in the order given.
    void SetTabOrder(const std::vector<TControl*>& order);

    // The area that the controls cover, measured from the client area's top-left corner.
    TSize ControlsExtent() const;
    // Outer, on the screen, as the window system reports it.
    TRect BoundsRect() const;

    // Brings the next (step +1) or previous (-1) visible form of the program to the front, in the order
    // they were created, as F6 and Shift+F6 do.
    void BringUpNextForm(int step);

    // What the backend reports of the window.
    void CloseRequested();     // the user closed it; the backend has hidden it
    void MinimizedChanged();   // it was minimised or restored
    void FirstFrameOnScreen(); // its first frame has been drawn on the screen

    // For backends and their tests only.
    backend::IForm& Handle() const { return *handle_; }

private:
    void Adopt(std::unique_ptr<TControl> control);

    TFormDesign design_;
    std::unique_ptr<backend::IForm> handle_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

} // namespace vcl
