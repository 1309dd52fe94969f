// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace vcl::qt {

class TQtForm;
class TFormReading;

// The client area of a form. A class of its own so that assistive technology can be told in which
// order to read the controls on it, and that controls gathered by a group are read within it.
class TFormClient : public QWidget {
    Q_OBJECT
public:
    explicit TFormClient(TQtForm& form);
    const TQtForm& Form() const { return form_; }
    TFormReading& Reading() const { return *reading_; }

private:
    const TQtForm& form_;
    TFormReading* reading_;
};

// The form whose description a control's text is, if any.
TQtForm* FormDescribedBy(const QWidget& control);

// Tells the form that holds a control that the program has given the control a new caption.
void CaptionReplaced(QWidget& control);

// Makes the accessibility layer announce forms with their role and description, read their controls
// in the form's reading order, read out what the program refills, and list among the program's
// windows only forms shown at least once. Idempotent.
void InstallFormAccessibility();

} // namespace vcl::qt
