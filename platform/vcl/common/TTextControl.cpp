// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TTextControl.h"

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl {

// Stores the caption and notifies the backend text handle when it changes; an equal caption
// returns early and notifies nobody. TextChanged notifies without comparing, since the caption may
// be unchanged.
void TTextControl::SetCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    TextHandle().CaptionChanged();
}

TSize TTextControl::CaptionExtent() const {
    return TextHandle().CaptionExtent();
}

backend::ITextControl& TTextControl::TextHandle() const {
    return static_cast<backend::ITextControl&>(Handle());
}

void TTextControl::TextChanged() {
    TextHandle().TextChanged();
}

} // namespace vcl
