// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtTextControl.h"
#include "vcl/TLabel.h"

namespace vcl::qt {

// A plain label's widget: its text from the top left, breaking only at line breaks, '&' drawn as an
// accelerator mark, on the window's background.
class TQtLabel : public TQtTextControl, public TWidgetHandle<backend::ITextControl> {
    Q_OBJECT
public:
    TQtLabel(QWidget* parent, TLabel& facade);

    QWidget& Widget() override { return *this; }
    void CaptionChanged() override { TakeCaption(); }
    void TextChanged() override { ShowChangedText(); }
    TSize CaptionExtent() const override { return FromQSize(UnwrappedExtent()); }
};

} // namespace vcl::qt
