/*
 * Stores the caption as the QLabel's text but paints it through layout_ instead of QLabel's own
 * drawing; a new caption is stored first, then repainted and announced, even when it equals the
 * old one.
 */
#include "vcl/TLabel.h"

#include "vcl/TextDrawing.h"

#include <QAccessible>
#include <QPainter>

namespace vcl {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    SetUpStaticTextControl(*this);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString TLabel::ShownText() const {
    return text();
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.Draw(painter, rect(), text(), TTextFlow{});
}

} // namespace vcl
