#include "vcl/TStaticText.h"

#include <QEvent>

namespace vcl {
namespace {

constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter};

} // namespace

TStaticText::TStaticText(QWidget* parent) : TTextControl(parent, TTextFlow{.WordWrap = true}, TBackground::Opaque) {}

void TStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    SetWordWrap(!autoSize);
    AdjustSize();
}

void TStaticText::SetAlignment(TAlignment alignment) {
    setAlignment(Horizontal[int(alignment)] | Qt::AlignTop);
}

QSize TStaticText::sizeHint() const {
    return CaptionExtent();
}

void TStaticText::CaptionChanged() {
    AdjustSize();
}

void TStaticText::AdjustSize() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

void TStaticText::changeEvent(QEvent* event) {
    TTextControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}

} // namespace vcl
