/*
 * Draws DisplayText() through layout_, with a flow made of the stored wrap setting and the label's
 * current alignment. A changed caption is stored first, then CaptionChanged() runs, and
 * CaptionReplaced() comes last, after the repaint request and the accessibility event.
 */
#include "vcl/TTextControl.h"

#include "FormAccessibility.h"

#include <QAccessible>
#include <QPainter>

namespace vcl {

TTextControl::TTextControl(QWidget* parent, TTextFlow flow, TBackground background) : QLabel(parent), flow_(flow) {
    InstallShownTextAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setTextFormat(Qt::PlainText);
    setAlignment(flow.Horizontal | Qt::AlignTop);
    if (background == TBackground::Opaque) {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    } else {
        setAutoFillBackground(false);
    }
}

void TTextControl::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    CaptionChanged();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    CaptionReplaced(*this);
}

void TTextControl::SetWordWrap(bool wrap) {
    flow_.WordWrap = wrap;
    update();
}

TTextFlow TTextControl::Flow() const {
    TTextFlow flow = flow_;
    // Read from the label at each call, so a later setAlignment() takes effect although flow_
    // keeps the constructor's value.
    flow.Horizontal = alignment() & Qt::AlignHorizontal_Mask;
    return flow;
}

QSize TTextControl::CaptionExtent() const {
    TTextFlow flow = Flow();
    // Measures the caption's own lines whatever the wrap setting; it takes text(), while painting
    // takes DisplayText().
    flow.WordWrap = false;
    return layout_.Extent(font(), text(), flow, const_cast<TTextControl*>(this));
}

void TTextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.Draw(painter, rect(), DisplayText(), Flow());
}

} // namespace vcl
