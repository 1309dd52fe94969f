#include "vcl/TTextControl.h"

#include "vcl/backend/WidgetSet.h"

namespace vcl {

void TTextControl::SetCaption(std::string_view caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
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
