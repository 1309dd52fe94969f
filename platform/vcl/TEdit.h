#pragma once

#include <QLineEdit>

namespace vcl {

// One-line edit box of fixed height; entering it with Tab selects all of its text.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);
};

} // namespace vcl
