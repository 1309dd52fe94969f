// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/Geometry.h"
#include "vcl/Graphics.h"

#include <memory>
#include <optional>
#include <string>

namespace vcl {

class TForm;
namespace backend {
class IControl;
}

// A control of a form, owned by it and lying on its client area. It knows no toolkit: what it
// shows and how it takes input is its handle's, made by the backend the program is built with.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The name the form's table gives it ("LMDCheckBox7").
    const std::string& Name() const { return name_; }
    TForm& Form() const { return form_; }

    // Within the client area.
    TRect BoundsRect() const;
    void SetBoundsRect(const TRect& bounds);

    bool Visible() const;
    void SetVisible(bool visible);

    // The form's font until one is set.
    const TFont& Font() const;
    void SetFont(const TFont& font);

    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // For backends and their tests only.
    backend::IControl& Handle() const { return *handle_; }

protected:
    TControl(TForm& form, std::string name);
    // Each kind of control gives its handle once, in its constructor.
    void Attach(std::unique_ptr<backend::IControl> handle);

private:
    TForm& form_;
    std::string name_;
    std::optional<TFont> font_;
    std::unique_ptr<backend::IControl> handle_;
};

} // namespace vcl
