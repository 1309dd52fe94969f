// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtStaticText.h"

#include <QEvent>

namespace vcl::qt {
namespace {

constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter};

} // namespace

TQtStaticText::TQtStaticText(QWidget* parent, TStaticText& facade)
    : TQtTextControl(facade, TTextFlow{.WordWrap = true}, TBackground::Opaque) {
    setParent(parent);
}

void TQtStaticText::SetFocusControl(backend::IControl* control) {
    setBuddy(control ? &WidgetOf(*control) : nullptr);
}

void TQtStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    SetWordWrap(!autoSize);
    AdjustSize();
}

void TQtStaticText::SetAlignment(TAlignment alignment) {
    setAlignment(Horizontal[int(alignment)] | Qt::AlignTop);
}

QSize TQtStaticText::sizeHint() const {
    return UnwrappedExtent();
}

void TQtStaticText::AfterCaptionChange() {
    AdjustSize();
}

void TQtStaticText::AdjustSize() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

void TQtStaticText::changeEvent(QEvent* event) {
    TQtTextControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}

} // namespace vcl::qt
