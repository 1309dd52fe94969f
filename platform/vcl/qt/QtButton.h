#pragma once

#include <QPushButton>

namespace vcl {

// A push button that is never a default button: Enter and Space press it only while it has the focus.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vcl
