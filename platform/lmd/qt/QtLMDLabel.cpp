// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtLMDLabel.h"

namespace lmd::qt {

// Sets up a single-line, transparent text control and only then attaches it to the parent widget.
TQtLMDLabel::TQtLMDLabel(QWidget* parent, TLMDLabel& facade)
    : TQtTextControl(facade, vcl::qt::TTextFlow{.SingleLine = true}, TBackground::Transparent) {
    setParent(parent);
}

} // namespace lmd::qt
