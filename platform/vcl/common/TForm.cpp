// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TForm.h"

#include "vcl/TApplication.h"
#include "vcl/backend/WidgetSet.h"

#include <algorithm>
#include <cstddef>

namespace vcl {

// Joins a backend window to the controls placed on it and passes the window's events on to the
// application. Close, minimise and first-frame reports go further only from the application's main
// form; from other forms they are dropped. The backend receives this form while it is still being
// built: design_ can already be read, but controls_ is not yet constructed.
TForm::TForm(const TFormDesign& design) : design_(design), handle_(backend::WidgetSet().CreateForm(*this)) {}

TForm::~TForm() {
    if (Application) {
        // The application's DestroyForms deletes the last form until its list is empty; that loop
        // ends because this call removes the form.
        Application->Forget(this);
    }
    // The controls' handles lie on the form's window and go before it.
    controls_.clear();
}

void TForm::Show() {
    // A visible form is left exactly as it is: neither raised nor activated.
    if (!handle_->Visible()) {
        handle_->Show(true);
    }
}

void TForm::Hide() {
    handle_->Hide();
}

bool TForm::Visible() const {
    return handle_->Visible();
}

bool TForm::Minimized() const {
    return handle_->Minimized();
}

void TForm::Adopt(std::unique_ptr<TControl> control) {
    controls_.push_back(std::move(control));
}

TControl* TForm::FindControl(std::string_view name) const {
    const auto found =
        std::find_if(controls_.begin(), controls_.end(),
                     [name](const std::unique_ptr<TControl>& control) { return control->Name() == name; });
    return found == controls_.end() ? nullptr : found->get();
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
    std::vector<TControl*> stops;
    // CanFocus is asked once, here, so a later change needs another call to alter the sequence.
    std::copy_if(order.begin(), order.end(), std::back_inserter(stops),
                 [](const TControl* control) { return control->CanFocus(); });
    handle_->LinkTabOrder(stops);
}

TSize TForm::ControlsExtent() const {
    TSize extent;
    for (const std::unique_ptr<TControl>& control : controls_) {
        if (control->Visible()) {
            const TRect bounds = control->BoundsRect();
            // Each axis is tracked separately: controls ending at (100, 40) and (60, 90) give 100
            // by 90.
            extent.Width = std::max(extent.Width, bounds.Right());
            extent.Height = std::max(extent.Height, bounds.Bottom());
        }
    }
    return extent;
}

TRect TForm::BoundsRect() const {
    return handle_->OuterBounds();
}

void TForm::BringUpNextForm(int step) {
    if (!Application) {
        return;
    }
    std::vector<TForm*> visible;
    for (TForm* form : Application->Forms()) {
        if (form->Visible() && !form->Minimized()) {
            visible.push_back(form);
        }
    }
    const auto here = std::find(visible.begin(), visible.end(), this);
    if (here == visible.end() || visible.size() < 2) {
        return;
    }
    const auto count = std::ptrdiff_t(visible.size());
    // Adding count keeps the index from going negative: with three forms, step -1 from the first
    // gives (0 - 1 + 3) % 3 = 2, the last.
    visible[std::size_t(((here - visible.begin()) + step + count) % count)]->handle_->BringToFront();
}

void TForm::CloseRequested() {
    if (Application && Application->MainForm() == this) {
        Application->MainFormClosed();
    }
}

void TForm::MinimizedChanged() {
    if (Application && Application->MainForm() == this) {
        Application->MainFormMinimizedChanged();
    }
}

void TForm::FirstFrameOnScreen() {
    if (Application && Application->MainForm() == this) {
        Application->MainFormDrawn();
    }
}

} // namespace vcl
