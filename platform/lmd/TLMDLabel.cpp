#include "lmd/TLMDLabel.h"

#include "vcl/TextDrawing.h"

#include <QAccessible>
#include <QPainter>

namespace lmd {

TLMDLabel::TLMDLabel(QWidget* parent) : QLabel(parent) {
    vcl::InstallShownTextAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLMDLabel::SetCaption(const QString& caption) {
    setText(caption);
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString TLMDLabel::DisplayText() const {
    return text();
}

QString TLMDLabel::ShownText() const {
    return DisplayText();
}

void TLMDLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.Draw(painter, rect(), DisplayText(), vcl::TTextFlow{.SingleLine = true});
}

} // namespace lmd
