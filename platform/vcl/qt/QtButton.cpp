// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtButton.h"

#include "Utf8Text.h"

#include <QKeyEvent>

namespace vcl::qt {

TQtButton::TQtButton(QWidget* parent, TButton& facade) : QPushButton(parent) {
    setObjectName(FromUtf8(facade.Name()));
    connect(this, &QAbstractButton::clicked, this, [&facade] { facade.Click(); });
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TQtButton::SetCaption(std::string_view caption) {
    setText(FromUtf8(caption));
}

void TQtButton::keyPressEvent(QKeyEvent* event) {
    // Qt presses a push button on Enter only when it may be a default button; here the focused
    // button takes Enter whatever window it is in.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vcl::qt
