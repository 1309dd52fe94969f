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

TRect TQtStaticText::Bounds() const {
    ensurePolished();
    return TWidgetHandle::Bounds();
}

void TQtStaticText::AdjustSize() {
    if (!autoSize_) {
        return;
    }
    // Qt polishes a window's widgets as it first shows it, and the forms have theirs polished before
    // they are readied in the background or placed for their first showing.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    resize(sizeHint());
}

bool TQtStaticText::event(QEvent* event) {
    const bool handled = TQtTextControl::event(event);
    if (event->type() == QEvent::Polish && sizePending_) {
        AdjustSize();
    }
    return handled;
}

void TQtStaticText::changeEvent(QEvent* event) {
    TQtTextControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}

} // namespace vcl::qt
