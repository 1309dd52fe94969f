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
template <class T> T* Place(T* control, const TControlRow& row) {
    control->setObjectName(row.Name);
    control->setGeometry(row.Geometry);
    if (row.Font) {
        vcl::ApplyFont(*control, *row.Font);
    }
    return control;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TStaticTextKind& kind) {
    auto* text = Place(new vcl::TStaticText(client), row);
    text->SetAlignment(kind.Alignment);
    text->SetCaption(row.Text);
    text->SetAutoSize(kind.AutoSize);
    return text;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TLabelKind&) {
    auto* label = Place(new vcl::TLabel(client), row);
    label->setText(row.Text);
    return label;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TEditKind&) {
    auto* edit = Place(new vcl::TEdit(client), row);
    edit->setText(row.Text);
    return edit;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TButtonKind&) {
    auto* button = Place(new vcl::TButton(client), row);
    button->setText(row.Text);
    return button;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TLMDCheckBoxKind&) {
    auto* box = Place(new lmd::TLMDCheckBox(client), row);
    box->setText(row.Text);
    return box;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TLMDRadioGroupKind&) {
    auto* group = Place(new lmd::TLMDRadioGroup(client), row);
    group->setTitle(row.Text);
    return group;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TLMDLabelKind&) {
    auto* label = Place(new lmd::TLMDLabel(client), row);
    label->SetCaption(row.Text);
    return label;
}

QWidget* Make(QWidget* client, const TControlRow& row, const TLMDInformationLabelKind& kind) {
    auto* label = Place(new lmd::TLMDInformationLabel(client, kind.Info), row);
    label->SetUseStandardCaption(kind.UseStandardCaption);
    label->SetInsertTabs(kind.InsertTabs);
    label->SetInsertColon(kind.InsertColon);
    label->SetDividerValue(kind.DividerValue);
    if (!kind.DateTimeFormat.isEmpty()) {
        label->SetDateTimeFormat(kind.DateTimeFormat);
    }
    return label;
}

// The control of the row named name; a name that is not in the table is a programming error and throws.
QWidget& Named(const TControlTable& table, const std::vector<QWidget*>& controls, const char* name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Name == QLatin1String(name)) {
            return *controls[i];
        }
    }
    throw std::logic_error(std::string("control not in the table: ") + name);
}

void LinkFocusControls(const TControlTable& table, const std::vector<QWidget*>& controls) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto* kind = std::get_if<TStaticTextKind>(&table[i].Kind);
        if (kind && kind->FocusControl) {
            static_cast<vcl::TStaticText*>(controls[i])->setBuddy(&Named(table, controls, kind->FocusControl));
        }
    }
}

void LinkTabOrder(const TControlTable& table, const std::vector<QWidget*>& controls) {
    std::vector<std::size_t> order(table.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    auto place = [&](std::size_t i) {
        return table[i].TabOrder < 0 ? std::numeric_limits<int>::max() : table[i].TabOrder;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    QWidget* previous = nullptr;
    for (std::size_t i : order) {
        QWidget* control = controls[i];
        if (!(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

} // namespace

void BuildControls(vcl::TForm& form, const TControlTable& table) {
    std::vector<QWidget*> controls;
    controls.reserve(table.size());
    for (const TControlRow& row : table) {
        QWidget* control = std::visit([&](const auto& kind) { return Make(form.Client(), row, kind); }, row.Kind);
        row.Field.Assign(form, *control);
        row.OnClick.Connect(form, *control);
        controls.push_back(control);
    }
    LinkFocusControls(table, controls);
    LinkTabOrder(table, controls);
}

} // namespace ui
