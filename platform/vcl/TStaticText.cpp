/*
 * Keeps the caption in the QLabel's text and both measures and paints it through the shared
 * layout_. While autoSize_ is set, a new caption, a font change or turning the setting on resizes
 * the control to its caption. An unchanged caption is dropped early, with no resize or
 * announcement.
 */
#include "vcl/TStaticText.h"

#include "vcl/TextDrawing.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace vcl {
namespace {

// Indexed by the alignment's integer value, so just 0 and 1 have an entry.
constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter};

} // namespace

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    SetUpStaticTextControl(*this);
}

void TStaticText::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    AdjustSize();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString TStaticText::Caption() const {
    return text();
}

QString TStaticText::ShownText() const {
    return text();
}

void TStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TStaticText::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

QSize TStaticText::sizeHint() const {
    return layout_.Extent(font(), text(), TTextFlow{}, const_cast<TStaticText*>(this));
}

void TStaticText::AdjustSize() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

void TStaticText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}

void TStaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    TTextFlow flow;
    flow.Horizontal = Horizontal[int(alignment_)];
    // An auto-sized control is as wide as its unwrapped lines, so wrapping is for fixed bounds.
    flow.WordWrap = !autoSize_;
    layout_.Draw(painter, rect(), text(), flow);
}

} // namespace vcl
