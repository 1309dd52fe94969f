#include "ControlTable.h"

#include "TButton.h"
#include "TEdit.h"
#include "TLMDCheckBox.h"
#include "TLMDRadioGroup.h"
#include "TLabel.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

template <class T> QWidget* Create(QWidget* parent) {
    return new T(parent);
}

void ConfigureStaticText(QWidget& control, const TControlRow& row) {
    auto& text = static_cast<vcl::TStaticText&>(control);
    text.SetAlignment(row.Alignment);
    text.SetCaption(row.Text);
    text.SetAutoSize(row.AutoSize);
}

void ConfigureLabel(QWidget& control, const TControlRow& row) {
    static_cast<QLabel&>(control).setText(row.Text);
}

void ConfigureEdit(QWidget& control, const TControlRow& row) {
    static_cast<QLineEdit&>(control).setText(row.Text);
}

void ConfigureButton(QWidget& control, const TControlRow& row) {
    static_cast<QAbstractButton&>(control).setText(row.Text);
}

void ConfigureGroup(QWidget& control, const TControlRow& row) {
    static_cast<QGroupBox&>(control).setTitle(row.Text);
}

void LinkTabOrder(std::span<const TControlRow> table, const std::vector<QWidget*>& controls) {
    std::vector<std::size_t> order(table.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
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

const TControlKind kStaticText{Create<vcl::TStaticText>, ConfigureStaticText};
const TControlKind kLabel{Create<vcl::TLabel>, ConfigureLabel};
const TControlKind kEdit{Create<vcl::TEdit>, ConfigureEdit};
const TControlKind kButton{Create<vcl::TButton>, ConfigureButton};
const TControlKind kLMDCheckBox{Create<lmd::TLMDCheckBox>, ConfigureButton};
const TControlKind kLMDRadioGroup{Create<lmd::TLMDRadioGroup>, ConfigureGroup};

std::vector<QWidget*> BuildControls(QWidget* client, std::span<const TControlRow> table) {
    std::vector<QWidget*> controls;
    controls.reserve(table.size());
    for (const TControlRow& row : table) {
        QWidget* control = row.Kind->Create(client);
        control->setObjectName(QString::fromLatin1(row.Name));
        control->setGeometry(row.Geometry);
        if (row.Font) {
            vcl::ApplyFont(*control, *row.Font);
        }
        row.Kind->Configure(*control, row);
        controls.push_back(control);
    }
    LinkTabOrder(table, controls);
    return controls;
}

} // namespace ui
