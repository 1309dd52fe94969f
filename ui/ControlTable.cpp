// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"

#include "lmd/TLMDCheckBox.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TLMDLabel.h"
#include "lmd/TLMDRadioGroup.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TLabel.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ui {

namespace {

// Name, place and font come first, so that a control that sizes itself measures with its own font
// once it is given its text.
template <class T, class... TArgs> T& Place(vcl::TForm& form, const TControlRow& row, TArgs&&... args) {
    // The extra arguments go to CreateControl after the name, for controls that need more than a
    // name to be made, such as the information label with its Info.
    T& control = form.CreateControl<T>(row.Name, std::forward<TArgs>(args)...);
    control.SetBoundsRect(row.Geometry);
    // A row without a font leaves the control with the one it had on creation.
    if (row.Font) {
        control.SetFont(*row.Font);
    }
    return control;
}

// The Make overloads are chosen by the type of the row's kind, so a kind added to the variant
// needs an overload here or BuildControls will not compile.
vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TStaticTextKind& kind) {
    auto& text = Place<vcl::TStaticText>(form, row);
    text.SetAlignment(kind.Alignment);
    text.SetCaption(row.Text);
    // Comes last, so that any measuring it sets off finds the final font, bounds and caption.
    text.SetAutoSize(kind.AutoSize);
    return text;
}

vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TLabelKind&) {
    auto& label = Place<vcl::TLabel>(form, row);
    label.SetCaption(row.Text);
    return label;
}

// The row's text becomes the content of the edit, not a caption.
vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TEditKind&) {
    auto& edit = Place<vcl::TEdit>(form, row);
    edit.SetText(row.Text);
    return edit;
}

vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TButtonKind&) {
    auto& button = Place<vcl::TButton>(form, row);
    button.SetCaption(row.Text);
    return button;
}

vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TLMDCheckBoxKind&) {
    auto& box = Place<lmd::TLMDCheckBox>(form, row);
    box.SetCaption(row.Text);
    return box;
}

vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TLMDRadioGroupKind&) {
    auto& group = Place<lmd::TLMDRadioGroup>(form, row);
    group.SetCaption(row.Text);
    return group;
}

vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TLMDLabelKind&) {
    auto& label = Place<lmd::TLMDLabel>(form, row);
    label.SetCaption(row.Text);
    return label;
}

// The row's Text is not read for this kind; what sets the label up comes from the kind itself.
vcl::TControl& Make(vcl::TForm& form, const TControlRow& row, const TLMDInformationLabelKind& kind) {
    auto& label = Place<lmd::TLMDInformationLabel>(form, row, kind.Info);
    label.SetUseStandardCaption(kind.UseStandardCaption);
    label.SetInsertTabs(kind.InsertTabs);
    label.SetInsertColon(kind.InsertColon);
    label.SetDividerValue(kind.DividerValue);
    // An empty format means the label keeps the format it already has.
    if (!kind.DateTimeFormat.empty()) {
        label.SetDateTimeFormat(kind.DateTimeFormat);
    }
    return label;
}

// The control of the row named name; a name that is not in the table is a programming error and throws.
vcl::TControl& Named(const TControlTable& table, const std::vector<vcl::TControl*>& controls, const char* name) {
    // Relies on controls[i] having been made from table[i], so both must have the same length and
    // order. If a name occurs twice, the first row wins.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Name == name) {
            return *controls[i];
        }
    }
    throw std::logic_error(std::string("control not in the table: ") + name);
}

// Runs once the whole table is built, because a static text may point at a control in a later row,
// such as a caption in row 0 for an edit in row 1.
void LinkFocusControls(const TControlTable& table, const std::vector<vcl::TControl*>& controls) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto* kind = std::get_if<TStaticTextKind>(&table[i].Kind);
        if (kind && kind->FocusControl) {
            ControlAs<vcl::TStaticText>(*controls[i]).SetFocusControl(&Named(table, controls, kind->FocusControl));
        }
    }
}

// Sorts row indices rather than the controls, so table and controls stay paired. With TabOrder
// values 2, -1, 0, -1 the sequence is rows 2, 0, 1, 3.
void LinkTabOrder(vcl::TForm& form, const TControlTable& table, const std::vector<vcl::TControl*>& controls) {
    std::vector<std::size_t> order(table.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    auto place = [&](std::size_t i) {
        // A negative TabOrder counts as the largest int, which puts the row after the numbered
        // ones instead of leaving it out.
        return table[i].TabOrder < 0 ? std::numeric_limits<int>::max() : table[i].TabOrder;
    };
    // The sort must be stable: rows with equal places, including the negative ones, keep their
    // table order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    std::vector<vcl::TControl*> sequence;
    sequence.reserve(order.size());
    for (std::size_t i : order) {
        sequence.push_back(controls[i]);
    }
    form.SetTabOrder(sequence);
}

} // namespace

// Makes the controls in table order, then links them in a second pass. The pointers collected here
// serve only that linking and go away with the call.
void BuildControls(vcl::TForm& form, const TControlTable& table) {
    std::vector<vcl::TControl*> controls;
    controls.reserve(table.size());
    for (const TControlRow& row : table) {
        // The lambda's return type is spelled out because a deduced one would drop the reference
        // and return a TControl by value.
        vcl::TControl& control =
            std::visit([&](const auto& kind) -> vcl::TControl& { return Make(form, row, kind); }, row.Kind);
        // The field is assigned and the click handler connected while the controls of later rows
        // do not exist yet.
        row.Field.Assign(form, control);
        row.OnClick.Connect(form, control);
        controls.push_back(&control);
    }
    LinkFocusControls(table, controls);
    LinkTabOrder(form, table, controls);
}

} // namespace ui
