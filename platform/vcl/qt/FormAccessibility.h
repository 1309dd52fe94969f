#pragma once

#include <QWidget>

namespace vcl::qt {

class TQtForm;

// The client area of a form. A class of its own so that assistive technology can be told in which
// order to read the controls on it, and that controls gathered by a group are read within it.
class TFormClient : public QWidget {
    Q_OBJECT
public:
    explicit TFormClient(const TQtForm& form);
    const TQtForm& Form() const { return form_; }

private:
    const TQtForm& form_;
};

// Makes the accessibility layer announce forms with their role and description, read their controls
// in the form's reading order, and list among the program's windows only forms shown at least once.
// Idempotent.
void InstallFormAccessibility();

} // namespace vcl::qt
