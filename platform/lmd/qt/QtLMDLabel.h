// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QtTextControl.h"
#include "lmd/TLMDLabel.h"

namespace lmd::qt {

// A label's widget: fixed-size and transparent, one line from the top left, clipped, no ellipsis;
// tabs advance to stops every eight average character widths; '&' marks an accelerator. It draws the
// text its facade composes at every paint (an information label's live value).
class TQtLMDLabel : public vcl::qt::TQtTextControl, public vcl::qt::TWidgetHandle<vcl::backend::ITextControl> {
    Q_OBJECT
public:
    TQtLMDLabel(QWidget* parent, TLMDLabel& facade);

    QWidget& Widget() override { return *this; }
    void CaptionChanged() override { TakeCaption(); }
    void TextChanged() override { ShowChangedText(); }
    vcl::TSize CaptionExtent() const override { return vcl::qt::FromQSize(UnwrappedExtent()); }

protected:
    bool Composed() const override { return true; }
};

} // namespace lmd::qt
