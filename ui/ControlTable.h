#pragma once

#include "Graphics.h"
#include "TStaticText.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

struct TControlRow;

// How one kind of control is made: Create makes it on the form's client area; Configure gives it
// its text and the settings of its kind, after the builder has placed it and set its font, so that
// a control that sizes itself measures with its own font.
struct TControlKind {
    QWidget* (*Create)(QWidget* parent);
    void (*Configure)(QWidget& control, const TControlRow& row);
};

// One row of a window's layout table.
struct TControlRow {
    const char* Name;         // the control's objectName
    const TControlKind* Kind; // kStaticText, kButton, ...
    QRect Geometry;           // within the client area
    QString Text;
    std::optional<vcl::TFont> Font = std::nullopt; // none: the window's font
    int TabOrder = -1; // place in the tab sequence; -1: after the numbered ones, in table order
    vcl::TAlignment Alignment = vcl::TAlignment::taLeftJustify;
    bool AutoSize = false;
};

extern const TControlKind kStaticText;    // vcl::TStaticText
extern const TControlKind kLabel;         // vcl::TLabel
extern const TControlKind kEdit;          // vcl::TEdit
extern const TControlKind kButton;        // vcl::TButton
extern const TControlKind kLMDCheckBox;   // lmd::TLMDCheckBox
extern const TControlKind kLMDRadioGroup; // lmd::TLMDRadioGroup

// Creates the table's controls on client in table order (so later rows lie above earlier ones),
// and links those that take the focus into a tab sequence by their TabOrder. Returns the controls
// in table order.
std::vector<QWidget*> BuildControls(QWidget* client, std::span<const TControlRow> table);

// The control of that name directly on client; a missing or mistyped control is a programming
// error and throws.
template <class T> T* FindControl(const QWidget* client, const QString& name) {
    auto* control = client->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!control) {
        throw std::logic_error("control not found: " + name.toStdString());
    }
    return control;
}

} // namespace ui
