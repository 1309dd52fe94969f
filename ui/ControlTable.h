// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lmd/InformationKinds.h"
#include "vcl/Geometry.h"
#include "vcl/Graphics.h"
#include "vcl/TButton.h"
#include "vcl/TControl.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace ui {

// The kinds of control a window is made of, each with the settings that only that kind has.

struct TStaticTextKind { // vcl::TStaticText
    vcl::TAlignment Alignment = vcl::TAlignment::taLeftJustify;
    bool AutoSize = false;              // sized to its text rather than fixed at its geometry
    const char* FocusControl = nullptr; // the control in the same table it names to assistive technology
};
struct TLabelKind {};             // vcl::TLabel
struct TEditKind {};              // vcl::TEdit
struct TButtonKind {};            // vcl::TButton
struct TLMDCheckBoxKind {};       // lmd::TLMDCheckBox
struct TLMDRadioGroupKind {};     // lmd::TLMDRadioGroup, a captioned frame without buttons of its own
struct TLMDLabelKind {};          // lmd::TLMDLabel
struct TLMDInformationLabelKind { // lmd::TLMDInformationLabel
    lmd::TInformationKind Info;
    bool UseStandardCaption = true;
    int InsertTabs = 1;
    int InsertColon = -1;
    std::uint64_t DividerValue = 0;
    std::string DateTimeFormat = {}; // empty: the label's own
};

using TControlKind = std::variant<TStaticTextKind, TLabelKind, TEditKind, TButtonKind, TLMDCheckBoxKind,
                                  TLMDRadioGroupKind, TLMDLabelKind, TLMDInformationLabelKind>;

// The control as the type a form's member holds; a control of another type is a programming error
// and throws.
template <class T> T& ControlAs(vcl::TControl& control) {
    auto* typed = dynamic_cast<T*>(&control);
    if (!typed) {
        throw std::logic_error("control of another type: " + control.Name());
    }
    return *typed;
}

// The member of the form that holds a control: a pointer member, or one element of an array of
// them. None: the form keeps no member for it.
class TField {
public:
    TField() = default;
    template <class Form, class Control>
    TField(Control* Form::*member)
        : assign_([member](vcl::TForm& form, vcl::TControl& control) {
              static_cast<Form&>(form).*member = &ControlAs<Control>(control);
          }) {}
    template <class Form, class Control, std::size_t N>
    TField(std::array<Control*, N> Form::*member, std::size_t index)
        : assign_([member, index](vcl::TForm& form, vcl::TControl& control) {
              (static_cast<Form&>(form).*member).at(index) = &ControlAs<Control>(control);
          }) {}

    void Assign(vcl::TForm& form, vcl::TControl& control) const {
        if (assign_) {
            assign_(form, control);
        }
    }

private:
    std::function<void(vcl::TForm&, vcl::TControl&)> assign_;
};

// The form's handler of a button's click. None: a click does nothing.
class TClickHandler {
public:
    TClickHandler() = default;
    template <class Form>
    TClickHandler(void (Form::*handler)())
        : connect_([handler](vcl::TForm& form, vcl::TButton& button) {
              button.OnClick = [&form, handler] { (static_cast<Form&>(form).*handler)(); };
          }) {}

    void Connect(vcl::TForm& form, vcl::TControl& control) const {
        if (connect_) {
            connect_(form, ControlAs<vcl::TButton>(control));
        }
    }

private:
    std::function<void(vcl::TForm&, vcl::TButton&)> connect_;
};

// One row of a window's layout table.
struct TControlRow {
    std::string Name;
    TControlKind Kind;
    vcl::TRect Geometry; // within the client area
    std::string Text = {};
    std::optional<vcl::TFont> Font = std::nullopt; // none: the window's font
    int TabOrder = -1; // place in the tab sequence; -1: after the numbered ones, in table order
    TField Field = {}; // the form's member that holds the control
    TClickHandler OnClick = {};
};

// A window's controls, in creation order.
using TControlTable = std::vector<TControlRow>;

// Creates the table's controls on the form's client area in table order (so later rows lie above
// earlier ones), stores them in the form's members, connects their handlers, gives each static
// text its focus control and links those that take the focus into a tab sequence by their TabOrder.
void BuildControls(vcl::TForm& form, const TControlTable& table);

} // namespace ui
