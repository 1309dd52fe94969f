// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtLabel.h"

namespace vcl::qt {

// The base constructor is passed no parent, so it is set afterwards.
TQtLabel::TQtLabel(QWidget* parent, TLabel& facade) : TQtTextControl(facade, TTextFlow{}, TBackground::Opaque) {
    setParent(parent);
}

} // namespace vcl::qt
