// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "WidgetHandle.h"
#include "vcl/TButton.h"

#include <QPushButton>

namespace vcl::qt {

// A push button that is never a default button: Enter and Space press it only while it has the focus.
class TQtButton : public QPushButton, public TWidgetHandle<backend::IButton> {
    Q_OBJECT
public:
    TQtButton(QWidget* parent, TButton& facade);

    QWidget& Widget() override { return *this; }
    void SetCaption(std::string_view caption) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vcl::qt
